#include "tamrixmaxutils/scatter/scatter.h"
#include "tests/support/common/folders.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/host/scenetest.h"
#include "tests/support/host/viewportmodes.h"
#include "tests/support/render/rendertest.h"
#include "tests/support/render/scatterlists.h"

#include "tamrixmaxshared/conversions.h"

#include <host/animation.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/renderdevice.h>
#include <host/renderitems.h>
#include <host/scenefile.h>
#include <host/shape.h>
#include <host/viewport.h>
#include <host/viewportdriver.h>
#include <windows/desktoprecords.h>
#include <windows/dialogs.h>

#include <algorithm>
#include <functional>

using namespace Tamrix;
using namespace HostStandin;

namespace Testing {
namespace {

using Param = ScatterParam;
using enum DrawnShape::Kind;

/// A scatter "Scat" of `count` cubes 2 units wide on a plane 100 units wide, looked down upon.
class ScatterObjectTest : public RenderTest {
protected:
    ScatterObject& createScatter(const int count = 20) {
        script("Plane length:100 width:100 name:\"Ground\"\n"
               "Box length:2 width:2 height:2 name:\"Rock\" pos:[500,0,0]\n"
               "TScatter name:\"Scat\"\n"
               "viewport.setCamera (Freecamera pos:[0,0,300] fov:60)");
        ScatterObject& object = scatter();
        IParamBlock2& block = *object.GetParamBlock(0);
        block.SetValue(Param::SURFACE_COUNT, 0, count);
        addTo(Param::DISTRIBUTION_OBJECTS, node(u"Ground"));
        addTo(Param::SCATTERED_OBJECTS, node(u"Rock"));
        return object;
    }

    void addTo(const ParamID list, INode& added) { appendToScatterList(*scatter().GetParamBlock(0), list, added); }

    ScatterObject& scatter() const { return dynamic_cast<ScatterObject&>(*node(u"Scat").GetObjectRef()); }
    IParamBlock2& block() const { return *scatter().GetParamBlock(0); }
    ViewExp& view() const { return ip->GetActiveViewExp(); }
    Drawing drawScatter() const { return drawViewport(view()).of(&node(u"Scat")); }

