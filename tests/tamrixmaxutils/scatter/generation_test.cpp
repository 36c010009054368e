#include "tests/support/render/rendertest.h"
#include "tests/tamrixmaxutils/scatter/testscatter.h"

#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmaxshared/conversions.h"

#include <host/animation.h>
#include <host/modifier.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/shape.h>
#include <host/triobject.h>
#include <host/viewport.h>

#include <cmath>

using namespace Tamrix;

namespace Testing {
namespace {

using Param = ScatterParam;

/// A line along X that rises by 100 units at `growsAt`, when a second line appears beside it.
class GrowingShape final : public ForeignObject<ShapeObject> {
public:
    static constexpr SClass_ID SUPER_CLASS = SHAPE_CLASS_ID;
    static constexpr TimeValue growsAt = 1000;

    using ForeignObject::ForeignObject;

    int CanConvertToType(const Class_ID id) override { return id == splineShapeClassID; }
    ::Object* ConvertToType(TimeValue, Class_ID) override { return this; }
    void MakePolyShape(const TimeValue t, PolyShape& shape, int, BOOL) override {
        const bool grown = t >= growsAt;
        const float z = grown ? 100.f : 0.f;
        shape.lines = {{{{-40.f, 0.f, z}, {40.f, 0.f, z}}, false}};
        if (grown) {
            shape.lines.push_back({{{-40.f, 20.f, z}, {40.f, 20.f, z}}, false});
        }
    }
};

ForeignClass<GrowingShape> growingShapeClass(u"GrowingShape", Class_ID(0x7e57, 0x4a21));

/// Bends a mesh over time: at frame f a vertex rises by f / 1000 times the square of its X.
class Bend final : public ForeignModifier {
public:
    using ForeignModifier::ForeignModifier;

    static float rise(const TimeValue t, const float x) {
        return float(t) / float(GetTicksPerFrame()) / 1000.f * x * x;
    }

    ChannelMask ChannelsUsed() override { return GEOM_CHANNEL; }
    ChannelMask ChannelsChanged() override { return GEOM_CHANNEL; }
    Interval LocalValidity(const TimeValue t) override { return Interval(t, t); }
    void ModifyObject(const TimeValue t, ModContext&, ObjectState* const state, INode*) override {
        auto* const object = static_cast<TriObject*>(state->obj);
        for (Point3& vertex : object->GetMesh().verts) {
            vertex.z += rise(t, vertex.x);
        }
        object->GetMesh().InvalidateGeomCache();
        object->UpdateValidity(Interval(t, t));
    }
};

ForeignClass<Bend> bendClass(u"TestBend", Class_ID(0x7e57, 0x4a22));

/// Takes every face of a mesh away from frame 50 on.
class Vanish final : public ForeignModifier {
public:
    using ForeignModifier::ForeignModifier;

    static constexpr TimeValue vanishesAt = 50 * 160;

    ChannelMask ChannelsUsed() override { return GEOM_CHANNEL | TOPO_CHANNEL; }
    ChannelMask ChannelsChanged() override { return GEOM_CHANNEL | TOPO_CHANNEL; }
    Interval LocalValidity(const TimeValue t) override { return Interval(t, t); }
    void ModifyObject(const TimeValue t, ModContext&, ObjectState* const state, INode*) override {
        auto* const object = static_cast<TriObject*>(state->obj);
        if (t >= vanishesAt) {
            object->GetMesh().setNumFaces(0);
        }
        object->UpdateValidity(Interval(t, t));
    }
};

ForeignClass<Vanish> vanishClass(u"TestVanish", Class_ID(0x7e57, 0x4a23));

class ScatterGenerationTest : public RenderTest {
protected:
    /// A plane of 20 x 20 units at the origin and a box of 2 units to scatter on it.
    ScatterGenerationTest() {
        script(R"(
            Plane name:"Ground" length:20 width:20
            Box name:"Pebble" length:2 width:2 height:2 pos:[100,0,0])");
    }

    TestScatter& scatterOn(const std::vector<const MCHAR*>& ground, const std::vector<const MCHAR*>& models) {
        TestScatter& scatter = createTestScatter();
        for (const MCHAR* name : ground) {
            add(scatter, Param::DISTRIBUTION_OBJECTS, Param::DISTRIBUTION_OBJECTS_DENSITY, &node(name));
        }
        for (const MCHAR* name : models) {
            add(scatter, Param::SCATTERED_OBJECTS, Param::SCATTERED_OBJECTS_FREQUENCY, &node(name));
        }
        return scatter;
    }

