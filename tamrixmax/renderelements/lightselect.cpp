#include "tamrixmax/renderelements/lightselect.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/elementclass.h"
#include "tamrixmaxshared/background.h"
#include "tamrixmaxshared/colorcorrection.h"
#include "tamrixmaxshared/contract/colortex.h"
#include "tamrixmaxshared/contract/lightmixmodifiable.h"
#include "tamrixmaxshared/contract/lightmtl.h"
#include "tamrixmaxshared/contract/sun.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/includeexclude.h"
#include "tamrixmaxshared/ui/pickednodelist.h"
#include "tamrixmaxshared/walks.h"

#include <host/classdesc.h>
#include <host/interface.h>
#include <host/light.h>
#include <host/material.h>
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

/// Whether a material of the tree glows as a light of the scene.
bool hasEmittingLightMtl(::Mtl* const root, const TimeValue t) {
    bool found = false;
    Utils::forEachMtl(root, [&](::Mtl* const material) {
        found = isEmittingLightMtl(material, t);
        return !found;
    });
    return found;
}

INode* findNode(const AnimHandle handle) {
    auto* const node = dynamic_cast<INode*>(Animatable::GetAnimByHandle(handle));
    return node && node->GetObjectRef() ? node : nullptr;
}

/// The emitters of a group, as they are found in the scene now.
struct Group {
    std::set<::Object*> objects;
    INodeTab nodeTable;
    std::set<INode*> nodes;

    explicit Group(const Stack<AnimHandle>& handles) {
        for (const AnimHandle handle : handles) {
            if (INode* const node = findNode(handle)) {
                objects.insert(node->GetObjectRef());
                if (nodes.insert(node).second) {
                    nodeTable.Append(1, &node);
                }
            }
        }
    }
};

/// Whether some node outside the group shares an object with a node of it.
bool sharesObjectsOutside(const Group& group) {
    IInstanceMgr* const instances = IInstanceMgr::GetInstanceMgr();
    std::set<INode*> all;
    for (INode* const node : group.nodes) {
        INodeTab found;
        instances->GetInstances(*node, found);
        for (int i = 0; i < found.Count(); ++i) {
            all.insert(found[i]);
        }
    }
    return all.size() > group.nodes.size();
}

void applyToEnvironment(IMaxSettings& settings, const Rgb& color, const float multiplier, const TimeValue t) {
    const Utils::BackgroundSettings background = Utils::getBackgroundSettings(settings, t);
    Texmap* map = background.getActiveMap();
    if (!map) {
        map = static_cast<Texmap*>(CreateInstance(TEXMAP_CLASS_ID, COLOR_TEX_CLASS_ID));
        map->GetParamBlock(0)->ResetAll(FALSE, TRUE);
        map->GetParamBlock(0)->SetValue(ColorTexParam::COLOR, t,
                                        Color(background.color.r, background.color.g, background.color.b));
    }
    Texmap* const wrapped = Utils::wrapInColorCorrect(map, color, multiplier);
    if (Utils::usesRendererBackground()) {
        settings.getPblock()->SetValue(ParamID(Prop::BG_TEXMAP_USE_MAIN), t, TRUE);
        settings.setTexmap(RendererParam::BG_TEXMAP, wrapped);
    } else {
        Interface* const ip = GetCOREInterface();
        ip->SetUseEnvironmentMap(TRUE);
        ip->SetEnvironmentMap(wrapped);
    }
}

void applyToObject(::Object* const object, const Rgb& color, const float multiplier, const TimeValue t) {
    if (auto* const modifiable = dynamic_cast<LightmixModifiable*>(object)) {
        modifiable->bakeLightMix(color, multiplier);
    } else if (auto* const light =
                   object->SuperClassID() == LIGHT_CLASS_ID ? dynamic_cast<LightObject*>(object) : nullptr) {
        light->SetIntensity(t, light->GetIntensity(t) * multiplier);
        const Point3 before = light->GetRGBColor(t);
        light->SetRGBColor(t, Point3(before.x * color.r, before.y * color.g, before.z * color.b));
    }
}

void collectLightMaterials(INode* const node, const TimeValue t, std::set<LightmixModifiable*>& done) {
    Utils::forEachMtl(node->GetMtl(), [&](::Mtl* const material) {
        if (isEmittingLightMtl(material, t)) {
            if (auto* const modifiable = dynamic_cast<LightmixModifiable*>(material)) {
                done.insert(modifiable);
            }
        }
        return true;
    });
}

} // namespace

bool isEmittingLightMtl(::Mtl* const material, const TimeValue t) {
    if (!material || material->ClassID() != LIGHT_MTL_CLASS_ID) {
        return false;
    }
    IParamBlock2* const block = material->GetParamBlock(0);
    return block && block->GetInt(LightMtlParam::EMIT_LIGHT, t);
}

bool isLightEmitter(INode* const node, const TimeValue t) {
    if (!node) {
        return false;
    }
    ::Object* const object = node->EvalWorldState(t).obj;
    if (!object) {
        return false;
    }
    return object->SuperClassID() == LIGHT_CLASS_ID || hasEmittingLightMtl(node->GetMtl(), t);
}

bool applyLightMixToGroup(const Stack<AnimHandle>& handles, const bool includesEnvironment, IMaxSettings* settings,
                          const Rgb& color, const float multiplier) {
    const TimeValue t = GetCOREInterface()->GetTime();
    if (includesEnvironment && settings) {
        applyToEnvironment(*settings, color, multiplier, t);
    }
    Group group(handles);
    if (sharesObjectsOutside(group)) {
        IInstanceMgr::GetInstanceMgr()->MakeObjectsUnique(group.nodeTable, IInstanceMgr::kIndividual);
        debugPrint("Making unique");
        group = Group(handles);
    }
    for (::Object* const object : group.objects) {
        applyToObject(object, color, multiplier, t);
    }
    // A material that several nodes of the group share is changed once.
    std::set<LightmixModifiable*> materials;
    for (INode* const node : group.nodes) {
        collectLightMaterials(node, t, materials);
    }
    for (LightmixModifiable* const material : materials) {
        material->bakeLightMix(color, multiplier);
    }
    return true;
}

void selectGroup(const Stack<AnimHandle>& handles, const Utils::SelectionAction action) {
    Stack<INode*> nodes;
    for (const AnimHandle handle : handles) {
        if (INode* const node = findNode(handle)) {
            nodes.push(node);
        }
    }
    Utils::selectNodes(nodes, action);
}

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
