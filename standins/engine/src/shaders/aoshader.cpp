#include <engine/aoshader.h>

#include <engine/shadecontext.h>

#include <cmath>
#include <numbers>

namespace Tamrix {

float AoShader::eval(IShadeContext& context, const float maxDistance, const Optional<Pos>& position) const {
    if (context.getContextKind() != ContextKind::SURFACE || !(maxDistance > 0.f)) {
        return 0.f;
    }
    const Pos origin = position ? *position : context.getPosition();
    const Matrix33 frame = context.getTangentFrame();
    float blocked = 0.f;
    for (int i = 0; i < SAMPLES; ++i) {
        // Cosine-weighted, so that what lies overhead counts most, as it does for diffuse light.
        const Vector2 random = context.getRandomPair();
        const float radius = std::sqrt(random.x);
        const float angle = 2.f * std::numbers::pi_v<float> * random.y;
        const Dir local(radius * std::cos(angle), radius * std::sin(angle), std::sqrt(std::max(0.f, 1.f - random.x)));
        const Dir direction = frame * local;
        blocked += 1.f - average(context.getShadowTransmission(origin + direction * maxDistance));
    }
    return blocked / float(SAMPLES);
}

} // namespace Tamrix
