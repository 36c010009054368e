#include "tests/support/host/scenetest.h"
#include "tests/support/host/viewportmodes.h"
#include "tests/tamrixmaxutils/proxy/proxytest.h"

#include <host/classdesc.h>
#include <host/interface.h>
#include <host/renderitems.h>
#include <host/viewport.h>
#include <host/viewportdriver.h>

using namespace Tamrix;
using namespace HostStandin;

namespace Testing {
namespace {

using enum DrawnShape::Kind;
using Param = ProxyParam;

/// Runs with render items and without, looking down on a proxy of a square 20 units wide.
class ProxyViewport : public BothViewportModes<ProxyTest> {
protected:
    ProxyViewport() { script("viewport.setCamera (Freecamera pos:[0,0,100] fov:40)"); }

    ViewExp& view() const { return ip->GetActiveViewExp(); }
    Drawing draw() const { return drawViewport(view()).of(&node(u"Prox")); }
    bool isHitAt(const Point3& point) const { return ip->PickNode(&view(), pixelOf(view(), point)) == &node(u"Prox"); }
};

INSTANTIATE_TEST_SUITE_P(Retained, ProxyViewport, testing::Bool());

TEST_P(ProxyViewport, EachPreviewDrawsAndCanBePicked) {
    SquareSamples samples;
    samples.scale = 10.f;
    Proxy& proxy = createProxy(writeProxyFile(samples));
    IParamBlock2& block = *proxy.GetParamBlock(0);
    const struct {
        int previz;
        DrawnShape::Kind kind;
        std::size_t count;
    } cases[] = {
        {ProxyPreviz::SOLID_BOX, TRIANGLES, 12},
        {ProxyPreviz::WIRE_BOX, LINES, 12},
        {ProxyPreviz::POINT_CLOUD, MARKERS, 500},
        {ProxyPreviz::FULL_MESH, TRIANGLES, 2},
    };
    for (const auto& [previz, kind, count] : cases) {
        SCOPED_TRACE(previz);
        block.SetValue(Param::PREVIZ_TYPE, 0, previz);
        EXPECT_EQ(draw().of(kind).primitiveCount(), count);
        // A share of the points need not reach the corners.
        const float tolerance = previz == ProxyPreviz::POINT_CLOUD ? 0.3f : 0.01f;
        EXPECT_THAT(draw().bounds(), isNear(Box3({-10.f, -10.f, 0.f}, {10.f, 10.f, 0.f}), tolerance));
        EXPECT_TRUE(isHitAt({previz == ProxyPreviz::WIRE_BOX ? 10.f : 3.f, 3.f, 0.f}));
        EXPECT_FALSE(isHitAt({30.f, 30.f, 0.f}));
    }
}

TEST_P(ProxyViewport, APointCloudShowsItsShareAndNeverMoreThanItHas) {
    SquareSamples samples;
    Proxy& proxy = createProxy(writeProxyFile(samples));
    IParamBlock2& block = *proxy.GetParamBlock(0);
    block.SetValue(Param::PREVIZ_TYPE, 0, ProxyPreviz::POINT_CLOUD);
    const std::pair<float, std::size_t> cases[] = {{0.f, 0}, {0.25f, 2500}, {1.f, 10000}, {40.f, 10000}};
    for (const auto& [share, count] : cases) {
        // Old scenes may hold a share above one.
        block.SetValue(Param::POINTCLOUD_DENSITY, 0, share);
        EXPECT_EQ(draw().of(MARKERS).primitiveCount(), count) << share;
    }
}

TEST_P(ProxyViewport, WithoutAFileTheIconTakesTheSizeOfTheDrag) {
    {
        MouseCreation creation(view(), GEOMOBJECT_CLASS_ID, PROXY_CLASS_ID);
        creation.point(pixelOf(view(), {0.f, 0.f, 0.f}));
        creation.move(pixelOf(view(), {25.f, 0.f, 0.f}));
        creation.point(pixelOf(view(), {25.f, 0.f, 0.f}));
        EXPECT_TRUE(creation.isFinished());
    }
    INode& created = *ip->GetRootNode()->GetChildNode(ip->GetRootNode()->NumberOfChildren() - 1);
    const Drawing drawn = drawViewport(view()).of(&created);
    EXPECT_EQ(drawn.of(LINES).primitiveCount(), 6u);
    EXPECT_THAT(drawn.bounds(), isNear(Box3({-25.f, -25.f, 0.f}, {25.f, 25.f, 0.f}), 0.3f));
    EXPECT_FALSE(proxyOf(created).isCreating());

    const int before = ip->GetRootNode()->NumberOfChildren();
    {
        MouseCreation click(view(), GEOMOBJECT_CLASS_ID, PROXY_CLASS_ID);
        click.point(pixelOf(view(), {5.f, 5.f, 0.f}));
        click.point(pixelOf(view(), {5.f, 5.f, 0.f}));
    }
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), before) << "a click without a drag makes nothing";
}

} // namespace
} // namespace Testing
