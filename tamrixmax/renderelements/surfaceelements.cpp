#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/elementclass.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"

namespace Tamrix {

namespace {

ElementClass<RenderElement> alphaClass({u"TShading_Alpha", {0x8566687c, 0x123137c1}, RenderPass::ALPHA},
                                       {u"alphaPb", u"Alpha render element PB"});

// IDs

struct IdParam {
    enum : ParamID { WHAT = 600 };
};

constexpr int IDD_ID = 2266;
constexpr int IDC_SOURCE_NODE_ID = 2097;

class IdElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        data.idKind = IdKind(paramBlock->GetInt(IdParam::WHAT, params.time));
    }
};

class IdDlgProc final : public DlgProcBase {
    void onInitDialog(TimeValue, IParamBlock2*, const HWND dialog) override {
        setControlVisible(dialog, IDC_SOURCE_NODE_ID, Utils::isDevelopmentEnviro());
    }
} idProc;

const ParamRow ID_PARAMS[] = {
    intParam(IdParam::WHAT, u"what", int(IdKind::INSTANCE))
        .localName(u"whatIdToDisplay")
        .range(0, int(IdKind::SOURCE_NODE))
        .animatable()
        .radioButtons(ELEMENT_ROLLOUT, {{2096, u"Primitive ID", int(IdKind::PRIMITIVE)},
                                        {2093, u"Geometry group ID", int(IdKind::GEOMETRY_GROUP)},
                                        {2094, u"Instance ID", int(IdKind::INSTANCE)},
                                        {2095, u"Material ID", int(IdKind::MATERIAL)},
                                        {IDC_SOURCE_NODE_ID, u"Source node ID", int(IdKind::SOURCE_NODE)}})
        .caption(u"What ID to display:"),
};

const DialogResource ID_DIALOG(IDD_ID, {Dlg::otherParams()});

ElementClass<IdElement> idClass({u"TMasking_ID", {0x065cdedc, 0x87525ee1}, RenderPass::ID},
                                {u"idPb", u"ID PB", IDD_ID, u"Masking by ID", &idProc}, ID_PARAMS);

// Source colours

struct SourceColorParam {
    enum : ParamID { WHICH = 605 };
};

constexpr int IDD_SOURCE_COLOR = 2269;

class SourceColorElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        data.sourceColor = MaterialComponent(paramBlock->GetInt(SourceColorParam::WHICH, params.time));
    }
};

const ParamRow SOURCE_COLOR_PARAMS[] = {
    intParam(SourceColorParam::WHICH, u"which", int(MaterialComponent::DIFFUSE))
        .localName(u"whichColorToShow")
        .range(0, int(MaterialComponent::OPACITY))
        .animatable()
        .radioButtons(ELEMENT_ROLLOUT, {{2228, u"Diffuse", int(MaterialComponent::DIFFUSE)},
                                        {2230, u"Reflect", int(MaterialComponent::REFLECT)},
                                        {2231, u"Refract", int(MaterialComponent::REFRACT)},
                                        {2232, u"Translucency", int(MaterialComponent::TRANSLUCENCY)},
                                        {2229, u"Opacity", int(MaterialComponent::OPACITY)}})
        .caption(u"Which color/texture to show:"),
};

const DialogResource SOURCE_COLOR_DIALOG(IDD_SOURCE_COLOR, {Dlg::otherParams()});

ElementClass<SourceColorElement>
    sourceColorClass({u"TShading_SourceColor", {0x65cc627c, 0x68025ee1}, RenderPass::SOURCE_COLOR},
                     {u"sourceColorPb", u"Source color PB", IDD_SOURCE_COLOR, u"Source (Raw) Color"},
                     SOURCE_COLOR_PARAMS);

// Albedo

struct AlbedoParam {
    enum : ParamID { DARK_THRESHOLD = 800, BRIGHT_THRESHOLD = 801 };
};

constexpr int IDD_ALBEDO = 2285;

class AlbedoElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        data.albedoDarkThreshold = paramBlock->GetFloat(AlbedoParam::DARK_THRESHOLD, params.time);
        data.albedoBrightThreshold = paramBlock->GetFloat(AlbedoParam::BRIGHT_THRESHOLD, params.time);
    }
};

const ParamRow ALBEDO_PARAMS[] = {
    floatParam(AlbedoParam::DARK_THRESHOLD, u"darkThreshold", 0.f)
        .localName(u"Dark albedo (blue display) threshold")
        .range(0, 1)
        .animatable()
        .spinner(ELEMENT_ROLLOUT, 2410, 2412)
        .caption(u"Low albedo (blue):"),
    floatParam(AlbedoParam::BRIGHT_THRESHOLD, u"brightThreshold", 0.85f)
        .localName(u"Bright albedo (red display) threshold")
        .range(0, 1)
        .animatable()
        .spinner(ELEMENT_ROLLOUT, 2514, 2515)
        .caption(u"High albedo (red):"),
};

// clang-format off
const DialogResource ALBEDO_DIALOG(IDD_ALBEDO, {
    Dlg::paragraph(IDC_STATIC, u"The element shows the total percentage of incoming light that is reflected or "
                   u"scattered by the material in any way (diffuse, reflection, refraction, translucency).", 4),
    Dlg::paragraph(IDC_STATIC, u"Objects displayed in red have very high albedo and very bright diffuse and/or "
                   u"translucency component.", 3),
    Dlg::paragraph(IDC_STATIC, u"Such materials, when applied to major portions of the scene (walls, floors, ceilings) "
                   u"can cause problems: excessive render times, noise, overall bad result with washed-up look.", 4),
    Dlg::group(u"Thresholds", {
        Dlg::paramRow(AlbedoParam::BRIGHT_THRESHOLD),
        Dlg::paramRow(AlbedoParam::DARK_THRESHOLD),
    }),
});
// clang-format on

ElementClass<AlbedoElement> albedoClass({u"TShading_Albedo", {0x85431ddc, 0x1acdc7c1}, RenderPass::ALBEDO},
                                        {u"albedoPb", u"Albedo PB", IDD_ALBEDO, u"Albedo render element"},
                                        ALBEDO_PARAMS);

} // namespace

ClassDesc& Catalogue::alpha = alphaClass.desc;
ClassDesc& Catalogue::id = idClass.desc;
ClassDesc& Catalogue::sourceColor = sourceColorClass.desc;
ClassDesc& Catalogue::albedo = albedoClass.desc;

} // namespace Tamrix
