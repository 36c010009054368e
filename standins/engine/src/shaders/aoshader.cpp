#include <engine/aoshader.h>

#include "standins/engine/src/scene/scene.h"
#include "standins/engine/src/tracing/surfacecontext.h"

#include <engine/forwardingshadecontext.h>
#include <engine/shadecontext.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tamrix {

namespace {

/// Surfaces that a ray may pass on its way out: transparent ones are not told apart from the rest.
constexpr int MAX_SKIPPED_SURFACES = 64;

/// A direction about the Z axis whose density goes as the cosine to the power.
Dir sampleLobe(const Vector2 random, const float power) {
    const float cosine = std::pow(1.f - random.x, 1.f / (power + 1.f));
    const float sine = std::sqrt(std::max(0.f, 1.f - cosine * cosine));
    const float angle = 2.f * std::numbers::pi_v<float> * random.y;
    return {sine * std::cos(angle), sine * std::sin(angle), cosine};
}

} // namespace

float AoShader::eval(IShadeContext& context, const float maxDistance, const Optional<Pos>& position) const {
    if (context.getContextKind() != ContextKind::SURFACE || !(maxDistance > 0.f)) {
        return 0.f;
    }
    auto* const surface = dynamic_cast<Engine::SurfaceContext*>(&innermostContext(context));
    const INode* const ownNode = context.getNode();
    const auto hides = [&](const INode* const node) {
        switch (excludeMode) {
        case ExcludeMode::LIST:
            return excludedNodes.passes(node);
        case ExcludeMode::SAME:
            return node != ownNode;
        case ExcludeMode::OTHER:
            return node == ownNode;
        }
        return true;
    };
    // Whether the scene hides the point within the distance along the direction.
    const auto isBlocked = [&](const Dir& direction) {
        if (!surface) {
            const Pos from = position ? *position : context.getPosition();
            return 1.f - average(context.getShadowTransmission(from + direction * maxDistance));
        }
        Engine::PathRay ray = surface->spawnRay(direction);
        if (position) {
            ray.origin = *position + (ray.origin - context.getPosition());
        }
        Engine::PathSample& sample = surface->getSample();
        float from = 0.f;
        for (int skipped = 0; skipped < MAX_SKIPPED_SURFACES; ++skipped) {
            ++sample.rayCount;
            const Optional<Engine::Hit> hit = sample.stage.scene.intersect(ray, from, maxDistance, sample.time);
            if (!hit) {
                return 0.f;
            }
            if (hides(hit->instance->getNode())) {
                return 1.f;
            }
            from = hit->getDistanceBeyond();
        }
        return 0.f;
    };

    const Matrix33 frame = context.getTangentFrame();
    const int count = std::max(sampleCount, 1);
    float blocked = 0.f;
    for (int i = 0; i < count; ++i) {
        Dir local = sampleLobe(context.getRandomPair(), rayConcentration);
        const bool inside = normalMode == NormalMode::INSIDE || (normalMode == NormalMode::BOTH && i % 2 == 1);
        if (inside) {
            local.z = -local.z;
        }
        const Dir direction = normalize(frame * local + directionOffset);
        blocked += isBlocked(direction);
    }
    return std::pow(blocked / float(count), colorExponent);
}

XmlWriterNode AoShader::exportMap() const {
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"AmbientOcclusion");
    element.addChild(u"samples", toStr(sampleCount));
    element.addChild(u"concentration", toStr(rayConcentration));
    element.addChild(u"spread", toStr(colorExponent));
    element.addChild(u"normalMode", toStr(int(normalMode)));
    element.addChild(u"directionOffset", toStr(directionOffset));
    return element;
}

} // namespace Tamrix
