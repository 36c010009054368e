// The host's standard and photometric lights, which the host itself evaluates for each shaded point.

#include "tamrixmax/core/reports.h"
#include "tamrixmax/maxapi/surfaceshadecontext.h"
#include "tamrixmax/parsers/materialfactory/inputs.h"
#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmaxshared/contract/shadows.h"
#include "tamrixmaxshared/exclusions.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/wrappers.h"

#include <engine/lights.h>
#include <engine/scene.h>
#include <engine/widegamut.h>
#include <host/interface.h>
#include <host/light.h>
#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/shadow.h>

namespace Tamrix {
namespace {

constexpr int FOREIGN_SHADOWS_CODE = 11;

constexpr Class_ID STANDARD_LIGHTS[] = {{OMNI_LIGHT_CLASS_ID, 0},
                                        {SPOT_LIGHT_CLASS_ID, 0},
                                        {DIR_LIGHT_CLASS_ID, 0},
                                        {FSPOT_LIGHT_CLASS_ID, 0},
                                        {TDIR_LIGHT_CLASS_ID, 0}};

/// The class from which all photometric lights derive.
constexpr Class_ID PHOTOMETRIC_LIGHT(0x30331006, 0x02454bd3);
constexpr float PHOTOMETRIC_MULTIPLIER = 1.f / 33.f;

/// Less light than this, or less response to it, counts as none.
constexpr float MIN_CONTRIBUTION = 1e-6f;

constexpr Color FULL_LIGHT_LEVEL(1.f, 1.f, 1.f);

class LightRendContext final : public RendContext {
public:
    Color GlobalLightLevel() const override { return FULL_LIGHT_LEVEL; }
};

/// Only the host's own renderer can compute the shadows of any type but ours.
bool hasForeignShadows(GenLight& light) {
    if (!light.GetShadow()) {
        return false;
    }
    ShadowType* const type =
        light.GetUseGlobal() ? GetCOREInterface()->GetGlobalShadowGenerator() : light.GetShadowGenerator();
    return type && type->ClassID() != SHADOWS_CLASS_ID;
}

class MaxLight final : public Abstract::LightShader {
public:
    /// A light with foreign shadows is reported and stays dark.
    MaxLight(GenLight& light, INode& lightNode, const RenderParams& params, const float multiplier)
        : params(params),
          multiplier(multiplier),
          affectDiffuse(light.GetAffectDiffuse()),
          affectSpecular(light.GetAffectSpecular()) {
        node = &lightNode;
        if (!hasForeignShadows(light)) {
            createDescriptor(light);
        } else if (!params.interactive) {
            const String text = u"You need to either set shadows to TamrixShadows or disable them for all "
                                u"default/photometric 3ds Max lights.\nOffending light: ";
            reportNodeError(node, FOREIGN_SHADOWS_CODE, text + node->GetName(), u"Select object");
        }
    }

    void illuminate(IShadeContext& context, BsdfComponents& light, Rgb& transmission) const override {
        light = {};
        transmission = Rgb::WHITE.withAlpha(1.f);
        if (!descriptor) {
            return;
        }
        LightShadeContext hostContext(context, params);
        Point3 normal = toPoint3(getNormal(context));
        Color color;
        Point3 direction;
        float cosine = 0.f;
        float diffuseCoefficient = 0.f;
        if (descriptor->Illuminate(hostContext, normal, color, direction, cosine, diffuseCoefficient)) {
            light = respond(context, toDir(direction), TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(toRgb(color)));
            transmission = hostContext.shadowTransmission;
        }
    }

    Optional<XmlWriterNode> exportXml() const override {
        return description ? Optional<XmlWriterNode>(description->toXml()) : Optional<XmlWriterNode>();
    }
    const Abstract::Map* getProjector() const override { return description ? description->projector.get() : nullptr; }

private:
    struct DescriptorDeleter {
        void operator()(ObjLightDesc* const doomed) const { doomed->DeleteThis(); }
    };

    void createDescriptor(GenLight& light) {
        if (Texmap* const projector = light.GetProjMap()) {
            Interval valid = FOREVER;
            projector->LoadMapFiles(params.time);
            projector->Update(params.time, valid);
        }
        descriptor.reset(light.CreateLightDesc(&params.globalContext, node, FALSE));
        if (!descriptor) {
            return;
        }
        descriptor->Update(params.time, LightRendContext(), &params.globalContext, /*shadows*/ TRUE,
                           /*shadowGeometryChanged*/ TRUE);
        // The camera space of our shade contexts is the world.
        descriptor->UpdateViewDepParams(Matrix3());
        descriptor->UpdateGlobalLightLevel(FULL_LIGHT_LEVEL);

        if (const ExclList* const list = descriptor->GetExclList(); list && list->TestFlag(NT_AFFECT_ILLUM)) {
            excludedNodes = Utils::getExcludedNodes(*list);
        }
        describe(light);
    }