    static void add(TestScatter& scatter, const ParamID nodes, const ParamID weights, INode* node) {
        IParamBlock2& block = scatter.getBlock();
        block.Append(nodes, 1, &node);
        const float one = 1.f;
        block.Append(weights, 1, &one);
    }

    static void set(TestScatter& scatter, const ParamID id, const int value) {
        scatter.getBlock().SetValue(id, 0, value);
    }
    static void set(TestScatter& scatter, const ParamID id, const float value) {
        scatter.getBlock().SetValue(id, 0, value);
    }
};

TEST_F(ScatterGenerationTest, TheConfigurationFollowsTheBlock) {
    TestScatter& scatter = createTestScatter();
    Scatter::Config config = scatter.readConfig(0);
    EXPECT_EQ(config.maxCount, 1000000);
    EXPECT_EQ(config.seed, 1);
    EXPECT_FLOAT_EQ(config.density, 10.f) << "1000 per square of 10";
    EXPECT_TRUE(std::isnan(config.lastRenderCamera.x));

    set(scatter, Param::SCATTER_TYPE, ScatterType::VOLUME);
    EXPECT_FLOAT_EQ(scatter.readConfig(0).density, 1.f) << "1000 per cube of 10";

    // The lock of V copies U's jitter, scale and offset; without it V keeps its own.
    set(scatter, Param::UVJITTER_X, 0.3f);
    set(scatter, Param::UVJITTER_Y, 0.7f);
    set(scatter, Param::UV_SCALE_U, 0.2f);
    set(scatter, Param::UV_OFFSET_V, 0.9f);
    config = scatter.readConfig(0);
    EXPECT_EQ(config.uvJitterV, 0.3f);
    EXPECT_EQ(config.uvScaleV, 0.2f);
    EXPECT_EQ(config.uvOffsetV, config.uvOffsetU);
    set(scatter, Param::UV_LOCK, 0);
    config = scatter.readConfig(0);
    EXPECT_EQ(config.uvJitterV, 0.7f);
    EXPECT_EQ(config.uvScaleV, 0.1f);
    EXPECT_EQ(config.uvOffsetV, 0.9f);

    // Uniform scaling takes X for all three axes, its step flag too.
    IParamBlock2& block = scatter.getBlock();
    block.SetValue(Param::SCALE_MIN, 0, Point3(0.5f, 2.f, 3.f));
    block.SetValue(Param::SCALE_MAX, 0, Point3(1.5f, 4.f, 9.f));
    set(scatter, Param::SCALE_STEPS_X_ENABLED, 1);
    config = scatter.readConfig(0);
    EXPECT_EQ(config.transforms.scaleMin, Dir(0.5f));
    EXPECT_EQ(config.transforms.scaleRange, Dir(1.f));
    EXPECT_TRUE(config.transforms.scaleStepping.y && config.transforms.scaleStepping.z);
    set(scatter, Param::UNIFORM_SCALING, 0);
    config = scatter.readConfig(0);
    EXPECT_EQ(config.transforms.scaleRange, Dir(1.f, 2.f, 6.f));
    EXPECT_FALSE(config.transforms.scaleStepping.y);

    // The planar map sets channel 0; the legacy switches count only under the master switch.
    set(scatter, Param::UV_CHANNEL, 3);
    EXPECT_EQ(scatter.readConfig(0).mapChannel, 3);
    set(scatter, Param::UV_PLANAR_MAP, 1);
    EXPECT_EQ(scatter.readConfig(0).mapChannel, 0);
    set(scatter, Param::CORRELATED_JITTER, 1);
    set(scatter, Param::LEGACY_SPLINE_POINTS, 1);
    EXPECT_TRUE(scatter.readConfig(0).correlatedJitter && scatter.readConfig(0).legacySplinePoints);
    set(scatter, Param::LEGACY, 0);
    EXPECT_FALSE(scatter.readConfig(0).correlatedJitter || scatter.readConfig(0).legacySplinePoints);
}

TEST_F(ScatterGenerationTest, TheDisplayOrderIsAFixedShuffleOfTheSeed) {
    struct Case {
        int count;
        std::vector<int> order;
    };
    for (const Case& test : {Case{5, {1, 0, 2, 4, 3}}, Case{3, {0, 1, 2}}}) {
        TestScatter& scatter = scatterOn({u"Ground"}, {u"Pebble"});
        set(scatter, Param::COUNT, test.count);
        scatter.regenerate(Interval(0, 0), 0, false);
        ASSERT_EQ(scatter.getInstanceCount(), test.count);
        const ArrayView<const Scatter::Instance> instances = scatter.core.getInstances();
        std::vector<int> order;
        for (int i = 0; i < test.count; ++i) {
            order.push_back(int(&scatter.getDisplayedInstance(i) - instances.data()));
        }
        EXPECT_EQ(order, test.order) << test.count;
    }
}

TEST_F(ScatterGenerationTest, UnusableInputsLeaveTheResultOrClearIt) {
    TestScatter& scatter = scatterOn({u"Ground"}, {u"Pebble"});
    scatter.regenerate(Interval(0, 0), 0, false);
    ASSERT_EQ(scatter.getInstanceCount(), 1000);
    EXPECT_FALSE(scatter.regenerateNeeded);

    // A node list longer than its weights is a block in the middle of an edit: nothing changes.
    INode* ground = &node(u"Ground");
    scatter.getBlock().Append(Param::DISTRIBUTION_OBJECTS, 1, &ground);
    scatter.shownValidity = Interval(5, 5);
    scatter.displayDataStale = false;
    scatter.regenerate(Interval(7, 7), 7, true);
    EXPECT_EQ(scatter.getInstanceCount(), 1000);
    EXPECT_EQ(scatter.validity, FOREVER);
    EXPECT_EQ(scatter.generatedInterval, Interval(0, 0));
    EXPECT_FALSE(scatter.displayDataStale);
    scatter.getBlock().Delete(Param::DISTRIBUTION_OBJECTS, 1, 1);

    // Switched off at time 0, though on later: cleared, and tried again next time.
    script("s = getNodeByName \"Scatter\"; s.enable = false; animate on (at time 10 s.enable = true)");
    const TimeValue later = 10 * GetTicksPerFrame();
    ASSERT_EQ(scatter.getBlock().GetInt(Param::ENABLE, later), 1);
    scatter.regenerate(Interval(later, later), later, false);
    EXPECT_EQ(scatter.getInstanceCount(), 0);
    EXPECT_EQ(scatter.getModelCount(), 0);
    EXPECT_TRUE(scatter.regenerateNeeded);
}

TEST_F(ScatterGenerationTest, ModelsAreTheUsableScatteredObjectsInListOrder) {
    script(R"(
        Dummy name:"Marker"
        Sphere name:"Ball" radius:1 pos:[0,50,0])");
    TestScatter& scatter = scatterOn({u"Ground"}, {u"Marker", u"Pebble", u"Ball"});
    IParamBlock2& block = scatter.getBlock();
    block.SetValue(Param::SCATTERED_OBJECTS_FREQUENCY, 0, 5.f, 1);
    block.SetValue(Param::SCATTERED_OBJECTS_FREQUENCY, 0, 0.f, 2);
    const Stack<Scatter::InstanceType> types = scatter.buildInstanceTypes(0);
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types[0].node, &node(u"Pebble"));
    EXPECT_EQ(types[1].node, &node(u"Ball"));
    EXPECT_EQ(types[0].frequency, 5.f);
    EXPECT_EQ(types[1].frequency, 0.f);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(types[0].reserved), 0x7FC00001u);
    EXPECT_EQ(types[1].boxMin, Dir(-1.f, -1.f, -1.f));
    EXPECT_EQ(types[1].boxMax, Dir(1.f, 1.f, 1.f));

