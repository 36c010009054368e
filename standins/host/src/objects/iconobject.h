#pragma once

#include "standins/host/src/viewport/nodedisplay.h"

#include <host/node.h>

namespace HostStandin {

/// An object that viewports show as a small wire cube, except in the view through its own node.
template <class Base>
class IconObject : public Base {
public:
    using Base::Base;

    void GetLocalBoundBox(TimeValue, INode*, ViewExp*, Box3& box) override { box = ICON; }

    int Display(const TimeValue t, INode* node, ViewExp* view, int) override {
        if (view->GetViewCamera() != node) {
            view->getGW()->setTransform(node->GetObjectTM(t));
            view->getGW()->setColor(LINE_COLOR, lineColorOf(*node));
            drawWireBox(*view->getGW(), ICON);
        }
        return 0;
    }

    int HitTest(const TimeValue t, INode* node, const int type, const int crossing, int, IPoint2* point,
                ViewExp* view) override {
        return hitsDisplay(*this, t, *node, type, crossing, point, *view);
    }

private:
    static constexpr Box3 ICON{{-2.f, -2.f, -2.f}, {2.f, 2.f, 2.f}};
};

} // namespace HostStandin
