#include "tamrixmaxshared/contract/distancetex.h"
#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxutils/distancetex/distancetex.h"
#include "tamrixmaxutils/distancetex/rollout.h"
#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/editors.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/mesh.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/particles.h>
#include <host/rollup.h>
#include <host/shape.h>
#include <host/triobject.h>
#include <windows/display.h>

#include <numbers>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = DistanceTexParam;

/// Particles of one triangle each, set out along X, as the host's particle systems hand them out.
class ShapedParticles final : public GeomObject, public IParticleObjectExt {
public:
    static constexpr int COUNT = 3;

    ShapedParticles() {
        shape.setNumVerts(3);
        shape.setVert(0, 0.f, 0.f, 0.f);
        shape.setVert(1, 1.f, 0.f, 0.f);
        shape.setVert(2, 0.f, 1.f, 0.f);
        shape.setNumFaces(1);
        shape.faces[0].setVerts(0, 1, 2);
    }

    Class_ID ClassID() override { return {0x50320c9a, 0}; }
    BaseInterface* GetInterface(const Interface_ID id) override {
        return id == PARTICLEOBJECTEXT_INTERFACE ? this : GeomObject::GetInterface(id);
    }

    void UpdateParticles(INode*, const TimeValue t) override {
        updatedAt = t;
        for (int i = 0; i < COUNT; ++i) {
            places[i].SetTrans({100.f * float(i), 0.f, float(t) / 16.f});
        }
    }
    int NumParticles() override { return COUNT; }
    Mesh* GetParticleShapeByIndex(int) override { return &shape; }
    /// The last particle's place is not known.
    Matrix3* GetParticleTMByIndex(const int index) override { return index + 1 < COUNT ? &places[index] : nullptr; }

    TimeValue updatedAt = -1;

private:
    Mesh shape;
    Matrix3 places[COUNT];
};

/// Geometry that has no triangles but its render mesh, a new one for every view, as a proxy of a mesh file does.
class RenderMeshOnly final : public GeomObject {
public:
    int CanConvertToType(Class_ID) override { return FALSE; }
    Mesh* GetRenderMesh(TimeValue, INode*, View& view, BOOL& needDelete) override {
        viewSize = {view.screenW, view.screenH};
        auto* const mesh = new Mesh;
        mesh->setNumVerts(3);
        mesh->setVert(0, 0.f, 0.f, 0.f);
        mesh->setVert(1, 10.f, 0.f, 0.f);
        mesh->setVert(2, 0.f, 10.f, 0.f);
        mesh->setNumFaces(1);
        mesh->faces[0].setVerts(0, 1, 2);
        needDelete = TRUE;
        return mesh;
    }

    Point2 viewSize;
};

/// Instances of one model, 200 units apart along X, as a scatter object's script interface tells them.
class FakeScatter final : public GeomObject, public Scatter::FpInterface {
public:
    FakeScatter(INode* const model, const int count) : model(model), count(count) {}

    Class_ID ClassID() override { return TAMRIX_SCATTER_CLASS_ID; }
    BaseInterface* GetInterface(const Interface_ID id) override {
        return id == SCATTER_FP_INTERFACE_ID ? static_cast<Scatter::FpInterface*>(this) : GeomObject::GetInterface(id);
    }

    int update(Interval, const TimeValue t) override {
        updatedAt = t;
        return 0;
    }
    bool clear() override { return true; }
    int getModelCount() override { return 2; }
    /// The second model has no node.
    INode* getModelNode(const int index) override { return index == 0 ? model : nullptr; }
    int getInstanceCount() override { return count; }
    bool getInstance(const int index, TimeValue, Scatter::InstanceRecord& record) override {
        record.modelIndex = index % 5 == 4 ? 1 : 0;
        record.transform = TransMatrix({200.f * float(index), 0.f, 0.f});
        return true;
    }
    int convertInstancesToGeometry(TimeValue) override { return 0; }
    FPInterfaceDesc* GetDesc() override { return nullptr; }

    TimeValue updatedAt = -1;

private:
    INode* model;
    int count;
};

