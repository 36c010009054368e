#pragma once

#include "standins/host/src/ui/controls/held.h"
#include "standins/host/src/ui/rollouts/binding.h"

#include <host/interface.h>

#include <atomic>
#include <map>

namespace HostStandin {

struct RolloutRequest {
    RolloutDesc rollout;
    HINSTANCE module = nullptr;
    int category = ROLLUP_CAT_STANDARD;
    /// For the host's own classes: shows every parameter with the usual control for its type.
    bool isPlain = false;
};

class ParamMap final : public IParamMap2,
                       public ParamView,
                       public TimeChangeCallback,
                       public std::enable_shared_from_this<ParamMap> {
public:
    /// Appends the rollout. The map owns itself until `close`, and outlives that by any message it is handling.
    static ParamMap* open(IRollupWindow& rollup, IParamBlock2& block, const RolloutRequest& request);
    void close();
    /// Whether some rollout is in the middle of a message, and so had better not be closed.
    static bool isAnyBusy();

    ParamMap(IRollupWindow& rollup, IParamBlock2& block, const RolloutRequest& request);
    ~ParamMap() override = default;

    HWND GetHWnd() override { return dialog; }
    MapID GetMapID() override { return id; }
    IParamBlock2* GetParamBlock() override { return block; }
    void SetParamBlock(IParamBlock2* newBlock) override;
    ParamMap2UserDlgProc* GetUserDlgProc() override { return procedure; }
    IRollupWindow* GetIRollup() override { return rollup.get(); }
    void Invalidate(ParamID = -1, int = Dlg::ALL_CONTROLS) override;
    void Enable(ParamID param, BOOL on, int index) override;
    void Show(ParamID param, BOOL on, int index) override;
    void SetTooltip(ParamID param, BOOL on, const MCHAR* text, int tabIndex) override;
    int GetControlID(ParamID param, int index) override;
    int GetEditControlID(ParamID param, int index) override;
    ParamID GetParamID(int controlId) override;

    IParamBlock2* shownBlock() override { return block; }
    MapID rolloutId() override { return id; }
    IParamMap2* paramMap() override { return this; }
    void invalidateParam(ParamID) override { Invalidate(); }
    void TimeChanged(TimeValue) override { Invalidate(); }

    INT_PTR onMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

private:
    const ParamControls* find(ParamID param) const;
    std::vector<HWND> windowsOf(ParamID param, int index) const;

    void attach(HWND page);
    void detach();
    void showValues();
    INT_PTR onControlMessage(Binding& binding, UINT message, WPARAM wParam, LPARAM lParam);
    void endDrag(bool accept);
    INT_PTR callProcedure(UINT message, WPARAM wParam, LPARAM lParam);

    std::shared_ptr<ParamMap> self;
    const Held<IRollupWindow> rollup;
    const MapID id;
    ParamMap2UserDlgProc* const procedure;
    ParamBlockDesc2& desc;
    /// Other threads compare it with the blocks that they change.
    std::atomic<IParamBlock2*> block;
    TargetLock blockLock;
    HWND dialog = nullptr;
    std::vector<ParamControls> params;
    std::vector<std::unique_ptr<Binding>> bindings;
    std::map<int, Binding*> bindingsByControl;
    /// A drag's undo step is open.
    bool isDragging = false;
};

} // namespace HostStandin
