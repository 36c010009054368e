#include "tamrixmaxutils/fractal/fractalobject.h"
#include "tests/support/common/folders.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include "tamrixlib/common/exception.h"

#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>
#include <host/renderitems.h>
#include <host/viewport.h>
#include <host/viewportdriver.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace Tamrix;
using namespace HostStandin;
using MaxSDK::Graphics::GetIDisplayManager;

namespace Testing {
namespace {

using Param = FractalParam;
using enum DrawnShape::Kind;

class Fractal : public RenderTest {
protected:
    FractalObject& make(const std::string& name, const std::string& parameters = {}) {
        script("TFractal name:\"" + name + "\" " + parameters);
        return fractalOf(name);
    }
    FractalObject& fractalOf(const std::string& name) const {
        return dynamic_cast<FractalObject&>(*node(String::fromUtf8(name).cStr()).GetObjectRef());
    }
    static IParamBlock2& blockOf(FractalObject& fractal) { return *fractal.GetParamBlock(0); }

    ViewExp& view() const { return ip->GetActiveViewExp(); }
    Drawing draw(const std::string& name) const {
        return drawViewport(view()).of(&node(String::fromUtf8(name).cStr()));
    }
    /// A perspective viewport that looks at the origin from the front.
    void lookFromFront() const {
        ViewExp& v = view();
        v.SetViewUser(TRUE);
        v.SetFOV(PI / 4.f);
        // From the world to the view: the view looks down its -Z, which is the world's +Y.
        Matrix3 tm(Point3(1.f, 0.f, 0.f), Point3(0.f, 0.f, -1.f), Point3(0.f, 1.f, 0.f), Point3(0.f, 0.f, -6.f));
        v.SetAffineTM(tm);
    }
};

// The engine reads the record by its bytes: every number at its own offset, whatever the compiler would choose.
TEST_F(Fractal, TheRecordKeepsEachNumberAtItsOffset) {
    FractalObject& fractal = make("F", "fractalType:1 iterationSteps:12 mandelbulbFormulaPower:3 boxS:3 boxR:0.25 "
                                       "boxF:1.5 raymarchingSteps:500 cdgEpsilon:0.5 precisionSteps:4 "
                                       "valueAdaptivity:8");
    VolumeFractalData record;
    fractal.getFractalData(record, 0);
    ASSERT_EQ(sizeof(record), 72u);
    const auto* const bytes = reinterpret_cast<const unsigned char*>(&record);
    const auto at = [bytes]<class T>(const std::size_t offset, T) {
        T value;
        std::memcpy(&value, bytes + offset, sizeof(value));
        return value;
    };
    EXPECT_EQ(at(8, std::int64_t()), -1) << "the common part of a primitive";
    for (const auto& [offset, value] : {std::pair{24, 1}, {28, 12}, {32, 3}, {56, 500}, {64, 4}}) {
        EXPECT_EQ(at(std::size_t(offset), std::int32_t()), value) << "at " << offset;
    }
    for (const auto& [offset, value] : {std::pair{36, 0.25f}, {40, 3.f}, {44, 1.5f}, {60, 0.5f}, {68, 8.f}}) {
        EXPECT_EQ(at(std::size_t(offset), float()), value) << "at " << offset;
    }
    EXPECT_EQ(at(48, static_cast<const void*>(nullptr)), nullptr) << "no density map";
}

TEST_F(Fractal, TheRecordFollowsTheBlockAndItsTextureMap) {
    FractalObject& fractal = make("F");
    VolumeFractalData record;
    fractal.getFractalData(record, 0);
    EXPECT_EQ(record.fractalType, VolumeFractalData::MANDELBULB);
    EXPECT_EQ(record.iterationSteps, 10);
    EXPECT_EQ(record.mandelbulbFormulaPower, 8);
    EXPECT_EQ(record.boxR, 0.5f);
    EXPECT_EQ(record.boxS, 2.f);
    EXPECT_EQ(record.boxF, 1.f);
    EXPECT_EQ(record.densityMap, nullptr);
    EXPECT_EQ(record.raymarchingSteps, 400);
    EXPECT_EQ(record.cdgEpsilon, 0.25f);
    // The block's default, not the record's own.
    EXPECT_EQ(record.precisionSteps, 1);
    EXPECT_EQ(record.valueAdaptivity, 10.f);

    script(R"(f = getNodeByName "F"; f.boxS = 3; f.boxR = 0.25; f.texmap = TamrixColor())");
    fractal.getFractalData(record, 0);
    EXPECT_EQ(record.boxS, 3.f);
    EXPECT_EQ(record.boxR, 0.25f);
    // Whatever the type: the engine decides what to do with the map.
    ASSERT_NE(record.densityMap, nullptr);
    EXPECT_EQ(record.densityMap->getValue(Pos(0.f)), 1.f);
    script(R"((getNodeByName "F").texmap = undefined)");
    EXPECT_EQ(fractal.getFractalData(record, 0).densityMap, nullptr);
}

TEST_F(Fractal, AnAnimatedParameterNarrowsTheValidity) {
    FractalObject& fractal = make("F");
    EXPECT_EQ(fractal.ObjectValidity(0), FOREVER);
    script(R"(animate on at time 10 (getNodeByName "F").iterationSteps = 20)");
    const Interval valid = fractal.ObjectValidity(5);
    EXPECT_EQ(valid.Start(), 5);
    EXPECT_EQ(valid.End(), 5);
}

TEST_F(Fractal, TheObjectIsTheUnitCubeScaledByItsNode) {
    FractalObject& fractal = make("F", "pos:[5,0,0] scale:[10,10,10]");
    Box3 box;
    fractal.GetWorldBoundBox(0, &node(u"F"), &view(), box);
    EXPECT_EQ(box.pmin, Point3(-5.f, -10.f, -10.f));
    EXPECT_EQ(box.pmax, Point3(15.f, 10.f, 10.f));

    int faces = 0, vertices = 0;
    EXPECT_TRUE(fractal.PolygonCount(0, faces, vertices));
    EXPECT_EQ(faces, 2048);
    EXPECT_EQ(vertices, 1026);
    blockOf(fractal).SetValue(Param::PREVIZ_TYPE, 0, FractalPreviz::FULL);
    EXPECT_FALSE(fractal.PolygonCount(0, faces, vertices));

    EXPECT_THROW(fractal.ShallowCopy(nullptr, 0), Tamrix::Exception);
    blockOf(fractal).SetValue(Param::PREVIZ_TYPE, 0, 3);
    EXPECT_THROW(fractal.PolygonCount(0, faces, vertices), Tamrix::Exception);
}

TEST_F(Fractal, MapsFindCoordinatesInChannelOneWhateverTheSwitchSays) {
    ::Object& object = make("F");
    for (const BOOL generate : {FALSE, TRUE, FALSE}) {
        object.SetGenUVW(1, generate);
        EXPECT_TRUE(object.HasUVW());
        EXPECT_TRUE(object.HasUVW(1));
        for (const int channel : {0, 2, 99}) {
            EXPECT_FALSE(object.HasUVW(channel)) << channel;
        }
    }
}

TEST_F(Fractal, TheSphereIsHitInEveryPreview) {
    FractalObject& fractal = make("F", "scale:[10,10,10]");
    for (const int type : {FractalPreviz::SPHERE_ONLY, FractalPreviz::FULL, FractalPreviz::POINT_CLOUD}) {
        blockOf(fractal).SetValue(Param::PREVIZ_TYPE, 0, type);
        IPoint2 centre = pixelOf(view(), {0.f, 0.f, 0.f});
        EXPECT_TRUE(fractal.HitTest(0, &node(u"F"), HITTYPE_POINT, 0, 0, &centre, &view())) << type;
        IPoint2 outside = pixelOf(view(), {40.f, 0.f, 0.f});
        EXPECT_FALSE(fractal.HitTest(0, &node(u"F"), HITTYPE_POINT, 0, 0, &outside, &view())) << type;
    }
}

TEST_F(Fractal, ThePointCloudLiesOnTheSurfaceAndRepeatsExactly) {
    FractalObject& first = make("A", "previzType:2 pos:[-5,0,0]");
    FractalObject& second = make("B", "previzType:2 pos:[5,0,0]");
    first.updatePointCloud(0);
    second.updatePointCloud(0);
    const std::vector<Point3> points = first.getPointCloud().verts;
    // Every ray aims at the origin, which lies inside the bulb.
    ASSERT_EQ(points.size(), 1000u);
    EXPECT_EQ(points, second.getPointCloud().verts);
    VolumeFractalData record;
    first.getFractalData(record, 0);
    for (const Point3& point : points) {
        ASSERT_LT(estimateFractalDistance(record, Pos(point.x, point.y, point.z)), 0.01f);
    }
    int faces = 0, vertices = 0;
    EXPECT_TRUE(first.PolygonCount(0, faces, vertices));
    EXPECT_EQ(vertices, int(points.size()));

    // Drawn with the node's transform, in the wire colour.
    const Drawing drawing = draw("A").of(MARKERS);
    ASSERT_EQ(drawing.primitiveCount(), points.size());
    EXPECT_NEAR(drawing.shapes[0].points[0].x, points[0].x - 5.f, 1e-5f);

    // A change rebuilds the cloud, also when the value stays; displays without changes rebuild nothing.
    const int builds = first.getPointCloudBuilds();
    first.updatePointCloud(0);
    EXPECT_EQ(first.getPointCloudBuilds(), builds);
    blockOf(first).SetValue(Param::ITERATION_STEPS, 0, 10);
    first.updatePointCloud(0);
    EXPECT_EQ(first.getPointCloudBuilds(), builds + 1);
    EXPECT_EQ(first.getPointCloud().verts, points);
    blockOf(first).SetValue(Param::POINT_PREVIZ_COUNT, 0, 2);
    first.updatePointCloud(0);
    EXPECT_GT(first.getPointCloud().getNumVerts(), int(points.size()));

    // Rays that all miss leave no points.
    blockOf(first).SetValue(Param::FRACTAL_TYPE, 0, VolumeFractalData::TEXMAP);
    first.updatePointCloud(0);
    EXPECT_EQ(first.getPointCloud().getNumVerts(), 0);
}

TEST_F(Fractal, TheShadedPreviewDrawsWhatThePerspectiveViewSeesAndTheSphereOtherwise) {
    FractalObject& fractal = make("F", "previzType:1");
    lookFromFront();
    const Drawing shaded = draw("F").of(MARKERS);
    ASSERT_GT(shaded.primitiveCount(), 0u);
    // Each pixel lies on the fractal's surface, within the cube.
    const Box3 bounds = shaded.bounds();
    EXPECT_GT(bounds.pmin.x, -1.05f);
    EXPECT_LT(bounds.pmax.x, 1.05f);
    EXPECT_GT(bounds.pmin.y, -1.05f);
    EXPECT_LT(bounds.pmax.y, 0.5f) << "only the front is seen";

    // One ray per pixel sees more of the same.
    blockOf(fractal).SetValue(Param::PREVIZ_RESOLUTION, 0, 0);
    EXPECT_GT(draw("F").of(MARKERS).primitiveCount(), shaded.primitiveCount());

    view().SetViewUser(FALSE);
    const Drawing orthographic = draw("F");
    EXPECT_EQ(orthographic.of(MARKERS).primitiveCount(), 0u);
    EXPECT_GT(orthographic.of(TRIANGLES).primitiveCount() + orthographic.of(LINES).primitiveCount(), 0u);
}

TEST_F(Fractal, TheSphereIsARenderItemInRetainedModeAndDrawnOtherwise) {
    make("F");
    for (const bool retained : {true, false}) {
        GetIDisplayManager()->SetRetainedModeEnabled(retained);
        const Drawing drawing = draw("F");
        ASSERT_FALSE(drawing.shapes.empty()) << retained;
        for (const DrawnShape& shape : drawing.shapes) {
            EXPECT_EQ(shape.fromRenderItem, retained);
        }
    }
    GetIDisplayManager()->SetRetainedModeEnabled(true);
}

TEST_F(Fractal, AllThreeTypesRenderWithTheirMaterial) {
    const auto renderType = [this](const std::string& parameters) {
        if (ip->GetINodeByName(u"F")) {
            script(R"(delete (getNodeByName "F"))");
        }
        return render(R"(r = renderers.current; r.bg_source = 1; r.bg_color = color 0 0 0
                          TFractal name:"F" scale:[30,30,30] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 255 0 0)) )" +
                      parameters + R"(
                          viewport.setCamera (Freecamera pos:[0,0,150]))");
    };
    for (const std::string type : {"fractalType:0", "fractalType:1", "fractalType:2 texmap:(TamrixColor())"}) {
        const Picture picture = renderType(type);
        EXPECT_GT(picture.center().r, 0.9f) << type;
        EXPECT_LT(picture.center().g, 0.05f) << type;
        // The corners of the frame lie outside the cube.
        EXPECT_LT(picture.at(0, 0).r, 0.05f) << type;
    }
    const Picture empty = renderType("fractalType:2 texmap:(TamrixColor color:(color 0 0 0))");
    EXPECT_LT(empty.center().r, 0.05f);
}

