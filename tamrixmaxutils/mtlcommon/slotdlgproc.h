#pragma once

#include "tamrixmaxshared/ui/controls.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/mtlcommon/slottable.h"

#include <list>

class MtlBase;

namespace Tamrix {

/// Serves one rollout of a material with a slot table. It runs the small buttons beside the values: they tell whether
/// their slot has a map and whether that is on, take part in drag and drop, and open the map when clicked.
class SlotDlgProc : public DlgProcBase {
public:
    explicit SlotDlgProc(SlotTable slots);
    ~SlotDlgProc() override;

    /// Tells the procedures of all rollouts of a block where to report clicks.
    static void setEditor(const ParamBlockDesc2& desc, HWND editor);
    /// In the rollouts that show this very block, if any do.
    static void updateButtons(IParamBlock2& block);

    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // A class that overrides these calls them too.
    void onInitDialog(TimeValue t, IParamBlock2* block, HWND dialog) override;
    void onDestroy(TimeValue t, IParamBlock2* block, HWND dialog) override;
    void onCommand(TimeValue t, IParamBlock2* block, HWND dialog, WPARAM wParam, LPARAM lParam) override;
    void onPaint(TimeValue t, IParamBlock2* block, HWND dialog) override;

    // For the hooks. Whatever lies in another rollout is left alone.

    IParamMap2& getParamMap() const { return *paramMap; }
    void enableParams(ArrayView<const ParamID> ids, bool enabled) const;
    void enableSmallButton(const MapSlot& slot, bool enabled) const;
    /// Both the small button, and the switch, the amount and the map button in the list of maps.
    void enableSlots(ArrayView<const MapSlot> toEnable, bool enabled) const;

private:
    class SmallButton;

    /// The editor may put another material into an open rollout, so it is never remembered.
    MtlBase& getShownMaterial() const;
    void updateButtons() const;

    const SlotTable slots;
    HWND editor = nullptr;
    /// Null while the rollout is closed.
    IParamMap2* paramMap = nullptr;
    /// The host keeps their addresses.
    std::list<SmallButton> buttons;
};

// For the templates of the rollouts.

/// The slot's small button.
DialogItem mapButton(const MapSlot& slot);
/// The list of maps under its headings: for each slot its switch, its amount and its map button.
DialogItems mapList(ArrayView<const MapSlot> slots);

} // namespace Tamrix