    /// The translations of the instances that the viewports show, in display order.
    std::vector<Point3> shownPositions() {
        std::vector<Point3> positions;
        for (std::int64_t i = 0; i < scatter().getDisplayedCount(); ++i) {
            positions.push_back(scatter().getDisplayedTransform(i).GetTrans());
        }
        return positions;
    }
};

/// With render items and through the graphics window.
class ScatterViewport : public BothViewportModes<ScatterObjectTest> {};

INSTANTIATE_TEST_SUITE_P(Retained, ScatterViewport, testing::Bool());

bool sameSet(std::vector<Point3> a, std::vector<Point3> b) {
    const auto before = [](const Point3& p, const Point3& q) {
        return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
    };
    std::ranges::sort(a, before);
    std::ranges::sort(b, before);
    return a.size() == b.size() &&
           std::ranges::equal(a, b, [](const Point3& p, const Point3& q) { return Length(p - q) < 1e-3f; });
}

TEST_P(ScatterViewport, EveryModeShowsTheSameSubsetCappedByTheDisplayedCount) {
    ScatterObject& object = createScatter(20);
    block().SetValue(Param::DISPLAY_COUNT, 0, 7);
    block().SetValue(Param::PREVIZ_TYPE, 0, ScatterPreviz::NONE);
    const std::size_t iconLines = drawScatter().of(LINES).primitiveCount();
    ASSERT_GT(iconLines, 100u) << "circles, square, letters and the name";
    ASSERT_EQ(object.getInstanceCount(), 20);
    const std::vector<Point3> shown = shownPositions();
    ASSERT_EQ(shown.size(), 7u);

    // The displayed instances' boxes, from the positions of the cubes that stand on the plane.
    Box3 boxes;
    for (const Point3& position : shown) {
        boxes += position + Point3(-1.f, -1.f, 0.f);
        boxes += position + Point3(1.f, 1.f, 2.f);
    }
    const struct {
        int previz;
        DrawnShape::Kind kind;
        std::size_t count;
    } cases[] = {
        {ScatterPreviz::DOT, MARKERS, 7},
        {ScatterPreviz::BOX, TRIANGLES, 7 * 12},
        {ScatterPreviz::WIRE_BOX, LINES, iconLines + 7 * 12},
        {ScatterPreviz::FULL, TRIANGLES, 7 * 12},
        {ScatterPreviz::POINT_CLOUD, MARKERS, 7 * 100},
    };
    for (const auto& [previz, kind, count] : cases) {
        SCOPED_TRACE(previz);
        block().SetValue(Param::PREVIZ_TYPE, 0, previz);
        const Drawing drawing = drawScatter().of(kind);
        EXPECT_EQ(drawing.primitiveCount(), count);
        if (previz == ScatterPreviz::DOT) {
            std::vector<Point3> dots;
            for (const DrawnShape& shape : drawing.shapes) {
                dots.insert(dots.end(), shape.points.begin(), shape.points.end());
            }
            EXPECT_TRUE(sameSet(dots, shown)) << "the dots stand where the displayed instances are";
        } else if (previz != ScatterPreviz::WIRE_BOX) {
            EXPECT_THAT(drawing.bounds(), isNear(boxes, previz == ScatterPreviz::POINT_CLOUD ? 0.3f : 1e-3f));
        }
    }
    block().SetValue(Param::DISPLAY_COUNT, 0, 0);
    for (int previz = ScatterPreviz::NONE; previz <= ScatterPreviz::POINT_CLOUD; ++previz) {
        block().SetValue(Param::PREVIZ_TYPE, 0, previz);
        EXPECT_EQ(drawScatter().primitiveCount(), iconLines) << "only the icon, in mode " << previz;
    }
}

TEST_P(ScatterViewport, TheScatterIsPickedByItsIconAndItsInstances) {
    createScatter(20);
    block().SetValue(Param::PREVIZ_TYPE, 0, ScatterPreviz::BOX);
    const Point3 instance = shownPositions().front() + Point3(0.f, 0.f, 2.f);
    INode* const scatterNode = &node(u"Scat");
    EXPECT_EQ(ip->PickNode(&view(), pixelOf(view(), instance)), scatterNode);
    // Beside the plane, the icon's square.
    scatterNode->SetNodeTM(0, TransMatrix(Point3(120.f, 0.f, 0.f)));
    EXPECT_EQ(ip->PickNode(&view(), pixelOf(view(), Point3(121.f, 0.f, 0.f))), scatterNode);
    EXPECT_EQ(ip->PickNode(&view(), pixelOf(view(), Point3(130.f, 0.f, 0.f))), nullptr);
}

TEST_F(ScatterObjectTest, StatisticsCountTheIconAndTheDisplayedInstances) {
    createScatter(20);
    block().SetValue(Param::DISPLAY_COUNT, 0, 7);
    const struct {
        int previz;
        int faces;
        int vertices;
    } cases[] = {
        {ScatterPreviz::NONE, 0, 100},
        {ScatterPreviz::DOT, 0, 100 + 7},
        {ScatterPreviz::BOX, 7 * 12, 100 + 7 * 8},
        {ScatterPreviz::WIRE_BOX, 0, 100 + 7 * 8},
        {ScatterPreviz::FULL, 7 * 12, 100 + 7 * 8},
        {ScatterPreviz::POINT_CLOUD, 0, 100 + 7 * 100},
    };
    for (const auto& [previz, faces, vertices] : cases) {
        block().SetValue(Param::PREVIZ_TYPE, 0, previz);
        int countedFaces = -1;
        int countedVertices = -1;
        EXPECT_TRUE(scatter().PolygonCount(0, countedFaces, countedVertices));
        EXPECT_EQ(countedFaces, faces) << previz;
        EXPECT_EQ(countedVertices, vertices) << previz;
    }
    // A share above one shows every sample but no more; the statistics keep the share of 10000.
    block().SetValue(Param::PREVIZ_TYPE, 0, ScatterPreviz::POINT_CLOUD);
    block().SetValue(Param::POINT_CLOUD_FRACTION, 0, 50.f);
    EXPECT_EQ(drawScatter().of(MARKERS).primitiveCount(), 7u * ScatterObject::POINT_CLOUD_SAMPLES);
    int faces = 0;
    int vertices = 0;
    scatter().PolygonCount(0, faces, vertices);
    EXPECT_EQ(vertices, 100 + 7 * 500000);
}

TEST_F(ScatterObjectTest, TheIconCarriesTheNodesNameAndFollowsARename) {
    createScatter(0);
    block().SetValue(Param::PREVIZ_TYPE, 0, ScatterPreviz::NONE);
    INode& scatterNode = node(u"Scat");
    const auto icon = [&] { return drawViewport(view()).of(&scatterNode); };
    scatterNode.SetName(u"");
    const std::size_t unnamed = icon().of(LINES).primitiveCount();
    EXPECT_EQ(unnamed, 3u * 32 + 4 + 3 + 11) << "three circles, the square and the two letters";
    scatterNode.SetName(u"Scat");
    const std::size_t shortName = icon().of(LINES).primitiveCount();
    scatterNode.SetName(u"Scattered stones");
    const std::size_t longName = icon().of(LINES).primitiveCount();
    EXPECT_GT(shortName, unnamed);
    EXPECT_GT(longName, shortName);
    // The name hangs from the square's top left corner, within its width.
    const Box3 bounds = icon().bounds();
    EXPECT_THAT(bounds, isNear(Box3(Point3(-1.f, -1.f, 0.f), Point3(1.f, 1.f, 0.f)), 1e-3f));
}

TEST_F(ScatterObjectTest, TheIconItemNeverLosesLinesWhenTheNameGetsShorter) {
    ScatterObject& object = createScatter(0);
    block().SetValue(Param::PREVIZ_TYPE, 0, ScatterPreviz::NONE);
    INode& scatterNode = node(u"Scat");
    scatterNode.SetName(u"Scattered stones");
    MaxSDK::Graphics::UpdateDisplayContext display(0);
    MaxSDK::Graphics::UpdateNodeContext nodeContext(&scatterNode);
    MaxSDK::Graphics::IRenderItemContainer items;
    ASSERT_TRUE(object.PrepareDisplay(display));
    ASSERT_TRUE(object.UpdatePerNodeItems(display, nodeContext, items));
    ASSERT_EQ(items.GetNumberOfRenderItems(), 1u) << "the icon alone";
    MaxSDK::Graphics::ICustomRenderItem& icon = *items.GetRenderItem(0).GetCustomImplementation();
    const auto realized = [&] {
        MaxSDK::Graphics::DrawContext context(view(), &scatterNode, 0);
        icon.Realize(context);
        return icon.GetPrimitiveCount();
    };
    const std::size_t longName = realized();
    scatterNode.SetName(u"S");
    EXPECT_EQ(realized(), longName) << "a degenerate strip makes up the difference";
    scatterNode.SetName(u"Scattered stones, and more of them");
    EXPECT_GT(realized(), longName);
}

TEST_F(ScatterObjectTest, BoundingBoxesEncloseTheIconAndTheShownInstances) {
    script("TScatter name:\"Scat\" iconSize:5");
    Box3 box;
    scatter().GetLocalBoundBox(0, &node(u"Scat"), &view(), box);
    EXPECT_THAT(box, isNear(Box3(Point3(-5.f, -5.f, 0.f), Point3(5.f, 5.f, 5.f))));
    EXPECT_EQ(scatter().getInstanceCount(), 0) << "an empty scatter has nothing else";
    EXPECT_TRUE(scatter().regenerateNeeded);

    ip->DeleteNode(&node(u"Scat"));
    createScatter(20);
    block().SetValue(Param::PREVIZ_TYPE, 0, ScatterPreviz::DOT);
    scatter().GetWorldBoundBox(0, &node(u"Scat"), &view(), box);
    Box3 expected(Point3(-1.f, -1.f, 0.f), Point3(1.f, 1.f, 1.f));
    for (const Point3& position : shownPositions()) {
        expected += position;
    }
    EXPECT_THAT(box, isNear(expected));
    block().SetValue(Param::PREVIZ_TYPE, 0, ScatterPreviz::NONE);
    scatter().GetLocalBoundBox(0, &node(u"Scat"), &view(), box);
    EXPECT_THAT(box, isNear(Box3(Point3(-1.f, -1.f, 0.f), Point3(1.f, 1.f, 1.f)))) << "hidden instances";
}

TEST_F(ScatterObjectTest, ConversionPutsNodesWhereTheInstancesAreAndOneUndoRemovesThem) {
    ScatterObject& object = createScatter(5);
    const int before = ip->GetRootNode()->NumberOfChildren();
    std::vector<Point3> placed;
    for (int i = 0; i < object.getInstanceCount(); ++i) {
        placed.push_back(toMatrix3(object.getInstanceTransform(i)).GetTrans());
    }
    EXPECT_EQ(object.convertInstancesToGeometry(1000), 1) << "outside the generated interval";
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), before);

