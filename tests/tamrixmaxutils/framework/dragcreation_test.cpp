// Objects that a click places and a drag sizes, through the callback they share.

#include "tamrixmaxshared/contract/proxy.h"
#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmaxshared/contract/volumegrid.h"
#include "tamrixmaxshared/contract/vrwarp.h"
#include "tests/tamrixmaxutils/framework/frameworktest.h"

#include <host/node.h>
#include <host/object.h>
#include <host/paramblock.h>
#include <host/viewportdriver.h>

namespace Testing {
namespace {

using namespace Tamrix;
using HostStandin::MouseCreation;
using HostStandin::pixelOf;

/// Looking down on the ground from close by, so that a pixel is small.
class DragCreation : public FrameworkTest {
protected:
    DragCreation() {
        view().GetAffineTM(before);
        view().SetAffineTM(TransMatrix({0.f, 0.f, -50.f}));
    }
    ~DragCreation() override { view().SetAffineTM(before); }

    ViewExp& view() const { return ip->GetActiveViewExp(); }
    int nodeCount() const { return ip->GetRootNode()->NumberOfChildren(); }

private:
    Matrix3 before;
};

TEST_F(DragCreation, TheDragSizesTheIconAndAClickAloneMakesAnObjectOnlyWhereTheClassAllowsIt) {
    struct Case {
        const char* name;
        SClass_ID superClass;
        Class_ID classId;
        ParamID iconSize;
        bool clickAloneCreates;
    };
    const Case cases[] = {
        {"proxy", GEOMOBJECT_CLASS_ID, PROXY_CLASS_ID, ProxyParam::VIEWPORT_ICON_SIZE, false},
        {"volume grid", GEOMOBJECT_CLASS_ID, VOLUME_GRID_CLASS_ID, VolumeGridParam::VIEWPORT_ICON_SIZE, false},
        {"scatter", GEOMOBJECT_CLASS_ID, TAMRIX_SCATTER_CLASS_ID, ScatterParam::ICON_SIZE, false},
        {"VR warp", HELPER_CLASS_ID, VR_WARP_CLASS_ID, VrWarpParam::VIEWPORT_SIZE, true},
    };
    for (const Case& c : cases) {
        {
            MouseCreation drag(view(), c.superClass, c.classId);
            drag.point(pixelOf(view(), {0.f, 0.f, 0.f}));
            drag.move(pixelOf(view(), {4.f, 0.f, 0.f}));
            drag.point(pixelOf(view(), {4.f, 0.f, 0.f}));
            ASSERT_TRUE(drag.isFinished()) << c.name;
            INode* const created = drag.node();
            ASSERT_NE(created, nullptr) << c.name;
            EXPECT_NEAR(created->GetObjectRef()->GetParamBlock(0)->GetFloat(c.iconSize, 0), 4.f, 0.1f) << c.name;
            // The icon has the size; the node stays unscaled where the click was.
            EXPECT_TRUE(created->GetNodeTM(0).GetRow(0) == Point3(1.f, 0.f, 0.f)) << c.name;
            EXPECT_LT(Length(created->GetNodeTM(0).GetTrans()), 0.1f) << c.name;
        }
        const int before = nodeCount();
        {
            MouseCreation click(view(), c.superClass, c.classId);
            click.point(pixelOf(view(), {5.f, 5.f, 0.f}));
            click.point(pixelOf(view(), {5.f, 5.f, 0.f}));
            EXPECT_TRUE(click.isFinished()) << c.name;
        }
        EXPECT_EQ(nodeCount(), before + (c.clickAloneCreates ? 1 : 0)) << c.name;
    }
}

} // namespace
} // namespace Testing
