#include "tamrixmaxutils/framework/postload.h"

#include <host/saveload.h>

#include <memory>

namespace Tamrix {

namespace {

class ConversionCallback final : public PostLoadCallback {
public:
    ConversionCallback(Animatable& owner, const BlockConversion convert) : owner(owner), convert(convert) {}

    void proc(ILoad*) override {
        // The host runs a callback once, and never deletes it.
        const std::unique_ptr<ConversionCallback> self(this);
        IParamBlock2* const block = owner.GetParamBlock(0);
        if (BaseInterface* const info = block ? block->GetInterface(IPARAMBLOCK2POSTLOADINFO_ID) : nullptr) {
            convert(*block, static_cast<IParamBlock2PostLoadInfo*>(info)->GetVersion());
        }
    }

private:
    Animatable& owner;
    const BlockConversion convert;
};

} // namespace

void convertAfterLoad(ILoad& load, Animatable& owner, const BlockConversion convert) {
    load.RegisterPostLoadCallback(new ConversionCallback(owner, convert));
}

} // namespace Tamrix