    scatter.regenerate(Interval(0, 0), 0, false);
    EXPECT_EQ(scatter.getModelCount(), 2);
    EXPECT_EQ(scatter.getModelNode(1), &node(u"Ball"));
    EXPECT_EQ(scatter.getModelNode(-1), nullptr);
    EXPECT_EQ(scatter.getModelNode(2), nullptr);
    for (const Scatter::Instance& instance : scatter.core.getInstances()) {
        EXPECT_EQ(instance.typeIndex, 0) << "a frequency of 0 is never chosen";
    }

    // One object alone has the frequency 1 whatever its entry holds.
    TestScatter& single = scatterOn({u"Ground"}, {u"Ball"});
    single.getBlock().SetValue(Param::SCATTERED_OBJECTS_FREQUENCY, 0, 0.f);
    EXPECT_EQ(single.buildInstanceTypes(0)[0].frequency, 1.f);
}

TEST_F(ScatterGenerationTest, TemporalConsistencyMorphsUntilAFullRegeneration) {
    script("g = getNodeByName \"Ground\"; animate on (at time 100 g.pos = [0,0,30])");
    script("Sphere name:\"Ball\" radius:1 pos:[0,50,0]");
    TestScatter& scatter = scatterOn({u"Ground"}, {u"Pebble", u"Ball"});
    set(scatter, Param::TEMPORAL_CONSISTENCY, 1);
    set(scatter, Param::COUNT, 50);

    // The first regeneration spreads at the rest pose and moves at once to the frame.
    const TimeValue middle = 50 * GetTicksPerFrame();
    const TimeValue end = 100 * GetTicksPerFrame();
    scatter.regenerate(Interval(middle, middle), middle, false);
    ASSERT_EQ(scatter.getInstanceCount(), 50);
    for (const Scatter::Instance& instance : scatter.core.getInstances()) {
        EXPECT_NEAR(instance.position.z, 15.f, 1e-3f);
    }
    const Stack<Scatter::Instance, std::int64_t> before(scatter.core.getInstances());

    // Later ones only move the instances, even when the lists have changed meanwhile.
    scatter.getBlock().Delete(Param::SCATTERED_OBJECTS, 1, 1);
    scatter.getBlock().Delete(Param::SCATTERED_OBJECTS_FREQUENCY, 1, 1);
    scatter.regenerate(Interval(end, end), end, false);
    EXPECT_EQ(scatter.getModelCount(), 2);
    ASSERT_EQ(scatter.getInstanceCount(), 50);
    for (std::int64_t i = 0; i < 50; ++i) {
        const Scatter::Instance& instance = scatter.core.getInstances()[i];
        EXPECT_NEAR(instance.position.x, before[i].position.x, 1e-4f);
        EXPECT_NEAR(instance.position.z, 30.f, 1e-3f);
    }
    scatter.regenerate(Interval(end, end), end, true);
    EXPECT_EQ(scatter.getModelCount(), 1);
}

