#include "tamrixmaxutils/framework/postload.h"

#include <host/saveload.h>

#include <memory>

namespace Tamrix {

namespace {

class StepCallback final : public PostLoadCallback {
public:
    explicit StepCallback(Function<void()> step) : step(std::move(step)) {}

    void proc(ILoad*) override {
        // The host runs a callback once, and never deletes it.
        const std::unique_ptr<StepCallback> self(this);
        step();
    }

private:
    const Function<void()> step;
};

} // namespace

void runAfterLoad(ILoad& load, Function<void()> step) {
    load.RegisterPostLoadCallback(new StepCallback(std::move(step)));
}

void convertAfterLoad(ILoad& load, Animatable& owner, const BlockConversion convert) {
    runAfterLoad(load, [&owner, convert] {
        IParamBlock2* const block = owner.GetParamBlock(0);
        if (BaseInterface* const info = block ? block->GetInterface(IPARAMBLOCK2POSTLOADINFO_ID) : nullptr) {
            convert(*block, static_cast<IParamBlock2PostLoadInfo*>(info)->GetVersion());
        }
    });
}

} // namespace Tamrix