    EXPECT_EQ(object.convertInstancesToGeometry(0), 0);
    ASSERT_EQ(ip->GetRootNode()->NumberOfChildren(), before + 5);
    std::vector<Point3> converted;
    for (int i = before; i < before + 5; ++i) {
        INode* const clone = ip->GetRootNode()->GetChildNode(i);
        EXPECT_THAT(std::string(MSTR(clone->GetName()).ToUTF8()), testing::StartsWith("TScatter_convert_"));
        EXPECT_EQ(clone->GetObjectRef(), node(u"Rock").GetObjectRef()) << "an instance of the model";
        converted.push_back(clone->GetObjectTM(0).GetTrans());
    }
    EXPECT_TRUE(sameSet(converted, placed));
    theHold.Undo();
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), before);
}

TEST_F(ScatterObjectTest, ConvertedNodesRenderWhereTheInstancesRendered) {
    request.width = request.height = 48;
    script("r.bg_color = color 0 0 0\n"
           "r.main_passLimit = 2\n"
           "Plane name:\"Ground\" length:100 width:100 material:(TamrixMtl levelDiffuse:0)\n"
           "Box name:\"Rock\" length:4 width:4 height:4 pos:[0,0,500] isHidden:true material:(TamrixMtl "
           "levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 255 255 255))\n"
           "TScatter name:\"Scat\"\n"
           "viewport.setCamera (Freecamera pos:[0,0,300] fov:24)");
    block().SetValue(Param::SURFACE_COUNT, 0, 30);
    block().SetValue(Param::ROTATE_MAX, 0, Point3(0.f, 0.f, 1.5f));
    addTo(Param::DISTRIBUTION_OBJECTS, node(u"Ground"));
    addTo(Param::SCATTERED_OBJECTS, node(u"Rock"));
    const Picture scattered = render();
    const int before = ip->GetRootNode()->NumberOfChildren();
    ASSERT_EQ(scatter().convertInstancesToGeometry(0), 0);
    ASSERT_EQ(ip->GetRootNode()->NumberOfChildren(), before + 30);
    for (int i = before; i < before + 30; ++i) {
        ip->GetRootNode()->GetChildNode(i)->Hide(FALSE);
    }
    node(u"Scat").Hide(TRUE);
    const Picture converted = render();
    int lit = 0;
    int differing = 0;
    for (int y = 0; y < scattered.pixels.height(); ++y) {
        for (int x = 0; x < scattered.pixels.width(); ++x) {
            lit += scattered.at(x, y).g > 0.2f;
            differing += std::abs(scattered.at(x, y).g - converted.at(x, y).g) > 0.05f;
        }
    }
    EXPECT_GT(lit, 40);
    EXPECT_LE(differing, 2) << "of " << lit << " lit pixels";
}