/// Where the rollout's parts lie, in the page's coordinates.
struct Layout {
    int pageHeight = 0;
    /// Of the "Color near:" swatch, the first row of the output transform.
    int outputTop = 0;
    int warningTop = 0;
    int warningBottom = 0;
    /// Of all the editor's rollouts together.
    int contentHeight = 0;
};

RECT rectOf(const HWND window) {
    RECT area = {};
    GetWindowRect(window, &area);
    return area;
}

Layout layoutOf(const Testing::Rollouts& ui) {
    // Places are read from the screen, where the rollup's last arrangement may still be on its way.
    Testing::settle();
    const HWND page = ui.page(u"Tamrix Distance Texmap");
    RECT client = {};
    GetClientRect(page, &client);
    const RECT pageArea = rectOf(page);
    const RECT swatch = rectOf(ui.param(Param::COLOR_NEAR).window);
    const RECT warning = rectOf(ui.control(IDC_DISTANCE_SCATTER_WARNING).window);
    IRollupWindow* const rollup = HostStandin::rollupOf(HostStandin::Editor::MATERIAL_EDITOR);
    return {.pageHeight = client.bottom,
            .outputTop = static_cast<int>(swatch.top - pageArea.top),
            .warningTop = static_cast<int>(warning.top - pageArea.top),
            .warningBottom = static_cast<int>(warning.bottom - pageArea.top),
            .contentHeight = rollup ? rollup->GetContentSize().cy : 0};
}

class Distance : public RenderTest {
protected:
    /// The map of a script's expression, updated at `t`.
    DistanceTex& make(const std::string& expression, const TimeValue t = 0) {
        script("environmentMap = " + expression);
        return updated(t);
    }

    DistanceTex& updated(const TimeValue t = 0) {
        auto& map = dynamic_cast<DistanceTex&>(*ip->GetEnvironmentMap());
        Interval valid = FOREVER;
        map.Update(t, valid);
        validity = valid;
        return map;
    }

    AColor colorAt(DistanceTex& map, const Pos& position) {
        point.position = position;
        return map.EvalColor(point);
    }

    Point3 bumpAt(DistanceTex& map, const Pos& position) {
        point.position = position;
        return map.EvalNormalPerturb(point);
    }

    static bool isNear(const AColor& a, const AColor& b, const float tolerance = 1e-4f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance &&
               std::abs(a.a - b.a) < tolerance;
    }

    /// A closed circle of four Bezier arcs in the XY plane around the origin.
    INode& makeCircle(const float radius) {
        auto* const shape = new SplineShape;
        const float handle = radius * 0.5522848f;
        shape->splines.push_back({{{{radius, 0.f, 0.f}, {0.f, -handle, 0.f}, {0.f, handle, 0.f}},
                                   {{0.f, radius, 0.f}, {handle, 0.f, 0.f}, {-handle, 0.f, 0.f}},
                                   {{-radius, 0.f, 0.f}, {0.f, handle, 0.f}, {0.f, -handle, 0.f}},
                                   {{0.f, -radius, 0.f}, {-handle, 0.f, 0.f}, {handle, 0.f, 0.f}}},
                                  true});
        return *ip->CreateObjectNode(shape, u"Circle");
    }

    UvwContext point{0};
    Interval validity;
};