TEST_F(Fractal, SavingLoadingAndCloningKeepTheParametersButNotThePreviews) {
    FractalObject& fractal = make("F", "fractalType:1 boxF:1.5 previzType:2 texmap:(TamrixColor())");
    fractal.updatePointCloud(0);
    ASSERT_GT(fractal.getPointCloud().getNumVerts(), 0);
    script(R"(copy (getNodeByName "F") name:"G")");
    FractalObject& clone = fractalOf("G");
    EXPECT_NE(&clone, &fractal);
    EXPECT_EQ(clone.getPointCloud().getNumVerts(), 0);
    EXPECT_EQ(blockOf(clone).GetFloat(Param::BOX_F), 1.5f);

    const MSTR file = scratchPath(u"fractal.max");
    ASSERT_TRUE(ip->SaveToFile(file.data()));
    ASSERT_TRUE(ip->LoadFromFile(file.data()));
    FractalObject& loaded = fractalOf("F");
    EXPECT_EQ(blockOf(loaded).GetInt(Param::FRACTAL_TYPE), VolumeFractalData::MANDELBOX);
    EXPECT_EQ(blockOf(loaded).GetFloat(Param::BOX_F), 1.5f);
    EXPECT_NE(blockOf(loaded).GetTexmap(Param::TEXMAP), nullptr);
    VolumeFractalData record;
    EXPECT_NE(loaded.getFractalData(record, 0).densityMap, nullptr);
}