TEST_F(ScatterGenerationTest, WithTemporalConsistencyInstancesStickToADeformingSurface) {
    script(R"(Plane name:"Sheet" length:20 width:20 lengthsegs:10 widthsegs:10)");
    ip->AddModifier(node(u"Sheet"), *static_cast<Modifier*>(bendClass.Create()));
    TestScatter& scatter = scatterOn({u"Sheet"}, {u"Pebble"});
    set(scatter, Param::TEMPORAL_CONSISTENCY, 1);
    set(scatter, Param::COUNT, 200);
    scatter.regenerate(Interval(0, 0), 0, false);
    const Stack<Scatter::Instance, std::int64_t> rest(scatter.core.getInstances());

    for (const int frame : {50, 100}) {
        const TimeValue t = frame * GetTicksPerFrame();
        scatter.regenerate(Interval(t, t), t, false);
        ASSERT_EQ(scatter.getInstanceCount(), 200);
        for (std::int64_t i = 0; i < 200; ++i) {
            const Scatter::Instance& now = scatter.core.getInstances()[i];
            // The same place of the sheet, lifted with it. Its flat faces, 2 units wide, lie above the bend between
            // their corners, by at most the rise of X = 1 at frame 100.
            EXPECT_NEAR(now.position.x, rest[i].position.x, 1e-4f);
            EXPECT_NEAR(now.position.y, rest[i].position.y, 1e-4f);
            EXPECT_NEAR(now.position.z, Bend::rise(t, now.position.x), Bend::rise(t, 1.f) + 1e-3f) << frame;
        }
    }
}

