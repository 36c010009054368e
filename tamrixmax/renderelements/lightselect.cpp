#include "tamrixmax/renderelements/lightselect.h"

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/elementclass.h"
#include "tamrixmaxshared/contract/sun.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/includeexclude.h"
#include "tamrixmaxshared/ui/pickednodelist.h"

#include <host/classdesc.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/parammap.h>

#include <optional>
#include <set>

namespace Tamrix {

namespace {

constexpr int IDD_LIGHT_SELECT = 2506;
constexpr int IDC_LIGHT_LIST = 2436;
constexpr int IDC_LIGHT_ADD = 2433;
constexpr int IDC_LIGHT_EDIT_LIST = 2434;
constexpr int IDC_LIGHT_REMOVE = 2435;

} // namespace

namespace {

class LightEmitterValidator final : public PBValidator {
public:
    BOOL Validate(PB2Value&) override { TAMRIX_STOP(); }
    BOOL Validate(PB2Value& value, ReferenceMaker*, ParamID, int) override {
        return isLightEmitter(dynamic_cast<INode*>(value.r), GetCOREInterface()->GetTime());
    }
} emitterValidator;

class LightSelectElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        const TimeValue t = params.time;
        std::set<INode*> seen;
        Stack<AnimHandle> handles;
        INode* sun = nullptr;
        for (int i = 0; i < paramBlock->Count(LightSelectParam::INCLUDED_NODES); ++i) {
            INode* const node = paramBlock->GetINode(LightSelectParam::INCLUDED_NODES, t, i);
            if (!node || !seen.insert(node).second) {
                continue;
            }
            handles.push(Animatable::GetHandleByAnim(node));
            if (isSwitchedOnSun(node, t)) {
                data.includesSun = true;
                sun = node;
            } else {
                data.lightNodes.push(node);
            }
        }
        data.denoise = paramBlock->GetInt(LightSelectParam::USE_DENOISE, t);
        data.includeEnvironment = paramBlock->GetInt(LightSelectParam::ADD_ENVIRONMENT, t);

        IMaxSettings* const settings = params.renderer ? &params.renderer->getSettings() : nullptr;
        const bool environment = data.includeEnvironment;
        data.applyLightMix = [handles, environment, settings](const Rgb& color, const float multiplier) {
            return applyLightMixToGroup(handles, environment, settings, color, multiplier);
        };
        Stack<AnimHandle> selected = handles;
        if (sun) {
            selected.push(Animatable::GetHandleByAnim(sun));
        }
        if (selected.isEmpty()) {
            data.selectLights = {};
        } else {
            data.selectLights = [selected](const Utils::SelectionAction action) { selectGroup(selected, action); };
        }
    }

private:
    static bool isSwitchedOnSun(INode* const node, const TimeValue t) {
        ::Object* const base = Utils::getBaseObject(node, t);
        IParamBlock2* const block = base && base->ClassID() == SUN_CLASS_ID ? base->GetParamBlock(0) : nullptr;
        return block && block->GetInt(SunParam::ON, t);
    }
};

class LightSelectDlgProc final : public DlgProcBase {
    struct Controls {
        Controls(const HWND dialog, IParamBlock2* const block)
            : list(dialog, IDC_LIGHT_REMOVE, IDC_LIGHT_LIST, block, LightSelectParam::INCLUDED_NODES) {
            pick.init(dialog, IDC_LIGHT_ADD, block, LightSelectParam::INCLUDED_NODES,
                      Utils::PickModeButton::Mode::ADD_SELECTION);
        }

        Utils::PickModeButton pick;
        Utils::PickedNodeList list;
    };

    void onInitDialog(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        open.erase(dialog);
        open.try_emplace(dialog, dialog, block);
    }

    void onCommand(TimeValue, IParamBlock2* const block, const HWND dialog, const WPARAM command, LPARAM) override {
        const auto found = open.find(dialog);
        if (found == open.end()) {
            return;
        }
        switch (LOWORD(command)) {
        case IDC_LIGHT_ADD:
            found->second.pick.onButton(Utils::isRightClick(command));
            break;
        case IDC_LIGHT_EDIT_LIST:
            Utils::editIncludeExcludeList(block, LightSelectParam::INCLUDED_NODES, 0);
            break;
        case IDC_LIGHT_REMOVE:
            found->second.list.removeSelected();
            break;
        default:
            break;
        }
    }

    void onDestroy(TimeValue, IParamBlock2*, const HWND dialog) override { open.erase(dialog); }

    std::map<HWND, Controls> open;
} lightSelectProc;

const ParamRow LIGHT_SELECT_PARAMS[] = {
    denoiseParam(LightSelectParam::USE_DENOISE, 2414),
    boolParam(LightSelectParam::ADD_ENVIRONMENT, u"addEnvironment", false)
        .localName(u"Include environment lighting")
        .animatable()
        .checkBox(ELEMENT_ROLLOUT, 2466)
        .caption(u"Include Environment Light"),
    nodeParam(LightSelectParam::INCLUDED_NODES, u"includedNodes")
        .table()
        .localName(u"Included nodes")
        .validator(&emitterValidator)
        .nodeListBox(ELEMENT_ROLLOUT, IDC_LIGHT_LIST),
    obsoleteParam(SharedElementParam::ENABLE_BLOOM, TYPE_BOOL),
    obsoleteParam(SharedElementParam::ENABLE_GLARE, TYPE_BOOL),
};

// clang-format off
const DialogResource LIGHT_SELECT_DIALOG(IDD_LIGHT_SELECT, {
    Dlg::label(u"Included light sources:"),
    Dlg::param(LightSelectParam::INCLUDED_NODES),
    Dlg::row({Dlg::smallButton(IDC_LIGHT_ADD, u"+"), Dlg::smallButton(IDC_LIGHT_REMOVE, u"-"),
              Dlg::custButton(IDC_LIGHT_EDIT_LIST, u"[...]")}),
    Dlg::param(LightSelectParam::ADD_ENVIRONMENT),
    Dlg::param(LightSelectParam::USE_DENOISE),
});
// clang-format on

ElementClass<LightSelectElement> lightSelectClass({u"TShading_LightSelect", LIGHT_SELECT_ELEMENT_CLASS_ID,
                                                   RenderPass::LIGHT_SELECT},
                                                  {u"lightSelectPb", u"LightSelect RE paramblock", IDD_LIGHT_SELECT,
                                                   u"Light Select Render Element", &lightSelectProc},
                                                  LIGHT_SELECT_PARAMS);

// The mix

class LightMixElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        data.applyBloom = paramBlock->GetInt(SharedElementParam::ENABLE_BLOOM, params.time);
        data.applyGlare = paramBlock->GetInt(SharedElementParam::ENABLE_GLARE, params.time);
    }
};

const ParamRow LIGHT_MIX_PARAMS[] = {bloomParam(), glareParam()};

const DialogResource LIGHT_MIX_DIALOG(IDD_ELEMENT_BLOOM_GLARE, {Dlg::otherParams()});

ElementClass<LightMixElement> lightMixClass({u"TShading_LightMix", LIGHT_MIX_ELEMENT_CLASS_ID, RenderPass::LIGHT_MIX},
                                            {u"lightMixPb", u"Light Mix", IDD_ELEMENT_BLOOM_GLARE, u"Light Mix"},
                                            LIGHT_MIX_PARAMS);

} // namespace

ClassDesc& Catalogue::lightSelect = lightSelectClass.desc;
ClassDesc& Catalogue::lightMix = lightMixClass.desc;

} // namespace Tamrix