TEST_F(Distance, TheColourBlendsFromNearToFarWithTheDistanceToTheListedSurface) {
    DistanceTex& map = make("TamrixDistance nodes:#(Plane length:400 width:400 lengthsegs:1 widthsegs:1)");
    EXPECT_EQ(map.getPrimitives().size(), 2);
    struct Case {
        float height;
        float grey;
    };
    for (const auto& [height, grey] : {Case{0.f, 0.f}, {50.f, 0.5f}, {-25.f, 0.25f}, {100.f, 1.f}, {180.f, 1.f}}) {
        EXPECT_TRUE(isNear(colorAt(map, {10.f, -30.f, height}), {grey, grey, grey, 1.f})) << height;
    }
    EXPECT_NEAR(map.EvalMono(point), 1.f, 1e-6f);

    // Far below near is far at near: a hard switch there.
    script("environmentMap.distanceNear = 40; environmentMap.distanceFar = 10");
    updated();
    EXPECT_TRUE(isNear(colorAt(map, {0.f, 0.f, 39.f}), {0.f, 0.f, 0.f, 1.f}));
    EXPECT_TRUE(isNear(colorAt(map, {0.f, 0.f, 41.f}), {1.f, 1.f, 1.f, 1.f}));
    script("environmentMap.distanceNear = 0; environmentMap.distanceFar = 0");
    updated();
    EXPECT_TRUE(isNear(colorAt(map, {0.f, 0.f, 0.f}), {1.f, 1.f, 1.f, 1.f})) << "both at 0: far everywhere";

    // A scale of 0 shrinks the window to nothing, and maps take the place of colours.
    script("environmentMap.distanceFar = 100; environmentMap.distanceScaleTexmap = TamrixColor color:(color 0 0 0)");
    updated();
    EXPECT_TRUE(isNear(colorAt(map, {0.f, 0.f, 1.f}), {1.f, 1.f, 1.f, 1.f}));
    script("environmentMap.distanceScaleTexmapOn = off; environmentMap.texmapNear = TamrixColor color:(color 0 0 255)");
    updated();
    EXPECT_TRUE(isNear(colorAt(map, {0.f, 0.f, 50.f}), {0.5f, 0.5f, 1.f, 1.f}));
    script("environmentMap.texmapNearOn = off");
    updated();
    EXPECT_TRUE(isNear(colorAt(map, {0.f, 0.f, 50.f}), {0.5f, 0.5f, 0.5f, 1.f}));
}

TEST_F(Distance, WithoutGeometryItIsRedAndFlat) {
    for (const std::string& nodes : {std::string("()"), std::string(" nodes:#(b)")}) {
        script("b = Box()");
        script("environmentMap = TamrixDistance" + nodes + "; delete b");
        DistanceTex& map = updated();
        EXPECT_TRUE(map.getPrimitives().isEmpty());
        EXPECT_TRUE(isNear(colorAt(map, Pos::ZERO), {1.f, 0.f, 0.f, 1.f})) << nodes;
        EXPECT_EQ(bumpAt(map, Pos::ZERO), Point3());
        EXPECT_EQ(map.getNoObjectsShader().getText(), u"Distance: no objects");
    }
}

TEST_F(Distance, PointsInsideAClosedMeshTakeTheInsideColourButNeverInsideACurve) {
    DistanceTex& map = make("TamrixDistance useInside:on nodes:#(Box length:100 width:100 height:100)");
    EXPECT_EQ(map.getPrimitives().size(), 12);
    EXPECT_TRUE(isNear(colorAt(map, {0.f, 0.f, 50.f}), {1.f, 0.f, 0.f, 1.f}));
    EXPECT_TRUE(isNear(colorAt(map, {10.f, 20.f, 99.f}), {1.f, 0.f, 0.f, 1.f}));
    EXPECT_TRUE(isNear(colorAt(map, {0.f, 0.f, 150.f}), {0.5f, 0.5f, 0.5f, 1.f})) << "outside, the gradient";
    EXPECT_EQ(bumpAt(map, {0.f, 0.f, 50.f}), Point3()) << "no relief inside";

    script("environmentMap.colorInside = color 0 255 0");
    updated();
    EXPECT_TRUE(isNear(colorAt(map, {0.f, 0.f, 50.f}), {0.f, 1.f, 0.f, 1.f}));
    script("environmentMap.useInside = off");
    updated();
    EXPECT_TRUE(isNear(colorAt(map, {0.f, 0.f, 50.f}), {0.5f, 0.5f, 0.5f, 1.f})) << "the gradient, as outside";

    INode& circle = makeCircle(50.f);
    script("environmentMap.useInside = on; environmentMap.nodes = #(getNodeByName \"Circle\")");
    updated();
    EXPECT_NEAR(colorAt(map, Pos::ZERO).r, 0.5f, 0.01f) << "the curve has no inside";
    circle.SetNodeTM(0, TransMatrix({0.f, 0.f, 30.f}));
    updated();
    EXPECT_NEAR(colorAt(map, {50.f, 0.f, 0.f}).r, 0.3f, 1e-4f) << "the curve is where its node is";
}

