// A click places a proxy and a drag sets the size of its icon.

#include "tamrixmaxutils/proxy/proxy.h"

#include <host/interface.h>
#include <host/viewport.h>

namespace Tamrix {

namespace {

/// The icon's size while the first point is held.
constexpr float FIRST_POINT_SIZE = 0.001f;
constexpr float SMALLEST_SIZE = 0.0001f;

class ProxyCreateCallback final : public CreateMouseCallBack {
public:
    void setProxy(Proxy* const newProxy) { proxy = newProxy; }

    int proc(ViewExp* const view, const int message, const int point, int /*flags*/, IPoint2 mouse,
             Matrix3& tm) override {
        if (message == MOUSE_ABORT) {
            return CREATE_ABORT;
        }
        if (message == MOUSE_FREEMOVE) {
            view->SnapPreview(mouse, mouse, nullptr, SNAP_IN_PLANE);
        }
        if (message != MOUSE_POINT && message != MOUSE_MOVE) {
            return CREATE_CONTINUE;
        }
        const Point3 position = view->SnapPoint(mouse, mouse, nullptr, SNAP_IN_PLANE);
        IParamBlock2& block = *proxy->GetParamBlock(0);
        if (point == 0) {
            tm.SetTrans(position);
            first = position;
            block.SetValue(ProxyParam::VIEWPORT_ICON_SIZE, 0, FIRST_POINT_SIZE);
            return CREATE_CONTINUE;
        }
        const float size = Length(position - first);
        tm = TransMatrix(first);
        block.SetValue(ProxyParam::VIEWPORT_ICON_SIZE, 0, std::max(size, SMALLEST_SIZE));
        if (message != MOUSE_POINT) {
            return CREATE_CONTINUE;
        }
        if (size > 0.f) {
            proxy->endCreation();
            return CREATE_STOP;
        }
        return CREATE_ABORT;
    }

private:
    Proxy* proxy = nullptr;
    Point3 first;
};

} // namespace

CreateMouseCallBack* Proxy::GetCreateMouseCallBack() {
    static ProxyCreateCallback callback;
    callback.setProxy(this);
    return &callback;
}

} // namespace Tamrix
