#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/elementclass.h"

#include <host/parammap.h>

namespace Tamrix {

namespace {

using Data = RenderElementData;

/// Old scenes hold bloom and glare switches for these elements too.
const ParamRow REMOVED_BLOOM = obsoleteParam(SharedElementParam::ENABLE_BLOOM, TYPE_BOOL);
const ParamRow REMOVED_GLARE = obsoleteParam(SharedElementParam::ENABLE_GLARE, TYPE_BOOL);

// The elements of one fixed share

template <bool Data::*... components>
class DenoisedElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, Data& data) override {
        ((data.*components = true), ...);
        data.denoise = paramBlock->GetInt(SharedElementParam::USE_DENOISE, params.time);
    }
};

using DirectElement = DenoisedElement<&Data::directDiffuse>;
using IndirectElement = DenoisedElement<&Data::indirectDiffuse>;
using ReflectElement = DenoisedElement<&Data::directReflect, &Data::indirectReflect>;
using RefractElement = DenoisedElement<&Data::directRefract, &Data::indirectRefract>;
using TranslucencyElement = DenoisedElement<&Data::directTranslucency, &Data::indirectTranslucency>;
using VolumetricsElement = DenoisedElement<&Data::directVolumetrics, &Data::indirectVolumetrics>;
using ShadowElement = DenoisedElement<>;

class EmissionElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams&, Data& data) override { data.emission = true; }
};

const ParamRow ESSENTIAL_PARAMS[] = {denoiseParam(), REMOVED_BLOOM, REMOVED_GLARE};
const ParamRow EMISSION_PARAMS[] = {REMOVED_BLOOM, REMOVED_GLARE};
const ParamRow SHADOW_PARAMS[] = {denoiseParam()};

ElementClass<DirectElement> directClass({u"TESSENTIAL_Direct", {0x65cc627c, 0x68029ed1}, RenderPass::COMPONENTS},
                                        {u"directPb", u"DirectPb", IDD_ELEMENT_DENOISE, u"Direct lighting"},
                                        ESSENTIAL_PARAMS);
ElementClass<IndirectElement> indirectClass({u"TESSENTIAL_Indirect", {0x65cc637c, 0x680a5ed1}, RenderPass::COMPONENTS},
                                            {u"indirectPb", u"Indirect lighting pb", IDD_ELEMENT_DENOISE,
                                             u"Indirect lighting"},
                                            ESSENTIAL_PARAMS);
ElementClass<ReflectElement> reflectClass({u"TESSENTIAL_Reflect", {0x65cc657c, 0x68eeeed1}, RenderPass::COMPONENTS},
                                          {u"reflectPb", u"Reflection pb", IDD_ELEMENT_DENOISE, u"Reflection"},
                                          ESSENTIAL_PARAMS);
ElementClass<RefractElement> refractClass({u"TESSENTIAL_Refract", {0x65cc677c, 0x6802ffd1}, RenderPass::COMPONENTS},
                                          {u"refractPb", u"Refraction PB", IDD_ELEMENT_DENOISE, u"Refraction"},
                                          ESSENTIAL_PARAMS);
ElementClass<TranslucencyElement>
    translucencyClass({u"TESSENTIAL_Translucency", {0x65cc627c, 0x68a25ed1}, RenderPass::COMPONENTS},
                      {u"translucencyPb", u"Translucency PB", IDD_ELEMENT_DENOISE, u"Translucency"}, ESSENTIAL_PARAMS);
ElementClass<VolumetricsElement>
    volumetricsClass({u"TESSENTIAL_Volumetrics", {0x65cc627c, 0x06611681}, RenderPass::COMPONENTS},
                     {u"volumetricsPb", u"Volumetrics render element pb", IDD_ELEMENT_DENOISE, u"Volumetrics"},
                     ESSENTIAL_PARAMS);
ElementClass<EmissionElement> emissionClass({u"TESSENTIAL_Emission", {0x655da27c, 0x680d5ed1}, RenderPass::COMPONENTS},
                                            {u"EmissionPb", u"Emission PB"}, EMISSION_PARAMS);
