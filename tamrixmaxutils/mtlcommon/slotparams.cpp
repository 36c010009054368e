#include "tamrixmaxutils/mtlcommon/slotparams.h"

#include "tamrixmaxutils/mtlcommon/slotdlgproc.h"

#include <host/paramblock.h>

namespace Tamrix {

namespace {

class MapsPBAccessor final : public PBAccessor {
public:
    static MapsPBAccessor* getInstance() {
        static MapsPBAccessor instance;
        return &instance;
    }

    void Set(PB2Value&, ReferenceMaker* const owner, ParamID, int, TimeValue) override {
        if (IParamBlock2* const block = owner->GetParamBlock(0)) {
            SlotDlgProc::updateButtons(*block);
        }
    }
};

} // namespace

ParamRow slotMapParam(const MapSlot& slot, MSTR name) {
    return texmapParam(slot.texmap, std::move(name))
        .subObject(slot.index)
        .accessor(MapsPBAccessor::getInstance())
        .texmapButton(MAPS_ROLLOUT);
}

ParamRow slotSwitchParam(const MapSlot& slot, MSTR name, MSTR caption) {
    return boolParam(slot.on, std::move(name), true)
        .animatable()
        .accessor(MapsPBAccessor::getInstance())
        .checkBox(MAPS_ROLLOUT)
        .caption(std::move(caption));
}

ParamRow slotAmountParam(const MapSlot& slot, MSTR name) {
    return floatParam(slot.amount, std::move(name), 1.f)
        .animatable()
        .dimension(ParamDimension::PERCENT)
        .range(0, 100)
        .spinner(MAPS_ROLLOUT);
}

ParamRow bumpAmountParam(const MapSlot& slot, MSTR name) {
    return floatParam(slot.amount, std::move(name), 1.f).animatable().range(-99, 99).spinner(MAPS_ROLLOUT);
}

} // namespace Tamrix