TEST_F(ScatterGenerationTest, WithTemporalConsistencyAMeshThatVanishesLeavesTheOthersOnTheirOwnSurfaces) {
    script(R"(Plane name:"Fading" length:20 width:20 pos:[-50,0,0]
              Plane name:"Rising" length:20 width:20 pos:[50,0,0]
              r = getNodeByName "Rising"; animate on (at time 100 r.pos = [50,0,30]))");
    ip->AddModifier(node(u"Fading"), *static_cast<Modifier*>(vanishClass.Create()));
    TestScatter& scatter = scatterOn({u"Fading", u"Rising"}, {u"Pebble"});
    set(scatter, Param::TEMPORAL_CONSISTENCY, 1);
    set(scatter, Param::COUNT, 40);
    scatter.regenerate(Interval(0, 0), 0, false);
    const Stack<Scatter::Instance, std::int64_t> rest(scatter.core.getInstances());

    const TimeValue end = 100 * GetTicksPerFrame();
    ASSERT_GE(end, Vanish::vanishesAt);
    scatter.regenerate(Interval(end, end), end, false);
    ASSERT_EQ(scatter.getInstanceCount(), rest.size());
    int onEach[2] = {};
    for (std::int64_t i = 0; i < rest.size(); ++i) {
        const Scatter::Instance& now = scatter.core.getInstances()[i];
        ASSERT_TRUE(now.source == 0 || now.source == 1);
        ++onEach[now.source];
        // The vanished surface leaves its instances where they were; the risen one lifts its own.
        EXPECT_NEAR(now.position.x, rest[i].position.x, 1e-4f);
        EXPECT_NEAR(now.position.z, now.source == 0 ? 0.f : 30.f, 1e-3f);
    }
    EXPECT_GT(onEach[0], 0);
    EXPECT_GT(onEach[1], 0);
}

TEST_F(ScatterGenerationTest, ALineThatAppearsLaterTakesNoOtherNodesRecord) {
    // The first node has one line at the rest pose and two at the frame; the second keeps its one line at rest.
    ip->CreateObjectNode(static_cast<::Object*>(growingShapeClass.Create()), u"Growing");
    auto* const still = new SplineShape();
    still->splines.push_back({{{Point3(-40.f, -20.f, 0.f)}, {Point3(40.f, -20.f, 0.f)}}, false});
    ip->CreateObjectNode(still, u"Still");
    TestScatter& scatter = scatterOn({u"Growing", u"Still"}, {u"Pebble"});
    set(scatter, Param::SCATTER_TYPE, ScatterType::SPLINE);
    set(scatter, Param::TEMPORAL_CONSISTENCY, 1);

    // The first time spreads at the rest pose and moves at once to the frame; the next one only moves.
    const TimeValue t = GrowingShape::growsAt;
    for (const TimeValue time : {t, t + GetTicksPerFrame()}) {
        scatter.regenerate(Interval(time, time), time, false);
        int counts[2] = {};
        for (const Scatter::Instance& instance : scatter.core.getInstances()) {
            ASSERT_TRUE(instance.source == 0 || instance.source == 1);
            ++counts[instance.source];
            // Each line follows its own node's line at the frame: the first one risen, the other one where it was.
            EXPECT_NEAR(instance.position.y, instance.source == 0 ? 0.f : -20.f, 1e-4f) << time;
            EXPECT_NEAR(instance.position.z, instance.source == 0 ? 100.f : 0.f, 1e-4f) << time;
        }
        EXPECT_EQ(counts[0], 20);
        EXPECT_EQ(counts[1], 20);
    }
}

TEST_F(ScatterGenerationTest, UpdateAcceptsOnlyAnInstantThatHoldsTheReferenceTime) {
    TestScatter& scatter = scatterOn({u"Ground"}, {u"Pebble"});
    Interval reversed(10, 10);
    reversed.SetStart(20);
    struct Case {
        Interval interval;
        TimeValue reference;
        int result;
    };
    for (const Case& test : {Case{Interval(10, 10), 20, 3}, Case{Interval(0, 100), 50, 4},
                             Case{Interval(0, 100), 200, 3}, Case{reversed, 10, 2}, Case{FOREVER, 0, 2}}) {
        EXPECT_EQ(scatter.update(test.interval, test.reference), test.result) << test.interval.Start();
        EXPECT_EQ(scatter.getInstanceCount(), 0) << "nothing regenerated";
    }
    Matrix3 view;
    ip->GetActiveViewExp().GetAffineTM(view);
    EXPECT_EQ(scatter.update(Interval(10, 10), 10), 0);
    EXPECT_EQ(scatter.getInstanceCount(), 1000);
    EXPECT_EQ(scatter.getBlock().GetPoint3(Param::LAST_RENDER_CAMERA, 0), view.GetRow(3));
}

