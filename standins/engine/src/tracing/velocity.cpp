#include "standins/engine/src/tracing/velocity.h"

#include "standins/engine/src/scene/instance.h"
#include "standins/engine/src/tracing/camera.h"
#include "standins/engine/src/tracing/surfacecontext.h"

namespace Tamrix::Engine {

constexpr float SHUTTER_OPENS = 0.f;
constexpr float SHUTTER_CLOSES = 1.f;

Rgb getVelocity(const RenderElementData& element, SurfaceContext& context, const Bsdf&) {
    const AnimatedType<AffineTm>& transform = context.getHit().instance->getTransform();
    const Pos local = context.getInverseObjectTransform() * context.getPosition();
    const Pos opens = transform.at(SHUTTER_OPENS) * local;
    const Pos closes = transform.at(SHUTTER_CLOSES) * local;

    Rgb motion;
    if (element.velocityMode == VelocityMode::CAMERA) {
        const Camera& camera = context.getSample().stage.camera;
        const Vector2 moved = camera.project(closes, SHUTTER_CLOSES) - camera.project(opens, SHUTTER_OPENS);
        motion = std::isfinite(moved.x) && std::isfinite(moved.y) ? Rgb(moved.x, moved.y, 0.f) : Rgb::BLACK;
    } else {
        motion = Rgb(closes - opens);
    }
    return motion * element.velocityMultiplier + Rgb(element.velocityOffset);
}

} // namespace Tamrix::Engine
