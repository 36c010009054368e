#include <engine/camera.h>

namespace Tamrix {

void CameraData::createPerspective(AnimatedType<AffineTm> worldToCamera, AnimatedType<float> horizontalFov) {
    projectionType = ProjectionType::PERSPECTIVE;
    transform = std::move(worldToCamera);
    fieldOfView = std::move(horizontalFov);
}

void CameraData::createOrtho(AnimatedType<AffineTm> worldToCamera, AnimatedType<float> width) {
    projectionType = ProjectionType::ORTHOGRAPHIC;
    transform = std::move(worldToCamera);
    orthoSize = std::move(width);
}

Pos CameraData::getPosition(const float time) const {
    return transform.at(time).inverse().getTranslation();
}

Pos CameraData::getTarget(const float time) const {
    return transform.at(time).inverse() * Pos(0.f, 0.f, -focusDistance.at(time));
}

Dir CameraData::getUp(const float time) const {
    return normalize(transform.at(time).inverse() * Dir::UNIT_Y);
}

} // namespace Tamrix
