#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/elementclass.h"
#include "tamrixmax/renderelements/listaccessor.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tamrixmaxshared/exclusions.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/includeexclude.h"

#include <host/parammap.h>

#include <map>
#include <optional>

namespace Tamrix {

namespace {

/// The texmap element's node list and include flag.
using TexmapAccessor = ListAccessor;
TexmapAccessor texmapAccessor;

struct TexmapParam {
    enum : ParamID {
        TEXMAP = 260,
        EXCLUDED = 261,
        INCLUDE_MODE = 262,
        OVERRIDE_BACKGROUND = 263,
        BACKGROUND_COLOR = 264,
        USE_DENOISE = 563,
    };
};

constexpr int IDD_TEXMAP = 2270;
constexpr int IDC_TEXMAP_PICK = 2217;
constexpr int IDC_TEXMAP_LIST = 2219;

class TexmapElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        const TimeValue t = params.time;
        if (Texmap* const texmap = paramBlock->GetTexmap(TexmapParam::TEXMAP, t)) {
            data.nodes = Utils::getExcludedNodes(paramBlock, TexmapParam::EXCLUDED, TexmapParam::INCLUDE_MODE);
            data.overrideBackground = paramBlock->GetInt(TexmapParam::OVERRIDE_BACKGROUND, t);
            const AColor background = paramBlock->GetAColor(TexmapParam::BACKGROUND_COLOR, t);
            data.backgroundColor = Rgb(background.r, background.g, background.b).withAlpha(1.f);
            data.map = makeShared<MaxMap>(params, nullptr, texmap);
        } else {
            data.pass.reset();
        }
        data.denoise = paramBlock->GetInt(TexmapParam::USE_DENOISE, t);
    }
};

class TexmapReDlgProc final : public DlgProcBase {
    void onInitDialog(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        open[dialog].emplace(dialog, IDC_TEXMAP_LIST, IDC_TEXMAP_PICK, block, TexmapParam::EXCLUDED,
                             TexmapParam::INCLUDE_MODE, Utils::PickModeButton::Mode::ADD_SELECTION);
    }

    void onCommand(TimeValue, IParamBlock2*, const HWND dialog, const WPARAM command, LPARAM) override {
        if (auto& buttons = open[dialog]) {
            buttons->onCommand(command);
        }
    }

    void onPaint(TimeValue, IParamBlock2*, const HWND dialog) override {
        if (auto& buttons = open[dialog]) {
            buttons->updateCaption();
        }
    }

    void onDestroy(TimeValue, IParamBlock2*, const HWND dialog) override { open.erase(dialog); }

    std::map<HWND, std::optional<Utils::IncludeExcludeButtons>> open;
} texmapProc;

const ParamRow TEXMAP_PARAMS[] = {
    texmapParam(TexmapParam::TEXMAP, u"texmap").subAnim().texmapButton(ELEMENT_ROLLOUT, 2221).caption(u"Texmap:"),
    nodeParam(TexmapParam::EXCLUDED, u"excludedObjects").table().accessor(&texmapAccessor),
    boolParam(TexmapParam::INCLUDE_MODE, u"includeMode", false).animatable().resetDefault().accessor(&texmapAccessor),
    boolParam(TexmapParam::OVERRIDE_BACKGROUND, u"overrideBackground", false)
        .localName(u"overrideBackgroundEnable")
        .animatable()
        .checkBox(ELEMENT_ROLLOUT, 2239)
        .caption(u"Override background color:"),
    alphaColorParam(TexmapParam::BACKGROUND_COLOR, u"overrideBackgroundColor", AColor(0.f, 0.f, 0.f))
        .animatable()
        .colorSwatch(ELEMENT_ROLLOUT, 2063)
        .caption(u" "),
    denoiseParam(),
};

// clang-format off
const DialogResource TEXMAP_DIALOG(IDD_TEXMAP, {
    Dlg::paramRow(TexmapParam::TEXMAP),
    Dlg::row({Dlg::custButton(IDC_TEXMAP_LIST, u"Include/Exclude..."), Dlg::smallButton(IDC_TEXMAP_PICK, u"+")}),
    Dlg::row({Dlg::param(TexmapParam::OVERRIDE_BACKGROUND), Dlg::param(TexmapParam::BACKGROUND_COLOR)}),
    Dlg::otherParams(),
});
// clang-format on

ElementClass<TexmapElement> texmapClass({u"TTexmap", {0x075ad642, 0x387596cd}, RenderPass::MAP},
                                        {u"texmapElementPb", u"Paramblock texmap", IDD_TEXMAP, u"Texmap Render Element",
                                         &texmapProc},
                                        TEXMAP_PARAMS);

} // namespace

ClassDesc& Catalogue::texmap = texmapClass.desc;

} // namespace Tamrix