TEST_F(Distance, CurvesBecomeSegmentsThatCloseTheirLoop) {
    makeCircle(50.f);
    DistanceTex& map = make("TamrixDistance nodes:#(getNodeByName \"Circle\")");
    const ArrayView<const DistancePrimitive> segments = map.getPrimitives();
    // The shape's own 6 steps between each two of its 4 knots.
    ASSERT_EQ(segments.size(), 28);
    for (std::int64_t i = 0; i < segments.size(); ++i) {
        const DistancePrimitive& segment = segments[i];
        EXPECT_EQ(segment.edge1, segment.edge2);
        EXPECT_NEAR(length(segment.origin - Pos::ZERO), 50.f, 0.05f);
        const DistancePrimitive& next = segments[(i + 1) % segments.size()];
        EXPECT_LT(distance(segment.origin + segment.edge1, next.origin), 1e-4f) << i;
    }
    EXPECT_NEAR(colorAt(map, Pos::ZERO).r, 0.5f, 0.01f);
    EXPECT_NEAR(colorAt(map, {0.f, 50.f, 40.f}).r, 0.4f, 1e-4f);
}

TEST_F(Distance, LightsParticlesAndOtherGeometryGiveTheirShapes) {
    DistanceTex& map = make("TamrixDistance nodes:#(TamrixLight shape:1 width:80 height:80 pos:[0,0,200])");
    EXPECT_FALSE(map.getPrimitives().isEmpty());
    EXPECT_NEAR(colorAt(map, {0.f, 0.f, 150.f}).r, 0.5f, 1e-4f) << "the rectangle is at the light";

    auto* const particles = new ShapedParticles;
    INode* const node = ip->CreateObjectNode(particles, u"Particles");
    IParamBlock2& block = *map.GetParamBlock(0);
    block.SetCount(Param::NODES, 0);
    block.Append(Param::NODES, 1, &node);
    updated(160);
    EXPECT_EQ(particles->updatedAt, 160);
    EXPECT_EQ(map.getPrimitives().size(), ShapedParticles::COUNT - 1) << "a particle without a place is left out";
    EXPECT_NEAR(colorAt(map, {100.f, 0.f, 30.f}).r, 0.2f, 1e-4f) << "each particle where it is at that time";

    auto* const other = new RenderMeshOnly;
    block.SetValue(Param::NODES, 0, ip->CreateObjectNode(other, u"Other"), 0);
    updated();
    EXPECT_EQ(map.getPrimitives().size(), 1);
    EXPECT_EQ(other->viewSize, Point2(640.f, 480.f)) << "seen through a view of its own";
}

