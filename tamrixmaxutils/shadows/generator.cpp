// Shadows for the host's lights, traced by the engine. Soft ones come from aiming at a disk around the light.

#include "tamrixlib/math/disk.h"
#include "tamrixmaxshared/contract/shadecontexts.h"
#include "tamrixmaxshared/contract/shadows.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxutils/shadows/shadows.h"

#include <engine/shadecontext.h>
#include <host/light.h>

namespace Tamrix {
namespace {

/// Keeps a sample of runaway weight from stalling the render.
constexpr float MAX_RAYS = 1e6f;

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