ElementClass<ShadowElement> shadowClass({u"TShading_Shadows", {0x65cc627c, 0x68025ea1}, RenderPass::SHADOWS},
                                        {u"shadowsPb", u"Shadows lighting PB", IDD_ELEMENT_DENOISE, u"Denoising"},
                                        SHADOW_PARAMS);

// The sum of the shares that the user picks

struct ComponentsParam {
    enum : ParamID {
        DIRECT_DIFFUSE = 610,
        DIRECT_REFLECT = 611,
        DIRECT_REFRACT = 612,
        DIRECT_TRANSLUCENCY = 613,
        INDIRECT_DIFFUSE = 614,
        INDIRECT_REFLECT = 615,
        INDIRECT_REFRACT = 616,
        INDIRECT_TRANSLUCENCY = 617,
        EMISSION = 618,
        DIRECT_VOLUMETRICS = 619,
        INDIRECT_VOLUMETRICS = 620,
        USE_DENOISE = 621,
    };
};

constexpr int IDD_COMPONENTS = 2265;
constexpr int IDC_COMPONENTS_DENOISE = 2085;

struct ComponentSwitch {
    ParamID id;
    const MCHAR* name;
    int checkBox;
    bool Data::*field;
};

constexpr ComponentSwitch COMPONENT_SWITCHES[] = {
    {ComponentsParam::DIRECT_DIFFUSE, u"addDirectDiffuse", 2075, &Data::directDiffuse},
    {ComponentsParam::DIRECT_REFLECT, u"addDirectReflect", 2076, &Data::directReflect},
    {ComponentsParam::DIRECT_REFRACT, u"addDirectRefract", 2077, &Data::directRefract},
    {ComponentsParam::DIRECT_TRANSLUCENCY, u"addDirectTranslucency", 2078, &Data::directTranslucency},
    {ComponentsParam::INDIRECT_DIFFUSE, u"addIndirectDiffuse", 2080, &Data::indirectDiffuse},
    {ComponentsParam::INDIRECT_REFLECT, u"addIndirectReflect", 2081, &Data::indirectReflect},
    {ComponentsParam::INDIRECT_REFRACT, u"addIndirectRefract", 2082, &Data::indirectRefract},
    {ComponentsParam::INDIRECT_TRANSLUCENCY, u"addIndirectTranslucency", 2083, &Data::indirectTranslucency},
    {ComponentsParam::EMISSION, u"addEmission", 2079, &Data::emission},
    {ComponentsParam::DIRECT_VOLUMETRICS, u"addDirectVolumetrics", 2386, &Data::directVolumetrics},
    {ComponentsParam::INDIRECT_VOLUMETRICS, u"addIndirectVolumetrics", 2387, &Data::indirectVolumetrics},
};

class ComponentsElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, Data& data) override {
        for (const ComponentSwitch& component : COMPONENT_SWITCHES) {
            data.*component.field = paramBlock->GetInt(component.id, params.time);
        }
        data.denoise = paramBlock->GetInt(ComponentsParam::USE_DENOISE, params.time);
    }
};

std::vector<ParamRow> componentsParams() {
    std::vector<ParamRow> rows;
    for (const ComponentSwitch& component : COMPONENT_SWITCHES) {
        // The labels of the grid say what each box is.
        rows.push_back(boolParam(component.id, component.name, true)
                           .animatable()
                           .checkBox(ELEMENT_ROLLOUT, component.checkBox)
                           .caption(u" "));
    }
    rows.insert(rows.end(),
                {denoiseParam(ComponentsParam::USE_DENOISE, IDC_COMPONENTS_DENOISE), REMOVED_BLOOM, REMOVED_GLARE});
    return rows;
}

DialogItem componentRow(const MCHAR* const caption, const ParamID direct, const ParamID indirect) {
    return Dlg::row({Dlg::label(caption), Dlg::param(direct), Dlg::param(indirect)});
}

