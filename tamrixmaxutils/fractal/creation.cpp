// The size of the volume is the node's scale, since the volume always fills the cube from -1 to 1 of its object space.

#include "tamrixmaxutils/fractal/fractalobject.h"
#include "tamrixmaxutils/framework/radiuscreation.h"

namespace Tamrix {

namespace {

class FractalCreateCallback final : public RadiusCreateCallback {
    void applyRadius(const float radius, Matrix3& tm) override {
        tm = ScaleMatrix(Point3(radius, radius, radius)) * tm;
    }
};

} // namespace

CreateMouseCallBack* FractalObject::GetCreateMouseCallBack() {
    static FractalCreateCallback callback;
    return &callback;
}

} // namespace Tamrix
