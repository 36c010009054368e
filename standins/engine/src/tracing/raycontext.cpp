#include "standins/engine/src/tracing/raycontext.h"

#include "standins/engine/src/framebuffer/postprocessing.h"
#include "standins/engine/src/scene/scene.h"
#include "standins/engine/src/tracing/camera.h"
#include "standins/engine/src/tracing/shadows.h"

namespace Tamrix::Engine {

float RayContext::getPixelWorldRatio(const float factor) const {
    return sample.stage.camera.getPixelAngle() * factor;
}

const CameraData& RayContext::getCamera() const {
    return sample.stage.scene.getCamera();
}

Pos RayContext::getEyePosition() const {
    return sample.stage.camera.getEyePosition(sample.time);
}

Pixel RayContext::getImageSize() const {
    return sample.stage.camera.getSize();
}

Vector2 RayContext::projectToImage(const Pos& point) const {
    return sample.stage.camera.project(point, sample.time);
}

bool RayContext::projectsRayOrigin() const {
    return ray.kind == RayKind::DIRECT && sample.stage.camera.getProjectionType() == ProjectionType::ORTHOGRAPHIC;
}

Bbox RayContext::getSceneBounds() const {
    return sample.stage.scene.getBounds();
}

const SunParamsSharedWithSky& RayContext::getSunParams() const {
    return sample.stage.scene.getSun();
}

Rgb RayContext::getShadowTransmission(const Pos& target) {
    return traceShadow(*this, target);
}

Rgb RayContext::removePostprocessing(const Rgb& color, const Flags<PostStage> kept) const {
    const Pixel size = getImageSize();
    return sample.stage.postprocessing.compensate(color, sample.position / Vector2(float(size.x), float(size.y)), kept);
}

PathRay RayContext::spawnRay(const Dir& direction) {
    PathRay spawned = ray;
    spawned.direction = direction;
    ++spawned.depth;
    return spawned;
}

} // namespace Tamrix::Engine
