#pragma once

#include "tamrixmaxutils/mtlcommon/materialtemplate.h"
#include "tamrixmaxutils/mtlcommon/slotdlgproc.h"

#include <algorithm>

namespace Tamrix {

/// A material whose sub-maps are the rows of `TTraits::SLOTS`. Its rollouts have SlotDlgProcs, and its block the rows
/// of slotparams.h.
template <class TTraits>
class SlotTableMtlTemplate : public DisplayMtlTemplate<TTraits> {
public:
    using DisplayMtlTemplate<TTraits>::DisplayMtlTemplate;

    int NumSubTexmaps() override { return static_cast<int>(TTraits::SLOTS.size()); }
    Texmap* GetSubTexmap(const int i) override { return this->pblock->GetTexmap(getRow(i).slot.texmap); }
    void SetSubTexmap(const int i, Texmap* const map) override {
        if (const ParamID id = getRow(i).slot.texmap; id != MapSlot::NONE) {
            this->pblock->SetValue(id, 0, map);
            this->pblock->GetDesc()->InvalidateUI();
        }
    }
    int SubTexmapOn(const int i) override { return GetSubTexmap(i) && this->pblock->GetInt(getRow(i).slot.on); }
    MSTR GetSubTexmapSlotName(const int i) override { return getRow(i).label; }

    ParamDlg* CreateParamDlg(const HWND editor, IMtlParams* const params) override {
        SlotDlgProc::setEditor(*this->pblock->GetDesc(), editor);
        return DisplayMtlTemplate<TTraits>::CreateParamDlg(editor, params);
    }

protected:
    void updateImpl(const TimeValue t, Interval& valid) override { this->updateSubTexmaps(t, valid); }

    /// For onBlockChanged: whether the change was to the map of a slot that is switched on, in whichever slot the block
    /// met that map. Two empty slots count as having the same.
    bool hasMapChanged(const MapSlot& slot) const {
        const IParamBlock2& block = *this->pblock;
        const ParamID changed = block.LastNotifyParamID();
        const auto isChanged = [&](const MtlSlotInfo& row) { return row.slot.texmap == changed; };
        return block.GetInt(slot.on, this->now()) && std::ranges::any_of(TTraits::SLOTS, isChanged) &&
               block.GetTexmap(changed) == block.GetTexmap(slot.texmap);
    }

private:
    static MtlSlotInfo getRow(const int i) {
        return i >= 0 && i < TTraits::SLOTS.size() ? TTraits::SLOTS[i] : MtlSlotInfo();
    }
};

} // namespace Tamrix