TEST_F(Distance, AScatterGivesItsInstancesModelsUpToItsBudget) {
    script(R"(Plane name:"Model" length:100 width:100 lengthsegs:1 widthsegs:1 pos:[0,0,1000])");
    INode* const small = ip->CreateObjectNode(new FakeScatter(&node(u"Model"), 4), u"Scatter");
    DistanceTex& map = make(R"(TamrixDistance nodes:#(getNodeByName "Scatter"))", 160);
    EXPECT_EQ(map.getPrimitives().size(), 8) << "two triangles for each instance of the model with a node";
    EXPECT_FALSE(map.isScatterCapped());
    EXPECT_EQ(dynamic_cast<FakeScatter&>(*small->GetObjectRef()).updatedAt, 160);
    EXPECT_NEAR(colorAt(map, {600.f, 0.f, 50.f}).r, 0.5f, 1e-4f) << "in the instance's place, not the model's";
    const Rollouts ui(map);
    const Layout uncapped = layoutOf(ui);

    // 6,000,000 triangles in all, of which the first 5,000,000 count.
    INode* const large = ip->CreateObjectNode(new FakeScatter(&node(u"Model"), 3'750'000), u"Large");
    IParamBlock2& block = *map.GetParamBlock(0);
    block.SetValue(Param::NODES, 0, large, 0);
    updated();
    ASSERT_EQ(map.getPrimitives().size(), DistanceTex::SCATTER_TRIANGLE_BUDGET);
    EXPECT_TRUE(map.isScatterCapped());
    // The last of them is a triangle of the 2,500,000th instance with a model: index 3,124,998.
    EXPECT_NEAR(map.getPrimitives().back().origin.x / 200.f, 3'124'998.f, 1.f);
    ASSERT_TRUE(ui.control(IDC_DISTANCE_SCATTER_WARNING).isVisible());

    // The warning makes room for itself below the node input, and gives it back when it goes.
    const Layout capped = layoutOf(ui);
    const int room = capped.pageHeight - uncapped.pageHeight;
    EXPECT_GE(room, capped.warningBottom - capped.warningTop);
    EXPECT_EQ(capped.outputTop - uncapped.outputTop, room) << "the output transform moves down by as much";
    EXPECT_GE(capped.outputTop, capped.warningBottom);
    EXPECT_LT(uncapped.outputTop, capped.warningBottom) << "no band where it is hidden";
    EXPECT_EQ(capped.contentHeight - uncapped.contentHeight, room) << "the panels below follow the page";
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/distancetex-capped.png"));
    }

    block.SetValue(Param::NODES, 0, small, 0);
    updated();
    EXPECT_FALSE(ui.control(IDC_DISTANCE_SCATTER_WARNING).isVisible());
    const Layout again = layoutOf(ui);
    EXPECT_EQ(again.pageHeight, uncapped.pageHeight);
    EXPECT_EQ(again.outputTop, uncapped.outputTop);
    EXPECT_EQ(again.contentHeight, uncapped.contentHeight);
}

TEST_F(Distance, TheUpdateFollowsTheAnimationOfTheListedNodes) {
    script(R"(ball = Sphere radius:10 segs:32
        animate on (at time 0 ball.pos = [0,0,0]; at time 1 ball.pos = [0,0,100]))");
    DistanceTex& map = make("TamrixDistance nodes:#(ball)");
    EXPECT_FALSE(validity.InInterval(160)) << "the ball moves over the first frame";
    EXPECT_NEAR(colorAt(map, {0.f, 0.f, 60.f}).r, 0.5f, 0.01f);
    updated(160);
    EXPECT_NEAR(colorAt(map, {0.f, 0.f, 60.f}).r, 0.3f, 0.01f);
}

TEST_F(Distance, TheBumpLeansTowardsTheBrighterSideInTheBlendAlone) {
    DistanceTex& map = make("TamrixDistance nodes:#(Plane length:400 width:400)");
    point.normal = Dir::UNIT_X;
    // Far is brighter: towards the plane, below, by the full difference of 1.
    const Point3 between = bumpAt(map, {0.f, 0.f, 50.f});
    EXPECT_LT(length(toDir(between) - Dir(-1.f, 0.f, -1.f)), 1e-5f);
    EXPECT_EQ(bumpAt(map, {0.f, 0.f, 150.f}), Point3()) << "beyond far";
    script("environmentMap.distanceNear = 20");
    updated();
    EXPECT_EQ(bumpAt(map, {0.f, 0.f, 10.f}), Point3()) << "within near";
    script("environmentMap.colorNear = color 128 128 128; environmentMap.colorFar = color 0 0 0");
    updated();
    const float difference = 128.f / 255.f;
    EXPECT_LT(length(toDir(bumpAt(map, {0.f, 0.f, 50.f})) - Dir(-1.f, 0.f, 1.f) * difference), 1e-5f);
    script("environmentMap.colorFar = color 128 128 128");
    updated();
    EXPECT_EQ(bumpAt(map, {0.f, 0.f, 50.f}), Point3()) << "equal sides give no relief";
}

