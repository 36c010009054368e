#pragma once

#include "tamrixlib/containers/array.h"
#include "tamrixlib/containers/string.h"
#include "tamrixmaxutils/framework/filterholder.h"
#include "tamrixmaxutils/framework/plugintemplate.h"
#include "tamrixmaxutils/framework/texhandleptr.h"

#include <host/material.h>

namespace Tamrix {

/// One slot for a map, and the parameters behind it.
struct TexmapSlot {
    static constexpr ParamID NO_SWITCH = 0;

    String label;
    ParamID texmapParamId = 0;
    ParamID onParamId = NO_SWITCH;
};

/// The traits of a material or a map. A class with slots hides getSubTexmapSlots.
template <class TClass, class TBase>
struct MtlBaseTraits : PluginTraits<TClass, TBase> {
    static Array<TexmapSlot> getSubTexmapSlots() { return {}; }
};

/// The traits of a material.
template <class TClass>
using MaterialTraits = MtlBaseTraits<TClass, ::Mtl>;

/// What materials and maps share: slots for maps, an update that runs once per change, and the viewport texture.
template <class TTraits>
class MtlBaseTemplate : public PluginTemplate<TTraits> {
public:
    using PluginTemplate<TTraits>::PluginTemplate;

    int NumSubTexmaps() override { return subTexmapSlots().size(); }
    Texmap* GetSubTexmap(const int i) override { return this->pblock->GetTexmap(subTexmapSlots()[i].texmapParamId); }
    void SetSubTexmap(const int i, Texmap* const map) override {
        this->pblock->SetValue(subTexmapSlots()[i].texmapParamId, 0, map);
        this->pblock->GetDesc()->InvalidateUI();
    }
    int SubTexmapOn(const int i) override {
        const ParamID onParamId = subTexmapSlots()[i].onParamId;
        return onParamId == TexmapSlot::NO_SWITCH || this->pblock->GetInt(onParamId) != 0;
    }
    MSTR GetSubTexmapSlotName(const int i) override { return subTexmapSlots()[i].label.cStr(); }

    void Update(const TimeValue t, Interval& valid) override {
        const bool isStale = !validity.InInterval(t);
        if (isStale) {
            runUpdate(t);
        }
        valid &= validity;
        if (isStale) {
            this->NotifyDependents(FOREVER, PART_TEXMAP, REFMSG_DISPLAY_MATERIAL_CHANGE);
        }
    }

    Interval Validity(const TimeValue t) override {
        Interval valid = FOREVER;
        Update(t, valid);
        return valid;
    }

    void Reset() override {
        PluginTemplate<TTraits>::Reset();
        invalidate();
        resetImpl();
    }

    RefResult NotifyRefChanged(const Interval& changeInt, const RefTargetHandle target, PartID& partId,
                               const RefMessage message, const BOOL propagate) override {
        if (message == REFMSG_CHANGE && partId != 0) {
            invalidate();
        }
        notifyRefChangedImpl(changeInt, target, partId, message, propagate);
        return REF_SUCCEED;
    }

    DWORD_PTR GetActiveTexHandle(const TimeValue t, TexHandleMaker& maker) override {
        if (!texHandle || !texHandleValidity.InInterval(t)) {
            texHandle.reset();
            texHandle.reset(maker.MakeHandle(GetVPDisplayDIB(t, maker, texHandleValidity, FALSE, 0, 0)));
        }
        return texHandle ? texHandle->GetHandle() : 0;
    }

    void ActivateTexDisplay(const BOOL on) override {
        if (!on) {
            texHandle.reset();
        }
    }

    // Over a map these three are the host's own operations.
    virtual bool IsOutputMeaningful(ShadeContext&) { return true; }
    virtual bool IsLocalOutputMeaningful(ShadeContext&) { return true; }
    virtual BITMAPINFO* GetVPDisplayDIB(TimeValue, TexHandleMaker&, Interval& valid, BOOL /*mono*/ = FALSE,
                                        int /*forceWidth*/ = 0, int /*forceHeight*/ = 0) {
        valid = FOREVER;
        return nullptr;
    }

    SvGraphNodeReference SvTraverseAnimGraph(IGraphObjectManager*, Animatable*, int, DWORD) override {
        return {nullptr, SVT_SKIP};
    }

    using PluginTemplate<TTraits>::GetInterface;
    BaseInterface* GetInterface(const Interface_ID id) override {
        if (id == ISUBMTLMAP_BROWSERFILTER_INTERFACE) {
            return &FilterHolder::getInstance();
        }
        return ReferenceTarget::GetInterface(id);
    }

protected:
    /// Follows the reset of the parameters.
    virtual void resetImpl() {}
    /// Reads at `t` all that evaluation needs, and updates the maps that it uses. `valid` arrives narrowed by the
    /// block.
    virtual void updateImpl(TimeValue /*t*/, Interval& /*valid*/) {}
    /// Hears every message, after a change has invalidated the update.
    virtual void notifyRefChangedImpl(const Interval& /*changeInt*/, RefTargetHandle /*target*/, PartID& /*partId*/,
                                      RefMessage, BOOL /*propagate*/) {}

    /// Has the next Update and the next viewport texture made afresh.
    void invalidate() {
        validity = NEVER;
        texHandleValidity = NEVER;
    }

    /// For updateImpl: updates the map of every slot, switched on or not.
    void updateSubTexmaps(const TimeValue t, Interval& valid) {
        for (int i = 0; i < NumSubTexmaps(); ++i) {
            if (Texmap* const map = GetSubTexmap(i)) {
                map->Update(t, valid);
            }
        }
    }

    /// The map in slot `i`; null when there is none or the slot is switched off.
    Texmap* getEnabledSubTexmap(const int i) { return SubTexmapOn(i) ? GetSubTexmap(i) : nullptr; }

private:
    static const Array<TexmapSlot>& subTexmapSlots() {
        static const Array<TexmapSlot> slots = TTraits::getSubTexmapSlots();
        return slots;
    }

    void runUpdate(const TimeValue t) {
        validity = this->blockValidity(t);
        try {
            updateImpl(t, validity);
        } catch (...) {
            validity = NEVER;
            throw;
        }
        // Even a class that leaves the interval empty is updated only once for one time.
        validity += t;
    }

    Interval validity = NEVER;
    Interval texHandleValidity = NEVER;
    TexHandlePtr texHandle;
};

} // namespace Tamrix
