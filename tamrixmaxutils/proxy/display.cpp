#include "tamrixmaxutils/proxy/proxy.h"
#include "tamrixmaxutils/viewport/drawing.h"
#include "tamrixmaxutils/viewport/nodecolors.h"
#include "tamrixmaxutils/viewport/picking.h"
#include "tamrixmaxutils/viewport/renderitems.h"

#include <host/graphicswindow.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/renderdevice.h>
#include <host/renderitems.h>
#include <host/viewport.h>

#include <array>

namespace Tamrix {

using namespace MaxSDK::Graphics;

namespace {

/// Hit testing that stops at the first hit asks for it with this flag.
constexpr int HIT_ABORT_ON_HIT = 8;
/// The diagonals of the icon end short of its corners.
constexpr float DIAGONAL_REACH = 0.8f;

struct IconStrip {
    std::vector<Point3> points;
    bool closed = false;
};

/// The flat icon that stands for a proxy without a file: a square with its two diagonals.
std::array<IconStrip, 3> makeIcon(const float s) {
    const float d = DIAGONAL_REACH * s;
    return {{{{{-s, -s, 0.f}, {-s, s, 0.f}, {s, s, 0.f}, {s, -s, 0.f}}, true},
             {{{d, d, 0.f}, {-d, -d, 0.f}}, false},
             {{{d, -d, 0.f}, {-d, d, 0.f}}, false}}};
}

/// The share of the cached points that the preview shows, never more than there are.
std::size_t shownPointCount(Proxy& proxy) {
    const double share = proxy.GetParamBlock(0)->GetFloat(ProxyParam::POINTCLOUD_DENSITY, 0);
    const double count = double(proxy.getCachedPoints().size()) * share;
    return std::size_t(std::clamp(count, 0.0, double(proxy.getCachedPoints().size())));
}

/// The preview's points in world space, rebuilt at every draw.
class PointCloudItem final : public Utilities::MarkerRenderItem {
public:
    explicit PointCloudItem(Proxy& proxy) : proxy(proxy) {}

    void Realize(DrawContext& context) override {
        ClearMarkers();
        INode* const node = context.GetCurrentNode();
        if (!node) {
            return;
        }
        const std::size_t count = shownPointCount(proxy);
        const Matrix3 tm = node->GetObjectTM(GetCOREInterface()->GetTime());
        std::vector<Point3> points(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Pos& point = proxy.getCachedPoints()[std::int64_t(i)];
            points[i] = Point3(point.x, point.y, point.z) * tm;
        }
        AddMarkers(points, Utils::getNodeDisplayColor(node), DOT2_MRKR);
    }

private:
    Proxy& proxy;
};

} // namespace

int Proxy::draw(const TimeValue t, INode* const node, GraphicsWindow& gw, const int flags, HitRegion* const region) {
    const bool hitTesting = region != nullptr;
    gw.setTransform(node->GetObjectTM(t));
    if (!isLoaded()) {
        for (const IconStrip& strip :
             makeIcon(pblock->GetFloat(ProxyParam::VIEWPORT_ICON_SIZE, GetCOREInterface()->GetTime()))) {
            gw.polyline(int(strip.points.size()), strip.points.data(), nullptr, strip.closed, nullptr);
        }
        return hitTesting ? gw.checkHitCode() : 0;
    }
    const auto drawMesh = [&](const Mesh& mesh) {
        if (hitTesting) {
            return int(mesh.select(&gw, gw.getMaterial(), region, (flags & HIT_ABORT_ON_HIT) != 0));
        }
        if (!Utils::isRetainedModeEnabled()) {
            mesh.render(&gw, gw.getMaterial(), nullptr, COMP_ALL, 1);
        }
        return 0;
    };
    switch (pblock->GetInt(ProxyParam::PREVIZ_TYPE, t)) {
    case ProxyPreviz::SOLID_BOX:
        return drawMesh(boxMesh);
    case ProxyPreviz::WIRE_BOX:
        if (!cachedBox.IsEmpty()) {
            Utils::drawBoxWire(&gw, cachedBox);
        }
        break;
    case ProxyPreviz::POINT_CLOUD: {
        gw.startMarkers();
        const std::size_t count = shownPointCount(*this);
        for (std::size_t i = 0; i < count; ++i) {
            const Pos& point = cachedPoints[std::int64_t(i)];
            const Point3 position(point.x, point.y, point.z);
            gw.marker(&position, DOT_MRKR);
        }
        gw.endMarkers();
        break;
    }
    case ProxyPreviz::FULL_MESH:
        return drawMesh(cachedMesh);
    default:
        TAMRIX_STOP();
    }
    return hitTesting ? gw.checkHitCode() : 0;
}

int Proxy::Display(const TimeValue t, INode* const node, ViewExp* const view, const int flags) {
    updateCache(t);
    creating = false;
    GraphicsWindow& gw = *view->getGW();
    gw.setColor(LINE_COLOR, Utils::getLegacyNodeColor(node));
    draw(t, node, gw, flags, nullptr);
    return 0;
}

int Proxy::HitTest(const TimeValue t, INode* const node, const int type, const int crossing, const int flags,
                   IPoint2* const point, ViewExp* const view) {
    updateCache(t);
    GraphicsWindow& gw = *view->getGW();
    PickingGuard picking(gw, type, crossing, point);
    return draw(t, node, gw, flags, picking.getRegion());
}

bool Proxy::UpdatePerNodeItems(const UpdateDisplayContext& display, UpdateNodeContext& nodeContext,
                               IRenderItemContainer& items) {
    items.ClearAllRenderItems();
    INode* const node = nodeContext.GetRenderNode().GetMaxNode();
    if (!isLoaded()) {
        auto lines = std::make_shared<LinesRenderItem>();
        lines->setColorFunction([](INode*, TimeValue) { return Color(GetUIColor(COLOR_SELECTION)); });
        for (const IconStrip& strip :
             makeIcon(pblock->GetFloat(ProxyParam::VIEWPORT_ICON_SIZE, GetCOREInterface()->GetTime()))) {
            lines->AddLineStrip(strip.points, Color(GetUIColor(COLOR_SELECTION)), strip.closed, false);
        }
        Utils::addRenderItem(items, std::move(lines));
        return true;
    }
    const TimeValue t = display.GetDisplayTime();
    updateCache(t);
    switch (pblock->GetInt(ProxyParam::PREVIZ_TYPE, t)) {
    case ProxyPreviz::SOLID_BOX:
        if (boxMesh.getNumFaces() > 0) {
            Utils::addRenderItem(items,
                                 std::make_shared<MeshRenderItem>(boxMesh, AColor(Utils::getNodeDisplayColor(node))),
                                 RenderItemVisible_Shaded);
        }
        break;
    case ProxyPreviz::WIRE_BOX: {
        auto edges = std::make_shared<MeshEdgeItem>(&boxMesh);
        edges->setColorFunction([](INode* const shown, TimeValue) { return Utils::getNodeDisplayColor(shown); });
        Utils::addRenderItem(items, std::move(edges));
        break;
    }
    case ProxyPreviz::POINT_CLOUD:
        Utils::addRenderItem(items, std::make_shared<PointCloudItem>(*this));
        break;
    case ProxyPreviz::FULL_MESH:
        if (cachedMesh.getNumFaces() > 0) {
            Utils::addRenderItem(items,
                                 std::make_shared<MeshRenderItem>(cachedMesh, AColor(Utils::getNodeDisplayColor(node))),
                                 RenderItemVisible_Shaded);
        }
        break;
    default:
        TAMRIX_STOP();
    }
    return true;
}

} // namespace Tamrix