TEST_F(ScatterObjectTest, InstancesTakeTheColoursOfTheirStateAndTheirModels) {
    createScatter(20);
    INode& scatterNode = node(u"Scat");
    scatterNode.SetWireColor(0x000080); // dark red: value 0.5
    node(u"Rock").SetWireColor(0x00ff00);
    const auto colour = [&] { return scatter().getInstanceTypeColor(0, &scatterNode, 0); };
    EXPECT_EQ(colour(), Color(0.f, 1.f, 0.f)) << "the model's own wire colour";
    block().SetValue(Param::USE_ORIGINAL_WIRE_COLORS, 0, FALSE);
    EXPECT_NEAR(colour().r, 128.f / 255.f, 1e-4f);
    ip->SelectNode(&scatterNode);
    EXPECT_NEAR(colour().r, 128.f / 255.f * 1.33f, 1e-3f) << "a selected scatter brightens its instances";
    EXPECT_EQ(colour().g, 0.f);
    ip->ClearNodeSelection();
    scatterNode.Freeze(TRUE);
    EXPECT_EQ(colour(), Color(GetUIColor(COLOR_FREEZE)));
}

TEST_F(ScatterObjectTest, ASelectedScatterShowsItsWireBoxesInTheSelectionColour) {
    createScatter(20);
    node(u"Rock").SetWireColor(0x00ff00);
    INode& scatterNode = node(u"Scat");
    const auto instanceLineColours = [&] {
        std::vector<AColor> colours;
        for (const DrawnShape& shape : drawScatter().of(LINES).shapes) {
            if (shape.points.size() == 2 * 7 * 12 || shape.points.size() == 2 * 20 * 12) {
                colours.push_back(shape.color);
            }
        }
        return colours;
    };
    ASSERT_EQ(instanceLineColours().size(), 1u);
    EXPECT_EQ(Color(instanceLineColours()[0]), Color(0.f, 1.f, 0.f));
    ip->SelectNode(&scatterNode);
    for (int draw = 0; draw < 2; ++draw) {
        ASSERT_EQ(instanceLineColours().size(), 1u);
        EXPECT_EQ(Color(instanceLineColours()[0]), Color(GetUIColor(COLOR_SELECTION))) << "draw " << draw;
    }
}

TEST_F(ScatterObjectTest, ACopiedScatterRegeneratesOnItsOwn) {
    ScatterObject& source = createScatter(20);
    ASSERT_EQ(source.getInstanceCount(), 20);
    script("c = copy (getNodeByName \"Scat\")\nc.name = \"Copied\"");
    auto& copied = dynamic_cast<ScatterObject&>(*node(u"Copied").GetObjectRef());
    ASSERT_NE(&copied, &source);
    EXPECT_TRUE(copied.regenerateNeeded);
    EXPECT_EQ(copied.getInstanceCount(), 0);
    drawViewport(view());
    EXPECT_EQ(copied.getInstanceCount(), 20);
    copied.GetParamBlock(0)->SetValue(Param::SURFACE_COUNT, 0, 3);
    EXPECT_EQ(source.getInstanceCount(), 20);
}

TEST_F(ScatterObjectTest, AClickAndADragPlaceTheIconWithItsSize) {
    script("viewport.setCamera (Freecamera pos:[0,0,300] fov:60)");
    MouseCreation creation(view(), GEOMOBJECT_CLASS_ID, TAMRIX_SCATTER_CLASS_ID);
    creation.point(pixelOf(view(), Point3(10.f, 0.f, 0.f)));
    creation.move(pixelOf(view(), Point3(10.f, 30.f, 0.f)));
    creation.point(pixelOf(view(), Point3(10.f, 30.f, 0.f)));
    ASSERT_TRUE(creation.isFinished());
    INode* const created = creation.node();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(MSTR(created->GetName()).ToUTF8().rfind("Tamrix Scatter", 0), 0u);
    EXPECT_THAT(created->GetNodeTM(0).GetTrans(), isNear(Point3(10.f, 0.f, 0.f), 0.5f));
    auto& object = dynamic_cast<ScatterObject&>(*created->GetObjectRef());
    EXPECT_NEAR(object.GetParamBlock(0)->GetFloat(Param::ICON_SIZE, 0), 30.f, 0.5f);
}

TEST_F(ScatterObjectTest, MovedObjectsRegenerateOnlyWithAutomaticUpdates) {
    createScatter(20);
    block().SetValue(Param::PREVIZ_TYPE, 0, ScatterPreviz::DOT);
    drawScatter();
    const std::vector<Point3> before = shownPositions();
    block().SetValue(Param::AUTOMATIC_UPDATES, 0, FALSE);
    node(u"Ground").SetNodeTM(0, TransMatrix(Point3(0.f, 0.f, 50.f)));
    drawScatter();
    EXPECT_TRUE(sameSet(shownPositions(), before)) << "the kept result";
    block().SetValue(Param::AUTOMATIC_UPDATES, 0, TRUE);
    drawScatter();
    EXPECT_TRUE(sameSet(shownPositions(), before)) << "switching it on does not regenerate by itself";
    node(u"Ground").SetNodeTM(0, TransMatrix(Point3(0.f, 0.f, 10.f)));
    drawScatter();
    ASSERT_FALSE(shownPositions().empty());
    EXPECT_NEAR(shownPositions().front().z, 10.f, 1e-3f);
}

