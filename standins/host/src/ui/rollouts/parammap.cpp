#include "standins/host/src/ui/rollouts/parammap.h"

#include "standins/host/src/ui/undostep.h"
#include "standins/host/src/ui/windowhelp.h"

#include <windows/display.h>
#include <windows/gdi.h>
#include <windows/resources.h>

namespace HostStandin {

namespace {

int messagesBeingHandled = 0;

struct Busy {
    Busy() { ++messagesBeingHandled; }
    Busy(const Busy&) = delete;
    ~Busy() { --messagesBeingHandled; }
};

const DialogTemplate* classTemplateOf(const RolloutRequest& request) {
    const int id = request.rollout.dialogTemplate;
    const HRSRC resource = id == 0 ? nullptr : FindResourceW(request.module, MAKEINTRESOURCE(id), RT_DIALOG);
    return resource ? static_cast<const DialogTemplate*>(resource->data) : nullptr;
}

bool comesFromControl(const UINT message) {
    constexpr UINT MESSAGES[] = {WM_COMMAND,          WM_CUSTEDIT_ENTER, CC_SPINNER_CHANGE,   CC_SPINNER_BUTTONDOWN,
                                 CC_SPINNER_BUTTONUP, CC_COLOR_CHANGE,   CC_COLOR_BUTTONDOWN, CC_COLOR_BUTTONUP,
                                 CC_COLOR_CLOSE};
    return std::ranges::count(MESSAGES, message) > 0;
}

} // namespace

ParamMap::ParamMap(IRollupWindow& rollup, IParamBlock2& block, const RolloutRequest& request)
    : rollup(::GetIRollup(rollup.GetHwnd())),
      id(request.rollout.id),
      procedure(request.rollout.proc),
      desc(*block.GetDesc()),
      block(&block),
      blockLock(&block) {}

ParamMap* ParamMap::open(IRollupWindow& rollup, IParamBlock2& block, const RolloutRequest& request) {
    const std::span<const ParamDef> defs = block.GetDesc()->ParamDefs();
    const RolloutDesc& rollout = request.rollout;
    RolloutLayout layout = request.isPlain ? layOutRollout(withPlainControls(defs), rollout.id, nullptr)
                                           : layOutRollout(defs, rollout.id, classTemplateOf(request));
    const auto map = std::make_shared<ParamMap>(rollup, block, request);
    map->params = std::move(layout.params);
    map->self = map;
    try {
        if (rollup.AppendRollup(layout.content, rollout.dialogTemplate, dialogProcedureOf<ParamMap>, rollout.title,
                                reinterpret_cast<LPARAM>(map.get()), rollout.flags, request.category) < 0) {
            throw std::logic_error("The rollout \"" + rollout.title.ToUTF8() + "\" has a control of an unknown class");
        }
    } catch (...) {
        map->close();
        throw;
    }
    return map.get();
}

void ParamMap::close() {
    const std::shared_ptr<ParamMap> alive = std::move(self);
    rollup->DeleteRollup(rollup->GetPanelIndex(dialog), 1);
    if (procedure) {
        procedure->DeleteThis();
    }
}

bool ParamMap::isAnyBusy() {
    return messagesBeingHandled > 0;
}

void ParamMap::SetParamBlock(IParamBlock2* newBlock) {
    if (!newBlock || newBlock->GetDesc() != &desc) {
        throw std::logic_error("A rollout can only show blocks of one description");
    }
    endDrag(true);
    block = newBlock;
    blockLock = TargetLock(newBlock);
    Invalidate();
}

void ParamMap::Invalidate(ParamID, int) {
    InvalidateRect(dialog, nullptr, FALSE);
}

void ParamMap::Enable(const ParamID param, const BOOL on, const int index) {
    for (const HWND window : windowsOf(param, index)) {
        EnableWindow(window, on);
    }
}

void ParamMap::Show(const ParamID param, const BOOL on, const int index) {
    for (const HWND window : windowsOf(param, index)) {
        ShowWindow(window, on ? SW_SHOW : SW_HIDE);
    }
}

void ParamMap::SetTooltip(const ParamID param, const BOOL on, const MCHAR* text, const int tabIndex) {
    const ParamControls* controls = find(param);
    for (int component = 0; controls && component < controls->perEntry(); ++component) {
        for (const HWND window : windowsOf(param, tabIndex * controls->perEntry() + component)) {
            setTooltip(window, on ? text : u"");
        }
    }
}

int ParamMap::GetControlID(const ParamID param, const int index) {
    const ParamControls* controls = find(param);
    return controls && index >= 0 && index < controls->count() ? controls->mainIdOf(index) : 0;
}

int ParamMap::GetEditControlID(const ParamID param, const int index) {
    const ParamControls* controls = find(param);
    const bool isSpinner = controls && controls->def.ui.type == TYPE_SPINNER;
    return isSpinner && index >= 0 && index < controls->count() ? controls->idsOf(index)[0] : 0;
}

ParamID ParamMap::GetParamID(const int controlId) {
    const auto found = std::ranges::find_if(params, [controlId](const ParamControls& controls) {
        return controlId != 0 && std::ranges::count(controls.def.ui.controlIds, controlId) > 0;
    });
    return found == params.end() ? ParamID{-1} : found->def.ID;
}

const ParamControls* ParamMap::find(const ParamID param) const {
    const auto found =
        std::ranges::find_if(params, [param](const ParamControls& each) { return each.def.ID == param; });
    return found == params.end() ? nullptr : &*found;
}

std::vector<HWND> ParamMap::windowsOf(const ParamID param, const int index) const {
    std::vector<HWND> windows;
    const auto add = [&](const std::span<const int> ids) {
        for (const int control : ids) {
            if (const HWND window = control == 0 ? nullptr : GetDlgItem(dialog, control)) {
                windows.push_back(window);
            }
        }
    };
    if (const ParamControls* controls = find(param); controls && index == Dlg::ALL_CONTROLS) {
        add(controls->def.ui.controlIds);
        add(controls->labelIds);
    } else if (controls && index >= 0 && index < controls->count()) {
        add(controls->idsOf(index));
    }
    return windows;
}

INT_PTR ParamMap::onMessage(const HWND page, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    const std::shared_ptr<ParamMap> alive = shared_from_this();
    const Busy busy;
    if (message == WM_INITDIALOG) {
        attach(page);
    } else if (message == WM_PAINT) {
        showValues();
        if (Interval valid = FOREVER; procedure) {
            procedure->Update(GetCOREInterface()->GetTime(), valid, this);
        }
    } else if (message == WM_DESTROY) {
        callProcedure(message, wParam, lParam);
        detach();
        return FALSE;
    } else if (const auto found = bindingsByControl.find(LOWORD(wParam));
               comesFromControl(message) && found != bindingsByControl.end()) {
        return onControlMessage(*found->second, message, wParam, lParam);
    }
    return callProcedure(message, wParam, lParam);
}

void ParamMap::attach(const HWND page) {
    dialog = page;
    desc.AttachView(this);
    GetCOREInterface()->RegisterTimeChangeCallback(this);
    for (const ParamControls& param : params) {
        for (int index = 0; index < param.count(); ++index) {
            if (std::unique_ptr<Binding> binding = bindControl({*this, param, index})) {
                for (const int control : param.idsOf(index)) {
                    bindingsByControl[control] = binding.get();
                }
                bindings.push_back(std::move(binding));
            }
            if (!param.def.ui.tooltip.isNull()) {
                SetTooltip(param.def.ID, TRUE, param.def.ui.tooltip, index / param.perEntry());
            }
        }
    }
    showValues();
    Invalidate();
}

void ParamMap::detach() {
    SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);
    endDrag(true);
    GetCOREInterface()->UnRegisterTimeChangeCallback(this);
    desc.DetachView(this);
}