// clang-format off
const DialogResource COMPONENTS_DIALOG(IDD_COMPONENTS, {
    Dlg::group(u"Include material components", {
        Dlg::row({Dlg::space(), Dlg::label(u"Direct"), Dlg::label(u"Indirect")}),
        componentRow(u"Diffuse", ComponentsParam::DIRECT_DIFFUSE, ComponentsParam::INDIRECT_DIFFUSE),
        componentRow(u"Reflect", ComponentsParam::DIRECT_REFLECT, ComponentsParam::INDIRECT_REFLECT),
        componentRow(u"Refract", ComponentsParam::DIRECT_REFRACT, ComponentsParam::INDIRECT_REFRACT),
        componentRow(u"Translucency", ComponentsParam::DIRECT_TRANSLUCENCY, ComponentsParam::INDIRECT_TRANSLUCENCY),
        componentRow(u"Volumetrics", ComponentsParam::DIRECT_VOLUMETRICS, ComponentsParam::INDIRECT_VOLUMETRICS),
        Dlg::row({Dlg::label(u"Emission"), Dlg::param(ComponentsParam::EMISSION), Dlg::space()}),
    }),
    Dlg::otherParams(),
});
// clang-format on

ElementClass<ComponentsElement>
    componentsClass({u"TShading_Components", {0x06583736, 0x6ceceee1}, RenderPass::COMPONENTS},
                    {u"componentsPb", u"Components PB", IDD_COMPONENTS, u"Shading components"}, componentsParams());

// One share without the colour of the surface

struct RawComponentParam {
    enum : ParamID { WHICH = 607, USE_DENOISE = 608 };
};

constexpr int IDD_RAW_COMPONENT = 2268;
constexpr int IDC_RAW_COMPONENT_DENOISE = 2411;

class RawComponentElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, Data& data) override {
        data.rawComponent = MaterialComponent(paramBlock->GetInt(RawComponentParam::WHICH, params.time));
        data.denoise = paramBlock->GetInt(RawComponentParam::USE_DENOISE, params.time);
    }
};

const ParamRow RAW_COMPONENT_PARAMS[] = {
    intParam(RawComponentParam::WHICH, u"which", int(MaterialComponent::DIFFUSE))
        .localName(u"whichRawLightingComponentToShow")
        .range(0, 3)
        .animatable()
        .radioButtons(ELEMENT_ROLLOUT, {{2166, u"Diffuse", int(MaterialComponent::DIFFUSE)},
                                        {2167, u"Reflect", int(MaterialComponent::REFLECT)},
                                        {2168, u"Refract", int(MaterialComponent::REFRACT)},
                                        {2169, u"Translucency", int(MaterialComponent::TRANSLUCENCY)}})
        .caption(u"Which raw lighting component to show:"),
    denoiseParam(RawComponentParam::USE_DENOISE, IDC_RAW_COMPONENT_DENOISE),
};

const DialogResource RAW_COMPONENT_DIALOG(IDD_RAW_COMPONENT, {Dlg::otherParams()});

ElementClass<RawComponentElement>
    rawComponentClass({u"TShading_RawComponent", {0x6226845c, 0xace95ee1}, RenderPass::RAW_COMPONENT},
                      {u"rawComponentPb", u"Raw component PB", IDD_RAW_COMPONENT, u"Raw component render element"},
                      RAW_COMPONENT_PARAMS);

} // namespace

ClassDesc& Catalogue::direct = directClass.desc;
ClassDesc& Catalogue::indirect = indirectClass.desc;
ClassDesc& Catalogue::reflect = reflectClass.desc;
ClassDesc& Catalogue::refract = refractClass.desc;
ClassDesc& Catalogue::translucency = translucencyClass.desc;
ClassDesc& Catalogue::volumetrics = volumetricsClass.desc;
ClassDesc& Catalogue::emission = emissionClass.desc;
ClassDesc& Catalogue::shadows = shadowClass.desc;
ClassDesc& Catalogue::components = componentsClass.desc;
ClassDesc& Catalogue::rawComponent = rawComponentClass.desc;

} // namespace Tamrix