TEST_F(ScatterObjectTest, DeletingAListedNodeForgetsTheResult) {
    ScatterObject& object = createScatter(20);
    block().SetValue(Param::AUTOMATIC_UPDATES, 0, FALSE);
    ASSERT_EQ(object.getInstanceCount(), 20);
    ip->DeleteNode(&node(u"Rock"));
    EXPECT_EQ(object.getInstanceCount(), 0);
    EXPECT_EQ(object.getModelNode(0), nullptr);
    for (int previz = ScatterPreviz::NONE; previz <= ScatterPreviz::POINT_CLOUD; ++previz) {
        block().SetValue(Param::PREVIZ_TYPE, 0, previz);
        EXPECT_EQ(drawScatter().of(TRIANGLES).primitiveCount(), 0u);
    }
    EXPECT_EQ(object.convertInstancesToGeometry(0), 0);
}

TEST_F(ScatterObjectTest, RangeEditsRegenerateOnlyWhenCollisionsAreAvoided) {
    ScatterObject& object = createScatter(20);
    object.updateDisplayData(0);
    block().SetValue(Param::TRANSLATE_MAX, 0, Point3(0.f, 0.f, 10.f));
    EXPECT_FALSE(object.displayDataStale) << "the ranges apply when a transform is read";
    block().SetValue(Param::COLLISION_DETECT, 0, TRUE);
    object.updateDisplayData(0);
    block().SetValue(Param::TRANSLATE_MAX, 0, Point3(0.f, 0.f, 20.f));
    EXPECT_TRUE(object.displayDataStale);
    block().SetValue(Param::SEED, 0, 7);
    EXPECT_EQ(object.getInstanceCount(), 20);
}

TEST_F(ScatterObjectTest, ANewScatterHasTheStatedDefaults) {
    script("TScatter name:\"Scat\"");
    const struct {
        ParamID id;
        int value;
    } cases[] = {
        {Param::COUNT, 1000000},
        {Param::SEED, 1},
        {Param::SCATTER_TYPE, ScatterType::SURFACE},
        {Param::SURFACE_TYPE, 26},
        {Param::SURFACE_COUNT, 1000},
        {Param::DISPLAY_COUNT, 1000},
        {Param::PREVIZ_TYPE, ScatterPreviz::WIRE_BOX},
        {Param::LEGACY, 1},
        {Param::CORRELATED_JITTER, 0},
        {Param::LEGACY_SPLINE_POINTS, 0},
        {Param::LEGACY_BOUNDING_BOX_DISTRIBUTION_DENSITY, 0},
        {Param::LEGACY_INSTANCE_TYPE_TRANSFORM, 0},
        {Param::LEGACY_MATERIAL_ID_BEHAVIOR, 0},
    };
    for (const auto& [id, value] : cases) {
        EXPECT_EQ(block().GetInt(id, 0), value) << id;
    }
    EXPECT_EQ(block().Count(Param::DISTRIBUTION_OBJECTS), 0);
    EXPECT_EQ(block().GetDesc()->Count(), 99);
    EXPECT_EQ(block().GetDesc()->Version(), 1248u);
    EXPECT_TRUE(std::isnan(block().GetPoint3(Param::LAST_RENDER_CAMERA, 0).x));
    const ParamDef& removed = block().GetDesc()->GetParamDef(310);
    EXPECT_EQ(removed.flags, P_OBSOLETE | P_INVISIBLE | P_ANIMATABLE);
    EXPECT_EQ(block().GetDesc()->GetParamDef(402).flags, P_ANIMATABLE);
    EXPECT_EQ(block().GetDesc()->GetParamDef(Param::COUNT).flags, P_ANIMATABLE | P_RESET_DEFAULT);
}

TEST_F(ScatterObjectTest, ScriptsGiveRangesInTheUnitsThatTheSpinnersShow) {
    script("s = TScatter name:\"Scat\" scaleMin:[50,50,50] rotateMax:[0,0,90] translateMax:[0,0,5]");
    EXPECT_THAT(block().GetPoint3(Param::SCALE_MIN, 0), isNear(Point3(0.5f, 0.5f, 0.5f)));
    EXPECT_THAT(block().GetPoint3(Param::ROTATE_MAX, 0), isNear(Point3(0.f, 0.f, 1.5707964f)));
    EXPECT_THAT(block().GetPoint3(Param::TRANSLATE_MAX, 0), isNear(Point3(0.f, 0.f, 5.f)));
    EXPECT_EQ(script("s.scaleMin"), "[50,50,50]");
}