void ParamMap::showValues() {
    const TimeValue t = GetCOREInterface()->GetTime();
    for (const std::unique_ptr<Binding>& binding : bindings) {
        binding->show(t);
    }
}

INT_PTR ParamMap::onControlMessage(Binding& binding, const UINT message, const WPARAM wParam, const LPARAM lParam) {
    // What the procedure changes in answer to a spinner or swatch is undone along with it.
    std::optional<UndoStep> step;
    if (message == CC_SPINNER_CHANGE || message == CC_COLOR_CHANGE) {
        step.emplace(PARAMETER_CHANGE);
    } else if ((message == CC_SPINNER_BUTTONDOWN || message == CC_COLOR_BUTTONDOWN) && !isDragging) {
        isDragging = true;
        theHold.Begin();
    } else if (message == CC_SPINNER_BUTTONUP || message == CC_COLOR_BUTTONUP || message == CC_COLOR_CLOSE) {
        endDrag(message == CC_COLOR_CLOSE || HIWORD(wParam));
    }
    binding.onMessage(message, wParam);
    if (!IsWindow(dialog)) {
        return TRUE;
    }
    // Takes back what the block has refused.
    binding.show(GetCOREInterface()->GetTime());
    Invalidate();
    return callProcedure(message, wParam, lParam);
}

void ParamMap::endDrag(const bool accept) {
    if (std::exchange(isDragging, false)) {
        accept ? theHold.Accept(PARAMETER_CHANGE) : theHold.Cancel();
    }
}

INT_PTR ParamMap::callProcedure(const UINT message, const WPARAM wParam, const LPARAM lParam) {
    return procedure ? procedure->DlgProc(GetCOREInterface()->GetTime(), this, dialog, message, wParam, lParam) : FALSE;
}

} // namespace HostStandin

IParamMap2* CreateCPParamMap2(const MapID id, IParamBlock2* block, Interface* ip, const HINSTANCE module,
                              const int dialogTemplate, const MCHAR* title, const DWORD flags,
                              ParamMap2UserDlgProc* procedure, const int category) {
    IRollupWindow* rollup = ip->GetCommandPanelRollup();
    const HostStandin::RolloutRequest request = {{id, dialogTemplate, title, procedure, flags}, module, category};
    return rollup ? HostStandin::ParamMap::open(*rollup, *block, request) : nullptr;
}

void DestroyCPParamMap2(IParamMap2* map) {
    if (map) {
        static_cast<HostStandin::ParamMap*>(map)->close();
    }
}