TEST_F(Distance, AClonesAnswersAtOnceWithTheSourcesGeometry) {
    DistanceTex& map =
        make("TamrixDistance nodes:#(Plane length:400 width:400) texmapFar:(TamrixColor color:(color 0 255 0))");
    const TargetLock clone(CloneRefHierarchy(&map));
    auto& copy = dynamic_cast<DistanceTex&>(*clone.get());
    EXPECT_EQ(copy.getPrimitives().size(), map.getPrimitives().size());
    EXPECT_TRUE(isNear(colorAt(copy, {0.f, 0.f, 50.f}), {0.f, 0.5f, 0.f, 1.f}));
    EXPECT_NE(copy.GetSubTexmap(1), map.GetSubTexmap(1)) << "the clone evaluates its own far map";

    const TargetLock empty(CloneRefHierarchy(&make("TamrixDistance()")));
    EXPECT_TRUE(isNear(colorAt(dynamic_cast<DistanceTex&>(*empty.get()), Pos::ZERO), {1.f, 0.f, 0.f, 1.f}));
}

TEST_F(Distance, TheListTakesGeometryShapesLightsAndScattersOnly) {
    INode& circle = makeCircle(10.f);
    script(R"(Box name:"B"; Freecamera name:"C"; Dummy name:"D"; TamrixLight name:"L"; Omnilight name:"O")");
    IParamBlock2& block = *make("TamrixDistance()").GetParamBlock(0);
    block.SetCount(Param::NODES, 1);
    const std::pair<INode*, bool> cases[] = {{&node(u"B"), true},  {&circle, true},      {&node(u"L"), true},
                                             {&node(u"C"), false}, {&node(u"D"), false}, {&node(u"O"), false}};
    for (const auto& [candidate, accepted] : cases) {
        EXPECT_EQ(block.SetValue(Param::NODES, 0, candidate, 0) != FALSE, accepted)
            << MSTR(candidate->GetName()).ToUTF8();
    }
}

TEST_F(Distance, TheRolloutCountsTheNodesAndEnablesTheInsideWhileItIsUsed) {
    script(R"(a = Box name:"A"; b = Sphere name:"B")");
    const Rollouts ui(make("TamrixDistance nodes:#(a, b)"));
    EXPECT_EQ(ui.control(IDC_DISTANCE_EDIT_LIST).text(), u"2 objects included...");
    EXPECT_FALSE(ui.param(Param::COLOR_INSIDE).isEnabled());
    EXPECT_FALSE(ui.param(Param::TEXMAP_INSIDE).isEnabled());
    EXPECT_FALSE(ui.param(Param::TEXMAP_INSIDE_ON).isEnabled());
    EXPECT_FALSE(ui.control(IDC_DISTANCE_SCATTER_WARNING).isVisible());
    EXPECT_THAT(ui.param(Param::DISTANCE_SCALE_TEXMAP).tooltip().ToUTF8(), testing::StartsWith("When used, both near"));
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        ui.screenshot(folder + std::string("/distancetex.png"));
    }

    ui.param(Param::USE_INSIDE).click();
    EXPECT_TRUE(ui.param(Param::COLOR_INSIDE).isEnabled());
    EXPECT_TRUE(ui.param(Param::TEXMAP_INSIDE_ON).isEnabled());

    ui.param(Param::NODES).selectRows({0});
    ui.control(IDC_DISTANCE_REMOVE).click();
    EXPECT_EQ(ui.control(IDC_DISTANCE_EDIT_LIST).text(), u"1 object included...");
    EXPECT_TRUE(ui.control(IDC_DISTANCE_PICK).pick(node(u"A")));
    EXPECT_EQ(ui.control(IDC_DISTANCE_EDIT_LIST).text(), u"2 objects included...");

    theHold.Flush();
    {
        const ListAnswer answer(u"Exclude/Include", {{u"B"}});
        ui.control(IDC_DISTANCE_EDIT_LIST).click();
    }
    EXPECT_EQ(ui.control(IDC_DISTANCE_EDIT_LIST).text(), u"1 object included...");
    EXPECT_THAT(theHold.UndoNames(), testing::ElementsAre(u"")) << "the list's dialog records an unnamed step";
}

} // namespace
} // namespace Testing