TEST_F(ScatterObjectTest, TheInstancedListAlsoTakesProxiesAndLights) {
    script("TScatter name:\"Scat\"\nTamrixLight name:\"Lamp\"\nFreecamera name:\"Cam\"");
    addTo(Param::SCATTERED_OBJECTS, node(u"Lamp"));
    addTo(Param::DISTRIBUTION_OBJECTS, node(u"Lamp"));
    addTo(Param::SCATTERED_OBJECTS, node(u"Cam"));
    EXPECT_EQ(block().GetINode(Param::SCATTERED_OBJECTS, 0, 0), &node(u"Lamp"));
    // What is refused leaves no entry, nor one of its factor.
    EXPECT_EQ(block().Count(Param::DISTRIBUTION_OBJECTS), 0) << "a light has no triangles";
    EXPECT_EQ(block().Count(Param::DISTRIBUTION_OBJECTS_DENSITY), 0);
    EXPECT_EQ(block().Count(Param::SCATTERED_OBJECTS), 1) << "nor has a camera";
    EXPECT_EQ(block().Count(Param::SCATTERED_OBJECTS_FREQUENCY), 1);
}

/// A scatter saved by an older version, then loaded.
class ScatterMigration : public ScatterObjectTest {
protected:
    IParamBlock2& reloadAsVersion(const DWORD version) {
        const MSTR file = scratchPath(u"scatter.max");
        saveAsVersion(block(), version);
        EXPECT_TRUE(ip->SaveToFile(file.data()));
        EXPECT_TRUE(ip->LoadFromFile(file.data()));
        for (const Report& report : reports()) {
            ADD_FAILURE() << report.text;
        }
        return block();
    }
};

TEST_F(ScatterMigration, OlderBlocksAreConvertedOnceTheyLoad) {
    using Setup = std::function<void(IParamBlock2&)>;
    using Check = std::function<void(IParamBlock2&)>;
    const auto densityOn = [](const float density) {
        return [density](IParamBlock2& b) {
            b.SetValue(Param::INSTANCES_USE_DENSITY, 0, TRUE);
            b.SetValue(Param::COUNT, 0, 5000);
            b.SetValue(501, 0, density);
        };
    };
    const auto volumeFactors = [](const float second) {
        return [second](IParamBlock2& b) {
            b.SetValue(Param::SCATTER_TYPE, 0, ScatterType::VOLUME);
            b.SetValue(Param::INSTANCES_USE_DENSITY_VOLUME, 0, TRUE);
            const float factors[] = {1.f, second};
            b.Append(Param::DISTRIBUTION_OBJECTS_DENSITY, 2, factors);
        };
    };
    const auto legacyBox = [](const bool on) {
        return [on](IParamBlock2& b) { EXPECT_EQ(b.GetInt(Param::LEGACY_BOUNDING_BOX_DISTRIBUTION_DENSITY, 0), on); };
    };
    const struct {
        const char* what;
        DWORD version;
        Setup setup;
        Check check;
    } cases[] = {
        {"a density becomes a count per square", 1243, densityOn(0.5f),
         [](IParamBlock2& b) {
             EXPECT_EQ(b.GetInt(Param::SURFACE_COUNT, 0), 5000);
             EXPECT_FLOAT_EQ(b.GetFloat(Param::INSTANCES_DENSITY_SQUARE_SIZE, 0), 100.f);
         }},
        {"no density gives no count", 1243, densityOn(0.f),
         [](IParamBlock2& b) {
             EXPECT_EQ(b.GetInt(Param::SURFACE_COUNT, 0), 0);
             EXPECT_FLOAT_EQ(b.GetFloat(Param::INSTANCES_DENSITY_SQUARE_SIZE, 0), 1.f);
         }},
        {"factors that are all one", 1244, volumeFactors(1.00005f), legacyBox(false)},
        {"factors that differ", 1244, volumeFactors(2.f), legacyBox(true)},
        {"the shown share", 1241, [](IParamBlock2& b) { b.SetValue(402, 0, 25.f); },
         [](IParamBlock2& b) { EXPECT_EQ(b.GetInt(Param::DISPLAY_COUNT, 0), 250); }},
        {"the newest old version only clamps", 1247, [](IParamBlock2& b) { b.SetValue(Param::COUNT, 0, 200000000); },
         [](IParamBlock2& b) {
             EXPECT_EQ(b.GetInt(Param::COUNT, 0), 150000000);
             EXPECT_EQ(b.GetInt(Param::LEGACY_MATERIAL_ID_BEHAVIOR, 0), 0);
         }},
        {"the oldest version passes through every step", 1234,
         [](IParamBlock2& b) {
             b.SetValue(310, 0, 2.f);
             b.SetValue(320, 0, 3.f);
             b.SetValue(321, 0, TRUE);
         },
         [](IParamBlock2& b) {
             EXPECT_THAT(b.GetPoint3(Param::SCALE_MIN, 0), isNear(Point3(2.f, 2.f, 2.f)));
             EXPECT_THAT(b.GetPoint3(Param::SCALE_MAX, 0), isNear(Point3(3.f, 3.f, 3.f)));
             EXPECT_EQ(b.GetInt(Param::UNIFORM_SCALING, 0), 0);
             EXPECT_FLOAT_EQ(b.GetFloat(Param::ALIGN_NORMAL_Z, 0), 0.f);
             EXPECT_EQ(b.GetInt(Param::CORRELATED_JITTER, 0), 1);
             EXPECT_FLOAT_EQ(b.GetFloat(Param::UV_SCALE_U, 0), 0.001f);
             for (const ParamID id : {Param::LEGACY_SPLINE_POINTS, Param::LEGACY_INSTANCE_TYPE_TRANSFORM,
                                      Param::LEGACY_MATERIAL_ID_BEHAVIOR}) {
                 EXPECT_EQ(b.GetInt(id, 0), 1) << id;
             }
         }},
        {"a version out of range counts as the oldest", 2000, [](IParamBlock2& b) { b.SetValue(321, 0, FALSE); },
         [](IParamBlock2& b) { EXPECT_FLOAT_EQ(b.GetFloat(Param::ALIGN_NORMAL_Z, 0), 1.f); }},
        {"the current version stays", 1248, [](IParamBlock2& b) { b.SetValue(Param::UV_SCALE_U, 0, 0.5f); },
         [](IParamBlock2& b) {
             EXPECT_FLOAT_EQ(b.GetFloat(Param::UV_SCALE_U, 0), 0.5f);
             EXPECT_EQ(b.GetInt(Param::LEGACY_MATERIAL_ID_BEHAVIOR, 0), 0);
         }},
        {"and so do later ones", 1300, [](IParamBlock2& b) { b.SetValue(Param::UV_SCALE_U, 0, 0.5f); },
         [](IParamBlock2& b) { EXPECT_FLOAT_EQ(b.GetFloat(Param::UV_SCALE_U, 0), 0.5f); }},
    };
    for (const auto& [what, version, setup, check] : cases) {
        SCOPED_TRACE(what);
        ip->FileReset();
        script("TScatter name:\"Scat\"");
        setup(block());
        check(reloadAsVersion(version));
    }
}

