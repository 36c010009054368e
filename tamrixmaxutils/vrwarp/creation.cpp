// The drag sets the size of the helper's icon.

#include "tamrixmaxutils/framework/radiuscreation.h"
#include "tamrixmaxutils/vrwarp/vrwarp.h"

namespace Tamrix {

namespace {

class WarpMouseCallBack final : public RadiusCreateCallback {
public:
    void setWarp(VrWarpObject* const newWarp) { warp = newWarp; }

private:
    void applyRadius(const float radius, Matrix3&) override {
        warp->GetParamBlock(0)->SetValue(VrWarpParam::VIEWPORT_SIZE, 0, radius);
    }

    VrWarpObject* warp = nullptr;
};

} // namespace

CreateMouseCallBack* VrWarpObject::GetCreateMouseCallBack() {
    static WarpMouseCallBack callback;
    callback.setWarp(this);
    return &callback;
}

} // namespace Tamrix
