#pragma once

#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/nodetable.h"

#include <host/viewport.h>

namespace Tamrix::Utils {

/// The button that adds nodes to a node list by picking them in the viewports. Its right click opens the list's menu.
class PickModeButton {
public:
    /// What a left click does while nodes are selected.
    enum class Mode { ALWAYS_PICK = 0, ADD_SELECTION = 1 };

    PickModeButton() = default;
    PickModeButton(const PickModeButton&) = delete;
    PickModeButton& operator=(const PickModeButton&) = delete;
    ~PickModeButton();

    void init(HWND dialog, int buttonId, IParamBlock2* block, ParamID nodesId, Mode mode,
              ArrayView<const ParamID> parallelIds = {});

    void onButton(bool rightClick);
    void cancelPickMode();
    /// Disabling also ends the pick mode.
    void setEnabled(bool enabled);

private:
    class SelectPickMode final : public PickModeCallback, public PickNodeCallback {
    public:
        explicit SelectPickMode(PickModeButton& owner) : owner(owner) {}

        BOOL Filter(INode* node) override;
        BOOL Pick(IObjParam* ip, ViewExp* view) override;
        BOOL RightClick(IObjParam*, ViewExp*) override { return TRUE; }
        void EnterMode(IObjParam*) override;
        void ExitMode(IObjParam*) override;
        PickNodeCallback* GetFilter() override { return this; }

    private:
        PickModeButton& owner;
    };

    void showMenu();
    void addNodes(ArrayView<INode* const> nodes);

    NodeTable table;
    ControlPtr<ICustButton> button;
    Mode mode = Mode::ALWAYS_PICK;
    SelectPickMode pickMode{*this};
};

} // namespace Tamrix::Utils