TEST_F(ScatterMigration, AConvertedScatterRegeneratesWhenFirstShown) {
    createScatter(20);
    block().SetValue(Param::PREVIZ_TYPE, 0, ScatterPreviz::DOT);
    // All that the old block showed.
    block().SetValue(402, 0, 100.f);
    reloadAsVersion(1240);
    EXPECT_TRUE(scatter().regenerateNeeded);
    EXPECT_EQ(drawScatter().of(MARKERS).primitiveCount(), 20u);
}

class ScatterRollouts : public ScatterObjectTest {
protected:
    bool isShown(const MSTR& title) const { return std::ranges::count(ui->titles(), title) == 1; }

    WindowsStandin::ScriptedUser user;
    std::optional<Rollouts> ui;
};

TEST_F(ScatterRollouts, TheModeRolloutFollowsTheScatteringType) {
    createScatter(20);
    ui.emplace(node(u"Scat"));
    EXPECT_TRUE(isShown(u"Objects") && isShown(u"Scattering") && isShown(u"Transformations") &&
                isShown(u"Viewport Display"));
    const struct {
        const MCHAR* item;
        const MCHAR* shown;
    } cases[] = {
        {u"1D - On splines", u"Spline Scattering"},
        {u"3D - In bounding box", u"Bounding Box Scattering"},
        {u"2D - On surfaces", u"Surface Scattering"},
    };
    for (const auto& [item, shown] : cases) {
        ui->param(Param::SCATTER_TYPE).choose(item);
        for (const MCHAR* mode : {u"Surface Scattering", u"Spline Scattering", u"Bounding Box Scattering"}) {
            EXPECT_EQ(isShown(mode), MSTR(mode) == shown) << MSTR(item).ToUTF8() << ": " << MSTR(mode).ToUTF8();
        }
    }
    ui->param(Param::SCATTER_TYPE).choose(u"1D - On splines");
    ui.reset();
    ui.emplace(node(u"Scat"));
    EXPECT_TRUE(isShown(u"Spline Scattering"));
    EXPECT_FALSE(isShown(u"Surface Scattering") || isShown(u"Bounding Box Scattering")) << "opened anew";
}

TEST_F(ScatterRollouts, ASplinePickedForTheObjectsScattersAlongIt) {
    createScatter(20);
    auto* const path = new SplineShape();
    path->splines.push_back({{{Point3(-40.f, -30.f, 0.f)}, {Point3(40.f, -30.f, 0.f)}}, false});
    ip->CreateObjectNode(path, u"Path");
    ui.emplace(node(u"Scat"));
    ui->param(Param::SCATTER_TYPE).choose(u"1D - On splines");
    ASSERT_TRUE(ui->control(5165).pick(node(u"Path")));
    EXPECT_EQ(block().GetINode(Param::DISTRIBUTION_OBJECTS, 0, 1), &node(u"Path"));
    EXPECT_EQ(block().Count(Param::DISTRIBUTION_OBJECTS_DENSITY), 2);

    // One instance every 4 units along a line of 80; the ground is no spline.
    EXPECT_NEAR(double(scatter().getInstanceCount()), 20., 1.);
    for (const Point3& position : shownPositions()) {
        EXPECT_NEAR(position.y, -30.f, 1e-3f);
        EXPECT_NEAR(position.z, 0.f, 1e-3f);
        EXPECT_LE(std::abs(position.x), 40.f + 1e-3f);
    }
}