TEST_F(Fractal, ADragSetsTheScaleOfTheNode) {
    for (const auto& [drag, scale] : {std::pair{3.f, 3.f}, {0.f, 0.0001f}}) {
        MouseCreation creation(view(), GEOMOBJECT_CLASS_ID, FRACTAL_CLASS_ID);
        creation.point(pixelOf(view(), {0.f, 0.f, 0.f}));
        creation.move(pixelOf(view(), {drag, 0.f, 0.f}));
        creation.point(pixelOf(view(), {drag, 0.f, 0.f}));
        INode* const created = creation.node();
        ASSERT_NE(created, nullptr);
        EXPECT_NEAR(Length(created->GetNodeTM(0).GetRow(0)), scale, 0.02f * scale) << drag;
        EXPECT_TRUE(String(created->GetName()).startsWith(u"Tamrix Mandelbulb"));
    }
}

TEST_F(Fractal, TheRolloutOffersTheTypesAndPreviews) {
    FractalObject& fractal = make("F");
    const Rollouts ui(node(u"F"));
    EXPECT_EQ(ui.titles(), std::vector<MSTR>{u"Tamrix Volume Fractal"});
    EXPECT_EQ(ui.param(Param::FRACTAL_TYPE).items(), (std::vector<MSTR>{u"Mandelbulb", u"Mandelbox", u"Texmap"}));
    EXPECT_EQ(ui.param(Param::PREVIZ_TYPE).items(),
              (std::vector<MSTR>{u"Sphere only", u"Full (dot product shading)", u"Point cloud"}));
    ui.param(Param::FRACTAL_TYPE).choose(u"Mandelbox");
    EXPECT_EQ(blockOf(fractal).GetInt(Param::FRACTAL_TYPE), VolumeFractalData::MANDELBOX);
    ui.param(Param::BOX_S).type(u"2.5");
    EXPECT_EQ(blockOf(fractal).GetFloat(Param::BOX_S), 2.5f);
    const char* const folder = std::getenv("TAMRIX_SCREENSHOTS");
    ui.screenshot((folder ? folder : newScratchFolder()) + "/fractal.png");
}

} // namespace
} // namespace Testing
