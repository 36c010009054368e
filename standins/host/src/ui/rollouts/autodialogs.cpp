#include "standins/host/src/ui/rollouts/autodialogs.h"

#include "standins/host/src/core/lasting.h"
#include "standins/host/src/ui/rollouts/parammap.h"

#include <host/material.h>
#include <host/paramdialogs.h>

using namespace HostStandin;

namespace {

/// Whether each rollout was open when it was last shown.
using OpenStates = std::map<std::pair<const ParamBlockDesc2*, MapID>, bool>;

OpenStates::key_type keyOf(IParamMap2& map) {
    return {map.GetParamBlock()->GetDesc(), map.GetMapID()};
}

int panelOf(IParamMap2& map) {
    return map.GetIRollup()->GetPanelIndex(map.GetHWnd());
}

struct CloseMap {
    void operator()(ParamMap* map) const {
        lasting<OpenStates>()[keyOf(*map)] = map->GetIRollup()->IsPanelOpen(panelOf(*map));
        map->close();
    }
};

using Maps = std::vector<std::unique_ptr<ParamMap, CloseMap>>;
/// The rollouts in the command panel, by their object.
using ObjectRollouts = std::map<AnimHandle, Maps>;

Maps openRollouts(ClassDesc2& desc, IRollupWindow* rollup, ReferenceMaker& owner) {
    Maps maps;
    for (int i = 0; rollup && i < desc.NumParamBlockDescs(); ++i) {
        const BlockHeader& header = desc.GetParamBlockDesc(i)->Header();
        if (IParamBlock2* block = owner.GetParamBlockByID(header.id)) {
            for (const RolloutDesc& rollout : header.rollouts) {
                maps.emplace_back(ParamMap::open(*rollup, *block, {rollout, desc.HInstance()}));
            }
        }
    }
    return maps;
}

Maps openPlainRollout(IRollupWindow* rollup, ReferenceMaker& owner) {
    Maps maps;
    if (IParamBlock2* block = owner.GetParamBlock(0); block && rollup) {
        const RolloutDesc rollout = {.title = readableName(block->GetDesc()->Header().name)};
        maps.emplace_back(ParamMap::open(*rollup, *block, {.rollout = rollout, .isPlain = true}));
    }
    return maps;
}

template <class Base>
class AutoDialog : public Base {
public:
    AutoDialog(ReferenceTarget& thing, Maps maps) : thing(&thing), maps(std::move(maps)) {}

    Class_ID ClassID() override { return thing->ClassID(); }
    ReferenceTarget* GetThing() override { return thing; }
    void ReloadDialog() override { InvalidateUI(); }
    void DeleteThis() override { delete this; }

    void SetThing(ReferenceTarget* newThing) override {
        thing = newThing;
        for (const auto& map : maps) {
            map->SetParamBlock(thing->GetParamBlockByID(map->GetParamBlock()->ID()));
            if (ParamMap2UserDlgProc* procedure = map->GetUserDlgProc()) {
                procedure->SetThing(thing);
            }
        }
    }

    void InvalidateUI() override {
        for (const auto& map : maps) {
            map->Invalidate();
        }
    }

private:
    ReferenceTarget* thing;
    Maps maps;
};

class MaterialDialog final : public AutoDialog<IAutoMParamDlg> {
public:
    using AutoDialog::AutoDialog;

    ~MaterialDialog() override {
        for (ParamDlg* secondary : secondaries) {
            secondary->DeleteThis();
        }
    }

    void AddDlg(ParamDlg* secondary) override {
        if (secondary) {
            secondaries.push_back(secondary);
        }
    }

    void SetThing(ReferenceTarget* thing) override {
        AutoDialog::SetThing(thing);
        for (ParamDlg* secondary : secondaries) {
            dynamic_cast<MtlBase&>(*thing).SetDlgThing(secondary);
        }
    }

    void InvalidateUI() override {
        AutoDialog::InvalidateUI();
        for (ParamDlg* secondary : secondaries) {
            secondary->ReloadDialog();
        }
    }

private:
    std::vector<ParamDlg*> secondaries;
};

} // namespace

void HostStandin::beginPlainEdit(ReferenceMaker& owner) {
    lasting<ObjectRollouts>()[Animatable::GetHandleByAnim(&owner)] =
        openPlainRollout(GetCOREInterface()->GetCommandPanelRollup(), owner);
}

ParamDlg* HostStandin::createPlainDialog(IMtlParams& editor, ReferenceTarget& owner) {
    return new MaterialDialog(owner, openPlainRollout(editor.GetMtlEditorRollup(), owner));
}

void HostStandin::forgetRollouts() {
    std::exchange(lasting<ObjectRollouts>(), {});
    lasting<OpenStates>().clear();
}

void ClassDesc2::BeginEditParams(IObjParam* ip, ReferenceMaker* owner, const ULONG flags, Animatable* prev) {
    EndEditParams(ip, owner, flags, prev);
    Maps maps = openRollouts(*this, ip->GetCommandPanelRollup(), *owner);
    lasting<ObjectRollouts>()[Animatable::GetHandleByAnim(owner)] = std::move(maps);
    RestoreRolloutState();
}

void ClassDesc2::EndEditParams(IObjParam*, ReferenceMaker* owner, ULONG, Animatable*) {
    // Out of the table before they close, since their procedures may come back to it.
    lasting<ObjectRollouts>().extract(Animatable::GetHandleByAnim(owner));
}

IAutoMParamDlg* ClassDesc2::CreateParamDlgs(HWND, IMtlParams* params, ReferenceTarget* owner) {
    return new MaterialDialog(*owner, openRollouts(*this, params->GetMtlEditorRollup(), *owner));
}

IAutoSFXParamDlg* ClassDesc2::CreateParamDialogs(IRendParams* params, ReferenceTarget* owner) {
    return new AutoDialog<IAutoSFXParamDlg>(*owner, openRollouts(*this, params->GetIRollup(), *owner));
}

void ClassDesc2::RestoreRolloutState() {
    const OpenStates& states = lasting<OpenStates>();
    for (const ParamBlockDesc2* desc : blockDescs) {
        for (ParamView* view : desc->Views()) {
            IParamMap2& map = *view->paramMap();
            if (const auto found = states.find(keyOf(map)); found != states.end()) {
                map.GetIRollup()->SetPanelOpen(panelOf(map), found->second);
            }
        }
    }
}