TEST_F(ScatterRollouts, ControlsFollowTheirEnablingRules) {
    createScatter(20);
    ui.emplace(node(u"Scat"));
    EXPECT_FALSE(ui->param(Param::LEGACY).isVisible()) << "a new scatter has no old behaviours";
    EXPECT_FALSE(ui->param(Param::REST_POSE_FRAME).isEnabled());
    ui->param(Param::TEMPORAL_CONSISTENCY).click();
    EXPECT_TRUE(ui->param(Param::REST_POSE_FRAME).isEnabled());

    EXPECT_FALSE(ui->param(Param::SCALE_MIN, 1).isEnabled()) << "uniform scaling takes the X values";
    EXPECT_TRUE(ui->param(Param::SCALE_MIN, 0).isEnabled());
    ui->param(Param::UNIFORM_SCALING).click();
    EXPECT_TRUE(ui->param(Param::SCALE_MAX, 2).isEnabled());

    EXPECT_FALSE(ui->param(Param::GRID_TYPE).isEnabled()) << "random surface scattering";
    EXPECT_FALSE(ui->param(Param::INSTANCES_DENSITY_SQUARE_SIZE).isEnabled());
    ui->param(Param::INSTANCES_USE_DENSITY).click();
    EXPECT_TRUE(ui->param(Param::INSTANCES_DENSITY_SQUARE_SIZE).isEnabled());
    ui->param(Param::SURFACE_TYPE, 1).click();
    EXPECT_TRUE(ui->param(Param::GRID_TYPE).isEnabled());
    EXPECT_FALSE(ui->param(Param::UV_SCALE_V).isEnabled()) << "V is locked to U";
    EXPECT_FALSE(ui->param(Param::SURFACE_COUNT).isEnabled());

    EXPECT_FALSE(ui->param(Param::POINT_CLOUD_FRACTION).isEnabled());
    ui->param(Param::PREVIZ_TYPE).choose(u"Point cloud");
    EXPECT_TRUE(ui->param(Param::POINT_CLOUD_FRACTION).isEnabled());
    ui->param(Param::PREVIZ_TYPE).choose(u"Full");
    EXPECT_FALSE(ui->param(Param::USE_ORIGINAL_WIRE_COLORS).isEnabled());

    // One distribution object under the UV map, then random with a density: the factor takes effect.
    EXPECT_FALSE(ui->control(5170).isEnabled());
    ui->param(Param::SURFACE_TYPE, 0).click();
    ui->param(Param::DISTRIBUTION_OBJECTS).selectRows({0});
    EXPECT_TRUE(ui->control(5170).isEnabled());
    EXPECT_FALSE(ui->control(5397).isEnabled()) << "a single instanced object";

    const std::string folder = newScratchFolder();
    for (const MCHAR* title :
         {u"Objects", u"Scattering", u"Transformations", u"Viewport Display", u"Surface Scattering"}) {
        ui->screenshot(folder + "/scatter-" + MSTR(title).ToUTF8() + ".png", title);
    }
}

TEST_F(ScatterRollouts, ConvertingAfterTheTimeMovedTakesTheResultUpToThatTime) {
    createScatter(5);
    ui.emplace(node(u"Scat"));
    ip->SetQuietMode(FALSE);
    const int before = ip->GetRootNode()->NumberOfChildren();
    ip->SetTime(10 * GetTicksPerFrame());
    ui->control(u"Convert to max geometry").click();
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), before + 5);
    EXPECT_TRUE(user.messageBoxes().empty());

    block().SetValue(Param::AUTOMATIC_UPDATES, 0, FALSE);
    ip->SetTime(20 * GetTicksPerFrame());
    ui->control(u"Convert to max geometry").click();
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), before + 5) << "a kept result is not regenerated";
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_THAT(MSTR(user.messageBoxes()[0].text.c_str()).ToUTF8(), testing::HasSubstr("Update now"));
    ui->control(u"Update now").click();
    ui->control(u"Convert to max geometry").click();
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), before + 10);
}

TEST_F(ScatterRollouts, OnlyAMigratedScatterShowsTheLegacySwitch) {
    createScatter(5);
    saveAsVersion(block(), 1246);
    const MSTR file = scratchPath(u"old.max");
    ASSERT_TRUE(ip->SaveToFile(file.data()));
    ASSERT_TRUE(ip->LoadFromFile(file.data()));
    ui.emplace(node(u"Scat"));
    EXPECT_TRUE(ui->param(Param::LEGACY).isVisible());
    EXPECT_THAT(ui->param(Param::LEGACY).tooltip().ToUTF8(), testing::HasSubstr("backward compatibility"));
}

TEST_F(ScatterRollouts, AManyInstancesConversionAsksFirst) {
    ScatterObject& object = createScatter(250);
    ui.emplace(node(u"Scat"));
    const int before = ip->GetRootNode()->NumberOfChildren();
    ip->SetQuietMode(FALSE);
    user.willPress(IDCANCEL);
    ui->control(u"Convert to max geometry").click();
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_THAT(MSTR(user.messageBoxes()[0].text.c_str()).ToUTF8(),
                testing::HasSubstr("create up to 250 new scene objects"));
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), before);
    block().SetValue(Param::SURFACE_COUNT, 0, 249);
    ASSERT_EQ(object.getInstanceCount(), 249);
    ui->control(u"Convert to max geometry").click();
    EXPECT_EQ(ip->GetRootNode()->NumberOfChildren(), before + 249) << "no question below 250";
    EXPECT_EQ(user.messageBoxes().size(), 1u);
}

} // namespace
} // namespace Testing