    /// What the host's omni light does in our terms, for scene files. The host multiplies its colour by that of the
    /// map that it projects, which it evaluates as a surface's map at the lit point.
    void describe(GenLight& light) {
        if (light.ClassID() != Class_ID(OMNI_LIGHT_CLASS_ID, 0)) {
            return;
        }
        const LightState& state = descriptor->ls;
        PointLightDescription point;
        point.position = toPos(descriptor->lightToWorld.GetTrans());
        Rgb color = state.on ? toRgb(state.color * state.intens) * (PI * multiplier) : Rgb::BLACK;
        if (Texmap* const projector = light.GetProjMap()) {
            const MaterialInput projected = createColorOrMap(params, node, projector, Rgb::WHITE);
            // A map of one colour is folded into the constant.
            color = color * projected.constant;
            point.projector = projected.map;
        }
        point.radiance = point.projector ? color : TM_LIN_RGB_TO_LIN_WIDE_RGB.transformPoint(color);
        const int decay = light.GetDecayType();
        point.decay = decay == DECAY_INV     ? PointLightDescription::Decay::INVERSE
                      : decay == DECAY_INVSQ ? PointLightDescription::Decay::INVERSE_SQUARE
                                             : PointLightDescription::Decay::NONE;
        point.decayRadius = light.GetDecayRadius(params.time);
        point.affectDiffuse = affectDiffuse;
        point.affectSpecular = affectSpecular;
        if (ShadowType* const shadows = state.shadow ? light.GetShadowGenerator() : nullptr) {
            const IParamBlock2* const block = shadows->GetParamBlock(0);
            if (!block) {
                return;
            }
            point.shadows = true;
            if (block->GetInt(ShadowsParam::AREA_SHADOWS, params.time)) {
                point.shadowRadius = block->GetFloat(ShadowsParam::AREA_RADIUS, params.time);
                point.shadowSamples = block->GetInt(ShadowsParam::SAMPLES, params.time);
            }
        }
        description = point;
    }

    /// A point that is on no surface faces the light.
    Dir getNormal(const IShadeContext& context) const {
        if (context.getContextKind() == ContextKind::SURFACE) {
            return context.getShadingNormal();
        }
        const Dir toLight = toPos(descriptor->LightPosition()) - context.getPosition();
        return lengthSquared(toLight) > 0.f ? normalize(toLight) : Dir(0.f, 0.f, 1.f);
    }

    /// The host's colour is how a white surface that faces the light looks.
    BsdfComponents respond(const IShadeContext& context, const Dir& direction, const Rgb& color) const {
        if (!((color.r + color.g + color.b) / 3.f >= MIN_CONTRIBUTION)) {
            return {};
        }
        auto [terms, weight] = context.evalBsdf(direction);
        if (!affectDiffuse) {
            terms.diffuse = terms.translucency = Rgb::BLACK;
        }
        if (!affectSpecular) {
            terms.reflect = terms.refract = Rgb::BLACK;
        }
        return weight > MIN_CONTRIBUTION ? terms * (color * (PI * multiplier)) : BsdfComponents();
    }

    const RenderParams& params;
    const float multiplier;
    const bool affectDiffuse;
    const bool affectSpecular;
    std::unique_ptr<ObjLightDesc, DescriptorDeleter> descriptor;
    Optional<PointLightDescription> description;
};

} // namespace

void parseMaxLight(ParseContext& context, const NodeRecord& record) {
    INode* const node = record.node;
    auto* const light =
        dynamic_cast<GenLight*>(Utils::unwrapScriptedLight(Utils::getBaseObject(node, context.getRenderParams().time)));
    if (!light || !light->GetUseLight()) {
        return;
    }
    const bool photometric = light->IsSubClassOf(PHOTOMETRIC_LIGHT);
    if (photometric || ArrayView(STANDARD_LIGHTS).contains(light->ClassID())) {
        auto shader =
            makeAuto<MaxLight>(*light, *node, context.getRenderParams(), photometric ? PHOTOMETRIC_MULTIPLIER : 1.f);
        context.getRegistry().setLight(Animatable::GetHandleByAnim(node),
                                       context.getScene().addLight(std::move(shader)));
    }
}

} // namespace Tamrix