TEST_F(ScatterGenerationTest, GetInstanceFillsAsMuchOfTheRecordAsItsSizeAllows) {
    TestScatter& scatter = scatterOn({u"Ground"}, {u"Pebble"});
    scatter.update(Interval(10, 10), 10);
    struct Case {
        std::uint64_t size;
        std::uint64_t written;
    };
    for (const Case& test : {Case{10, 8}, Case{12, 12}, Case{63, 12}, Case{64, 64}, Case{100, 64}}) {
        Scatter::InstanceRecord record;
        record.size = test.size;
        record.modelIndex = -7;
        record.transformFlags = 99;
        ASSERT_TRUE(scatter.getInstance(3, 10, record)) << test.size;
        EXPECT_EQ(record.size, test.written);
        EXPECT_EQ(record.modelIndex, test.written >= 12 ? 0 : -7);
        EXPECT_EQ(record.transformFlags, test.written == 64 ? 2u | 4u : 99u) << "no rotation or scale, but moved";
        if (test.written == 64) {
            EXPECT_EQ(record.transform.GetTrans(), toPoint3(scatter.getInstanceTransform(3).getTranslation()));
        }
    }
    Scatter::InstanceRecord record;
    EXPECT_FALSE(scatter.getInstance(3, 11, record)) << "outside the regenerated interval";
    EXPECT_FALSE(scatter.getInstance(1000, 10, record));
    EXPECT_FALSE(scatter.getInstance(-1, 10, record));
    record.size = 7;
    EXPECT_FALSE(scatter.getInstance(3, 10, record));

    // A zero scale has no inverse: the renderer is told to skip the instance.
    scatter.getBlock().SetValue(Param::SCALE_MIN, 0, Point3(0.f, 0.f, 0.f));
    scatter.getBlock().SetValue(Param::SCALE_MAX, 0, Point3(0.f, 0.f, 0.f));
    scatter.update(Interval(10, 10), 10);
    record.size = 64;
    EXPECT_FALSE(scatter.getInstance(3, 10, record));
    EXPECT_EQ(record.size, 64u) << "untouched";
}

TEST_F(ScatterGenerationTest, ScriptsReachTheInterfaceOfTheObject) {
    TestScatter& scatter = scatterOn({u"Ground"}, {u"Pebble"});
    FPInterface* published = dynamic_cast<FPInterface*>(scatter.GetInterface(SCATTER_FP_INTERFACE_ID));
    ASSERT_TRUE(published);
    EXPECT_EQ(published->GetDesc()->internal_name, MSTR(u"ScatterFpInterface"));
    EXPECT_TRUE(published->GetDesc()->flags & FP_MIXIN);

    FPValue result;
    FPParams update{FPValue(TYPE_INTERVAL, Interval(5, 5)), FPValue(TYPE_INT, 5)};
    EXPECT_EQ(published->Invoke(published->FindFn(u"update"), result, &update), FPS_OK);
    EXPECT_EQ(result.i, 0);
    EXPECT_EQ(published->Invoke(published->FindFn(u"clear"), result), FPS_OK);
    EXPECT_EQ(published->Invoke(published->FindFn(u"getInstanceCount"), result), FPS_OK);
    EXPECT_EQ(result.i, 1000) << "clear keeps the result";
    EXPECT_EQ(published->Invoke(published->FindFn(u"getModelCount"), result), FPS_OK);
    EXPECT_EQ(result.i, 1);
    FPParams index{FPValue(TYPE_INT, 0)};
    EXPECT_EQ(published->Invoke(published->FindFn(u"getModelNode"), result, &index), FPS_OK);
    EXPECT_EQ(result.n, &node(u"Pebble"));
    EXPECT_EQ(published->Invoke(6, result), FPS_NO_SUCH_FUNCTION);
}

} // namespace
} // namespace Testing
