// Shadows for the host's lights, traced by the engine. Soft ones come from aiming at a disk around the light.

#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/contract/shadows.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/shadows/shadows.h"

#include <engine/shadecontext.h>
#include <host/light.h>

namespace Tamrix {
namespace {

/// An axis whose Z is larger than this is too near the vertical to be crossed with it.
constexpr float NEARLY_VERTICAL = 0.999f;

/// Keeps a sample of runaway weight from stalling the render.
constexpr float MAX_RAYS = 1e6f;

/// Shirley and Chiu's concentric mapping, which keeps well-spread points well spread.
Vector2 squareToDisk(const Vector2 point) {
    const float a = 2.f * point.x - 1.f;
    const float b = 2.f * point.y - 1.f;
    if (a == 0.f && b == 0.f) {
        return Vector2::ZERO;
    }
    const bool sideways = std::abs(a) > std::abs(b);
    const float angle = PI / 4.f * (sideways ? b / a : 2.f - a / b);
    return Vector2(std::cos(angle), std::sin(angle)) * (sideways ? a : b);
}

Pos pointOnDisk(const Pos& centre, const Dir& axis, const float radius, const Vector2 random) {
    const Dir helper = std::abs(axis.z) > NEARLY_VERTICAL ? Dir(1.f, 0.f, 0.f) : Dir(0.f, 0.f, 1.f);
    const Dir u = normalize(cross(axis, helper));
    const Dir v = normalize(cross(u, axis));
    const Vector2 offset = squareToDisk(random) * radius;
    return centre + v * offset.x + u * offset.y;
}

} // namespace

/// Sampling only reads what Update has stored, so all render threads can share one generator.
class Shadows::TamrixShadowsGen final : public ShadowGenerator {
public:
    TamrixShadowsGen(const IParamBlock2& block, const ObjLightDesc& lightDesc) : block(block), lightDesc(lightDesc) {}

    int Update(const TimeValue t, const RendContext&, RenderGlobalContext*, Matrix3& lightToWorld, float, float,
               float) override {
        directional = lightDesc.ls.type == DIRECT_LGT;
        lightPosition = toPos(lightToWorld.GetTrans());
        lightAxis = normalize(toDir(lightToWorld.GetRow(2)));

        const bool soft = block.GetInt(ShadowsParam::AREA_SHADOWS, t);
        radius = soft ? block.GetFloat(ShadowsParam::AREA_RADIUS, t) : 0.f;
        sampleCount = soft ? block.GetInt(ShadowsParam::SAMPLES, t) : 0;
        return 1;
    }

    using ShadowGenerator::Sample;

    /// The answer could not carry a colour, so the shadow goes to the renderer through its context.
    float Sample(ShadeContext& context, Point3& /*normal*/, Color& /*color*/) override {
        if (auto* const lightContext = dynamic_cast<ILightShadeContext*>(&context)) {
            lightContext->shadowTransmission = traceShadow(*getEngineContext(context));
        }
        return 1.f;
    }

private:
    Rgb traceShadow(IShadeContext& context) const {
        // What adds little to its pixel gets fewer rays.
        const float wanted = float(sampleCount) * maxComponent(context.getSampleWeight());
        const int rayCount = wanted > 1.f ? int(std::min(wanted, MAX_RAYS)) : 1;
        Rgb sum;
        for (int i = 0; i < rayCount; ++i) {
            sum += context.getShadowTransmission(chooseTarget(context));
        }
        return sum / float(rayCount);
    }

    Pos chooseTarget(IShadeContext& context) const {
        const Pos from = context.getPosition();
        const auto pointOnLight = [&](const Dir& axis) {
            return pointOnDisk(lightPosition, axis, radius, context.getRandomPair());
        };
        if (!directional) {
            return radius > 0.f ? pointOnLight(normalize(lightPosition - from)) : lightPosition;
        }
        const Dir direction = radius > 0.f ? normalize(pointOnLight(lightAxis) - from) : lightAxis;
        const Bbox scene = context.getSceneBounds();
        return from + direction * distance(scene.min, scene.max);
    }

    const IParamBlock2& block;
    const ObjLightDesc& lightDesc;

    Pos lightPosition;
    /// Points back at a directional light.
    Dir lightAxis;
    bool directional = false;
    /// Both are 0 for hard shadows.
    float radius = 0.f;
    int sampleCount = 0;
};

ShadowGenerator* Shadows::CreateShadowGenerator(LightObject*, ObjLightDesc* const lightDesc, ULONG /*flags*/) {
    return new TamrixShadowsGen(*pblock, *lightDesc);
}

} // namespace Tamrix
