#include "tamrixlib/common/exception.h"
#include "tests/tamrixmax/parser/parsertest.h"

#include <engine/errorwindow.h>
#include <engine/library.h>
#include <host/constraints.h>
#include <host/modifier.h>
#include <host/object.h>
#include <host/paramblock.h>
#include <host/stdmaterials.h>
#include <vendors/hairfur.h>

#include <thread>

using namespace Tamrix;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace Testing {
namespace {

/// Stays where it is, but claims to follow a node.
class Link final : public ILinkCtrl {
public:
    explicit Link(INode* target) : target(target) {}

    SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }
    Class_ID ClassID() override { return LINKCTRL_CLASSID; }
    void GetValue(TimeValue, void*, Interval&, GetSetMethod) override {}
    void SetValue(TimeValue, void*, int, GetSetMethod) override {}
    void Copy(Control*) override {}
    int GetNumTargets() override { return 1; }
    INode* GetNode(int) override { return target; }

private:
    INode* target;
};

/// Turns whatever it is given into an object of another class, such as another vendor's modifier makes, that shows
/// nothing of its own.
class ReplacingModifier final : public Modifier {
public:
    explicit ReplacingModifier(const Class_ID made) : made(made) {}

    Class_ID ClassID() override { return {0x7e57, 0x2}; }
    ChannelMask ChannelsUsed() override { return {}; }
    ChannelMask ChannelsChanged() override { return {}; }
    Class_ID InputType() override { return defObjectClassID; }
    void ModifyObject(TimeValue, ModContext&, ObjectState* const state, INode*) override {
        state->obj = new Made(made);
    }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

private:
    class Made final : public GeomObject {
    public:
        explicit Made(const Class_ID id) : id(id) {}

        Class_ID ClassID() override { return id; }
        RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
            return REF_SUCCEED;
        }

    private:
        Class_ID id;
    };

    Class_ID made;
};

const NativeMtlData& materialOf(const IInstance& instance, const int slot = 0) {
    return dynamic_cast<const NativeMtlData&>(instance.getMaterialSet(slot).material->getRecord());
}

class Nodes : public ParserTest {
protected:
    IInstance& instanceOf(const MCHAR* name) const {
        for (const IGeometryGroup* group : groups()) {
            for (int i = 0; i < group->getInstanceCount(); ++i) {
                if (group->getInstance(i).getNode() == &node(name)) {
                    return group->getInstance(i);
                }
            }
        }
        throw std::logic_error("The node has no instance");
    }

    /// The node "N0", "N1" and so on, up to "N9".
    INode& numbered(const int i) const { return node(std::u16string{u'N', char16_t(u'0' + i)}.c_str()); }

    /// What the instance of a numbered node has for its first slot.
    const IMaterialSet& firstSetOf(const int i) const { return instanceOf(numbered(i).GetName()).getMaterialSet(0); }

    /// Marks the groups that there are, so that `rebuiltGroups` can tell new ones from them.
    void markGroups() const {
        for (IGeometryGroup* group : groups()) {
            group->setCustomData(mark);
        }
    }

    int rebuiltGroups() const {
        return int(std::ranges::count_if(groups(), [&](auto* group) { return group->getCustomData() != mark.get(); }));
    }

    /// Instances of one box named "N0", "N1" and so on, each at x = its number. Those for which the script's condition
    /// on i, the number, holds have the material "second", the others "first".
    void parseInstances(const int count, const std::string& takesSecond) {
        parse("first = Standardmaterial name:\"first\"\n"
              "second = Standardmaterial name:\"second\"\n"
              "a = Box name:\"N0\" material:first\n"
              "for i = 1 to " +
              std::to_string(count - 1) +
              " do (\n"
              "    t = instance a; t.name = \"N\" + (i as string); t.pos = [i, 0, 0]\n"
              "    if " +
              takesSecond + " then t.material = second\n)");
    }

    /// Those of `parseInstances`, in the order of their nodes, each where its node is and with its node's material.
    void expectInstancesInOrder(const std::function<bool(int)>& takesSecond) const {
        const IGeometryGroup& group = onlyGroup();
        for (int i = 0; i < group.getInstanceCount(); ++i) {
            const IInstance& instance = group.getInstance(i);
            const std::string name = "N" + std::to_string(i);
            ASSERT_EQ(MSTR(instance.getNode()->GetName()).ToUTF8(), name);
            ASSERT_EQ(instance.getTransform().value.getTranslation(), Pos(float(i), 0.f, 0.f)) << name;
            ASSERT_EQ(materialOf(instance).name, takesSecond(i) ? u"second" : u"first") << name;
        }
    }

    const SharedPtr<IGeometryGroupCustomData> mark = makeShared<IGeometryGroupCustomData>();
};

TEST_F(Nodes, InstancedBoxesComeFromOneGeometryGroup) {
    const Picture picture = render(R"(
        a = Box name:"A" length:20 width:20 height:20 pos:[-40,0,0] wirecolor:(color 255 0 0)
        b = instance a; b.name = "B"; b.pos = [40,0,0]; b.wirecolor = color 0 0 255
        c = copy a; c.name = "C"; c.pos = [0,40,0]
        viewport.setCamera (Freecamera pos:[0,0,200])
        r.bg_color = color 255 255 255)");
    EXPECT_EQ(layout(), "A B | C");
    EXPECT_EQ(groups()[0]->getPrimitiveCount(), 12);
    EXPECT_GT(picture.at(7, 16).r, 5.f * picture.at(7, 16).b);
    EXPECT_GT(picture.at(24, 16).b, 5.f * picture.at(24, 16).r);
    EXPECT_THAT(reports(), IsEmpty());
}

TEST_F(Nodes, ManyInstancesOfOneMeshKeepTheOrderAndTheMaterialsOfTheirNodes) {
    constexpr int COUNT = 3000;
    parseInstances(COUNT, "i / 2 * 2 != i");
    const IGeometryGroup& group = onlyGroup();
    ASSERT_EQ(group.getInstanceCount(), COUNT);
    expectInstancesInOrder([](const int i) { return i % 2 != 0; });

    // Each is known by its node, and keeps its materials when another shows other ones.
    script(R"(n = getNodeByName "N2001"; n.pos = [0, 5, 0]; n.material = first)");
    parser->parseNodes({}, {&node(u"N2001")}, {&node(u"N2001")}, {}, {});
    EXPECT_EQ(instanceOf(u"N2001").getTransform().value.getTranslation(), Pos(0.f, 5.f, 0.f));
    EXPECT_EQ(materialOf(instanceOf(u"N2001")).name, u"first");
    EXPECT_EQ(materialOf(instanceOf(u"N2003")).name, u"second");
    EXPECT_EQ(group.getInstanceCount(), COUNT);
}

TEST_F(Nodes, InstancesOfOneMeshBeyondAFewThousandKeepTheMaterialsOfTheirNodes) {
    // Enough for the instances to be made in several blocks, with runs of one material that cross from one to the next.
    constexpr int COUNT = 40000;
    constexpr int RUN = 3000;
    parseInstances(COUNT, "i / 3000 - i / 6000 * 2 == 1");
    const IGeometryGroup& group = onlyGroup();
    ASSERT_EQ(group.getInstanceCount(), COUNT);
    expectInstancesInOrder([](const int i) { return (i / RUN) % 2 != 0; });

    // Those that showed the same materials as it keep theirs.
    IInstance& last = group.getInstance(COUNT - 1);
    last.addMaterialSet(last.getMaterialSet(0));
    EXPECT_EQ(last.getMaterialSetCount(), 2);
    for (const int i : {0, RUN, COUNT - RUN, COUNT - 2}) {
        EXPECT_EQ(group.getInstance(i).getMaterialSetCount(), 1) << i;
    }
}

TEST_F(Nodes, NodesThatTakeTurnsWithTheirMaterialsGetTheConversionOfTheirOwnRequest) {
    // Neighbours differ in material, and some of those with one material differ in whether the camera sees them.
    script(R"(
        first = Standardmaterial name:"first"
        second = Standardmaterial name:"second"
        a = Box name:"N0" material:first
        for i = 1 to 7 do (
            t = instance a; t.name = "N" + (i as string); t.pos = [i, 0, 0]
            if i / 2 * 2 != i then t.material = second
        ))");
    const std::set<int> unseen = {3, 4};
    for (const int i : unseen) {
        numbered(i).SetPrimaryVisibility(FALSE);
    }
    parse();

    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(materialOf(instanceOf(numbered(i).GetName())).name, i % 2 != 0 ? u"second" : u"first") << i;
        EXPECT_EQ(firstSetOf(i).visibleDirectly, !unseen.contains(i)) << i;
    }
    // One conversion for each material and way of being seen.
    for (const auto& [i, j] : {std::pair{0, 2}, {0, 6}, {1, 5}, {1, 7}}) {
        EXPECT_EQ(firstSetOf(i).material.get(), firstSetOf(j).material.get()) << i << " " << j;
    }
    EXPECT_NE(firstSetOf(1).material.get(), firstSetOf(3).material.get());
    EXPECT_NE(firstSetOf(0).material.get(), firstSetOf(4).material.get());
}

TEST_F(Nodes, NodesOfOneObjectAndMaterialInARowGetTheConversionOfHowTheyAreSeen) {
    // All instance one box with one material, one after another; some in the middle differ in what sees them.
    script(R"(
        a = Box name:"N0" material:(Standardmaterial name:"first")
        for i = 1 to 6 do (t = instance a; t.name = "N" + (i as string); t.pos = [i, 0, 0]))");
    const std::set<int> unseen = {2, 3};
    const std::set<int> unreflected = {4};
    for (const int i : unseen) {
        numbered(i).SetPrimaryVisibility(FALSE);
    }
    for (const int i : unreflected) {
        numbered(i).SetSecondaryVisibility(FALSE);
    }
    parse();

    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(materialOf(instanceOf(numbered(i).GetName())).name, u"first") << i;
        EXPECT_EQ(firstSetOf(i).visibleDirectly, !unseen.contains(i)) << i;
        EXPECT_EQ(firstSetOf(i).visibleInReflections, !unreflected.contains(i)) << i;
    }
    // One conversion for each way of being seen, also for nodes that come back to one after another.
    for (const auto& [i, j] : {std::pair{0, 1}, {0, 5}, {0, 6}, {2, 3}}) {
        EXPECT_EQ(firstSetOf(i).material.get(), firstSetOf(j).material.get()) << i << " " << j;
    }
    for (const auto& [i, j] : {std::pair{1, 2}, {3, 4}, {1, 4}}) {
        EXPECT_NE(firstSetOf(i).material.get(), firstSetOf(j).material.get()) << i << " " << j;
    }
}

TEST_F(Nodes, NodesWithoutAMaterialShareTheWireMaterialThatLooksTheSame) {
    parse(R"(
        for i = 1 to 3 do Box name:"W" pos:[i * 30, 0, 0]
        Box name:"W" wirecolor:(color 255 0 0)
        Box name:"V"
        m = Multimaterial numsubs:2; m[2] = Standardmaterial name:"second"
        Box name:"W" material:m)");
    std::vector<const IInstance*> instances;
    for (const IGeometryGroup* group : groups()) {
        instances.push_back(&group->getInstance(0));
    }
    ASSERT_EQ(instances.size(), 6);
    const auto materialPointer = [&](const int i) { return instances[i]->getMaterialSet(0).material.get(); };
    EXPECT_EQ(materialPointer(0), materialPointer(1));
    EXPECT_EQ(materialPointer(0), materialPointer(2));
    EXPECT_NE(materialPointer(0), materialPointer(3));
    EXPECT_NE(materialPointer(0), materialPointer(4));
    EXPECT_NE(materialPointer(0), materialPointer(5));

    EXPECT_EQ(materialOf(*instances[0]).name, u"wire_W");
    EXPECT_EQ(materialOf(*instances[3]).diffuse.constant, Rgb(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(materialOf(*instances[4]).name, u"wire_V");
    // An empty slot of a multi-material is black, whatever the node's wire colour.
    EXPECT_EQ(materialOf(*instances[5]).name, u"wire_W");
    EXPECT_EQ(materialOf(*instances[5]).diffuse.constant.r, 0.f);
}

TEST_F(Nodes, ParallelAndSerialParsesGiveTheSameScene) {
    script(R"(
        shared = Standardmaterial diffuse:(color 200 100 50)
        for i = 1 to 40 do (
            s = Sphere radius:(2 + i / 10.0) segs:(8 + i) pos:[i * 4 - 80, 0, 0] material:shared
            for j = 1 to 3 do ( t = instance s; t.pos = [i * 4 - 80, j * 15, 0]; t.material = undefined )
        )
        viewport.setCamera (Freecamera pos:[0,0,200]))");
    settings().set(Prop::BG_COLOR, Rgb::WHITE);
    const auto describe = [&](const bool multithreaded) {
        settings().set(Prop::MULTITHREADED_PARSING, multithreaded);
        Picture picture = render();
        std::vector<std::tuple<Stack<Pos>, Stack<int>, int>> meshes;
        for (const IGeometryGroup* group : groups()) {
            meshes.emplace_back(group->getPositions(0), group->getMapIndices(), group->getPrimitiveCount());
        }
        return std::tuple(layout(), meshes, picture);
    };
    const auto parallel = describe(true);
    EXPECT_EQ(groups().size(), 40);
    EXPECT_TRUE(parallel == describe(false));
}

TEST_F(Nodes, NodesOfEachKindThatTakeTurnsInOneListGoEachToTheConverterOfItsObject) {
    // In a serial parse all of them are in one list, where a node of one object follows one of another.
    settings().set(Prop::MULTITHREADED_PARSING, false);
    parse(R"(
        b = Box name:"B0"; l = TamrixLight name:"L0"
        t = instance b; t.name = "B1"; k = instance l; k.name = "L1"
        s = Sphere name:"S0"; k = instance l; k.name = "L2"; t = instance b; t.name = "B2")");
    // Each of our lights shows as a group of its own, and only the light's converter makes one.
    EXPECT_EQ(layout(), "B0 B1 B2 | L0 | L1 | S0 | L2");
}

TEST_F(Nodes, WhatOthersDependOnIsTranslatedOnTheMainThread) {
    std::map<std::string, bool> onMainThread = {
        {"free", false}, {"followed", false}, {"followed later", false}, {"serial class", false}};
    const auto create = [&, main = std::this_thread::get_id()](const std::string& name, const Class_ID id) {
        const auto note = [&flag = onMainThread.at(name), main](Mesh&, TimeValue) {
            flag = std::this_thread::get_id() == main;
        };
        return ip->CreateObjectNode(new MadeObject(note, id));
    };
    create("free", {0x7e57, 1})->SetTMController(new Link(create("followed", {0x7e57, 1})));
    // Its follower comes after it in the scene.
    INode* followedLater = create("followed later", {0x7e57, 1});
    ip->CreateObjectNode(new MadeObject([](Mesh&, TimeValue) {}, {0x7e57, 1}))
        ->SetTMController(new Link(followedLater));
    create("serial class", {0x6cb0b38d, 0x575b97a9});

    parse();
    EXPECT_THAT(onMainThread, ElementsAre(std::pair("followed", true), std::pair("followed later", true),
                                          std::pair("free", false), std::pair("serial class", true)));
    settings().set(Prop::MULTITHREADED_PARSING, false);
    parse();
    EXPECT_TRUE(onMainThread["free"]);
}

TEST_F(Nodes, InstancesGoToTheMainThreadByTheirObjectAndEachByWhetherOthersFollowIt) {
    // Where each build of a mesh ran: instances share one build per group or serial list that holds them.
    std::vector<int> serialBuilt;
    std::vector<int> freeBuilt;
    const auto noting = [main = std::this_thread::get_id()](std::vector<int>& builds) {
        return [&builds, main](Mesh&, TimeValue) { builds.push_back(std::this_thread::get_id() == main); };
    };
    auto* serialObject = new MadeObject(noting(serialBuilt), {0x6cb0b38d, 0x575b97a9});
    auto* freeObject = new MadeObject(noting(freeBuilt));
    INode* followed = nullptr;
    for (int i = 0; i < 3; ++i) {
        ip->CreateObjectNode(serialObject);
        INode* node = ip->CreateObjectNode(freeObject);
        followed = i == 1 ? node : followed;
    }
    ip->CreateObjectNode(new MadeObject([](Mesh&, TimeValue) {}))->SetTMController(new Link(followed));

    parse();
    EXPECT_THAT(serialBuilt, ElementsAre(1));
    std::ranges::sort(freeBuilt);
    EXPECT_THAT(freeBuilt, ElementsAre(0, 1));
}

TEST_F(Nodes, AnExceptionInAWorkerFailsTheRenderWithItsTextAndTheNextOneWorks) {
    script("for i = 1 to 20 do Box pos:[i * 30, 0, 0]");
    INode* broken = ip->CreateObjectNode(new MadeObject([](Mesh&, TimeValue) { throw Exception(u"out of clay"); }));
    script("for i = 1 to 20 do Box pos:[i * 30, 50, 0]");

    EXPECT_ANY_THROW(render());
    EXPECT_THAT(reports(), testing::Contains(testing::Field(&Report::text, HasSubstr("out of clay"))));

    ip->DeleteNode(broken);
    render();
    EXPECT_EQ(groups().size(), 40);
}

TEST_F(Nodes, ZeroScaleIsReportedOnceAndTheRestRenders) {
    render(R"(
        Box name:"Flat" scale:[1,1,0]; Box name:"Fine"; Box name:"Gone" scale:[0,0,0]
        Box name:"Unseen" scale:[0,0,0] isHidden:true)");
    EXPECT_EQ(layout(), "Fine");
    EXPECT_THAT(reports(), ElementsAre(AllOf(isWarning(17, "zero scale will be ignored.\nOffending scene node(s): "),
                                             isWarning(17, "Flat\n"), isWarning(17, "Gone"),
                                             testing::Not(isWarning(17, "Unseen")))));
}

TEST_F(Nodes, TheZeroScaleButtonSelectsTheNodesThatAreLeft) {
    ip->SetQuietMode(FALSE);
    Library::getErrorWindow().clear();
    parse(R"(a = Box name:"A" scale:[0,1,1]; b = Box name:"B" scale:[0,1,1])");
    ip->SetQuietMode(TRUE);
    script("delete a");
    Library::getErrorWindow().runAction(0);
    ASSERT_EQ(ip->GetSelNodeCount(), 1);
    EXPECT_EQ(ip->GetSelNode(0), &node(u"B"));
}

TEST_F(Nodes, OnlyThoseThatAreToBeSeenAreTranslated) {
    script(R"(Box name:"Plain"; Box name:"Hidden" isHidden:true; Box name:"Frozen"; Box name:"Off"
              Box name:"Foreign"; Freecamera())");
    node(u"Frozen").Freeze(TRUE);
    node(u"Off").SetRenderable(FALSE);
    ip->GetRootNode()->AddNewXRefFile(u"city.max")->AttachChild(&node(u"Foreign"));

    parse();
    EXPECT_EQ(layout(), "Plain | Frozen | Foreign");
    parse({}, {{&node(u"Frozen"), &node(u"Hidden")}, true});
    EXPECT_EQ(layout(), "Frozen");
    params.hideFrozen = true;
    parse();
    EXPECT_EQ(layout(), "Plain | Foreign");
    params.renderHidden = true;
    parse();
    EXPECT_EQ(layout(), "Plain | Hidden | Frozen | Foreign");
}

TEST_F(Nodes, TheFirstRowThatMatchesTheBaseOrTheEvaluatedObjectDecides) {
    // The fractal's row, which asks of the object at the bottom of the stack, comes before that of Hair and Fur's
    // object, which asks of the evaluated one.
    script("TFractal name:\"Fractal\"");
    ip->AddModifier(node(u"Fractal"), *new ReplacingModifier(Vendors::HairFur::OBJECT_CLASS_ID));
    ASSERT_EQ(node(u"Fractal").EvalWorldState(0).obj->ClassID(), Vendors::HairFur::OBJECT_CLASS_ID);
    parse();
    EXPECT_EQ(layout(), "Fractal");
    EXPECT_EQ(onlyGroup().getFractals().size(), 1);
}

TEST_F(Nodes, MotionIsSampledOverTheShutter) {
    // One unit a tick.
    script(R"(b = Box name:"B"; animate on at time 10 b.pos = [1600,0,0])");
    settings().set(Prop::MB_SEGMENTS_TRANSFORM, 4);
    settings().set(Prop::MB_FRAME_OFFSET, 0.f);
    params.time = 800;
    parse();
    EXPECT_FALSE(instanceOf(u"B").getTransform().isAnimated());

    settings().set(Prop::MB_USE_GEOMETRY, true);
    for (const float ticks : {96.f, 2.f}) {
        settings().set(Prop::SHUTTER_SPEED, 4800.f / ticks);
        parse();
        const AnimatedType<AffineTm>& transform = instanceOf(u"B").getTransform();
        ASSERT_EQ(transform.getSegmentCount(), 4);
        for (int i = 0; i <= 4; ++i) {
            EXPECT_NEAR(transform[i].getTranslation().x, 800.f + ticks * (float(i) / 4.f - 0.5f), 0.01f) << ticks;
        }
    }
}

TEST_F(Nodes, SlotsOfAMultiMaterialAreConvertedOnceAndEmptyOnesAreBlack) {
    parse(R"(
        red = Standardmaterial diffuse:(color 255 0 0)
        m = Multimaterial numsubs:4; m[1] = red; m[3] = red; m[4] = red; m.mapEnabled[4] = false
        Box name:"A" material:m; Box name:"B" material:red; Box name:"Empty" material:(Multimaterial numsubs:0)
        Box name:"A1" material:m; Box name:"A2" material:m; Box name:"B1" material:red; Box name:"A3" material:m)");
    for (const MCHAR* name : {u"A", u"A1", u"A2", u"A3"}) {
        const IInstance& multi = instanceOf(name);
        ASSERT_EQ(multi.getMaterialSetCount(), 4) << MSTR(name).ToUTF8();
        EXPECT_EQ(&materialOf(multi, 0), &materialOf(instanceOf(u"B")));
        EXPECT_EQ(&materialOf(multi, 0), &materialOf(multi, 2));
        EXPECT_TRUE(materialOf(multi, 1).diffuse.isBlack());
        EXPECT_TRUE(materialOf(multi, 3).diffuse.isBlack());
    }
    EXPECT_EQ(instanceOf(u"B1").getMaterialSetCount(), 1);
    ASSERT_EQ(instanceOf(u"Empty").getMaterialSetCount(), 1);
    EXPECT_TRUE(materialOf(instanceOf(u"Empty")).diffuse.isBlack());
}

TEST_F(Nodes, TheMaterialOverrideSparesExcludedNodesAndMayKeepDisplacement) {
    script(R"(
        Box name:"A" material:(Standardmaterial name:"own" displacementMap:(Checker()))
        Box name:"B" material:(Standardmaterial name:"spared"); Box name:"Clay" material:(Standardmaterial name:"clay"))");
    settings().setMtl(RendererParam::MTL_OVERRIDE, node(u"Clay").GetMtl());
    settings().set(Prop::MTL_OVERRIDE_ENABLED, true);
    INode* spared = &node(u"B");
    settings().getPblock()->Append(RendererParam::MTL_OVERRIDE_EXCLUDE, 1, &spared);

    for (const bool preserve : {false, true}) {
        settings().set(Prop::MTL_OVERRIDE_PRESERVE_DISPLACEMENT, preserve);
        parse();
        EXPECT_EQ(materialOf(instanceOf(u"A")).name, u"clay");
        EXPECT_EQ(materialOf(instanceOf(u"B")).name, u"spared");
        EXPECT_EQ(instanceOf(u"A").getGroup().getDisplacement(0) != nullptr, preserve);
    }
}

TEST_F(Nodes, TheMaterialOverrideCanSpareGlass) {
    const struct {
        const char* material;
        bool isGlass;
    } cases[] = {
        {"TamrixMtl levelRefract:1 levelReflect:1 fresnelIor:1.5 mediaMode:1", true},
        {"TamrixMtl levelRefract:0.04 levelReflect:0 mediaMode:1", false},
        {"TamrixMtl levelRefract:1 levelReflect:1 fresnelIor:999 mediaMode:1", false},
        {"TamrixMtl levelRefract:1 levelReflect:0 fresnelIor:999 mediaMode:1", true},
        {"TamrixMtl levelRefract:1 mediaMode:0", false},
        {"Standardmaterial opacity:0", false},
        // Never spared, however clear, nor as materials that the renderer would not convert.
        {"TamrixHairMtl levelOpacity:0", false},
        {"TamrixSkinMtl opacityLevel:0", false},
        {"PhysicalMaterial transparency:1", false},
    };
    script(R"(a = Box name:"A"; r.mtlOverride = Standardmaterial name:"clay")");
    for (const PropertyId option :
         {Prop::MTL_OVERRIDE_ENABLED, Prop::MTL_OVERRIDE_PRESERVE_GLASS, Prop::MTL_OVERRIDE_PRESERVE_UNSUPPORTED}) {
        settings().set(option, true);
    }
    for (const auto& [material, isGlass] : cases) {
        parse(std::string("a.material = ") + material);
        EXPECT_EQ(materialOf(instanceOf(u"A")).name != u"clay", isGlass) << material;
    }
}

TEST_F(Nodes, InstancesShareGeometryOnlyWhileTheirDisplacementIsTheSame) {
    parse(R"(
        map = Checker()
        fn displaced amount = Standardmaterial displacementMap:map displacementMapAmount:amount
        a = Box name:"A" material:(displaced 50)
        b = instance a; b.name = "B"; b.material = displaced 50.005
        c = instance a; c.name = "C"; c.material = displaced 60
        d = instance a; d.name = "D"; d.material = undefined)");
    EXPECT_EQ(layout(), "A B | C | D");
}

TEST_F(Nodes, SlotListsShareGeometryOnlyWhenEveryMaterialIdIsDisplacedAlike) {
    parse(R"(
        rough = Standardmaterial displacementMap:(Checker())
        fn alternating n = (m = Multimaterial numsubs:n; m[1] = rough; if n > 2 then m[3] = rough; m)
        a = Box name:"A" material:(alternating 2)
        instance a name:"B" material:(alternating 4)
        instance a name:"C" material:(alternating 3))");
    EXPECT_EQ(layout(), "A B | C");
}

constexpr const char* TWO_INSTANCES_AND_A_BALL = R"(
    a = Box name:"A" material:(Standardmaterial name:"old")
    b = instance a; b.name = "B"
    ball = Sphere name:"Ball")";

TEST_F(Nodes, AMoveOrANewMaterialKeepsTheGeometry) {
    parse(TWO_INSTANCES_AND_A_BALL);
    markGroups();
    script(R"(b.pos = [7,0,0]; a.material = Standardmaterial name:"new")");
    parser->parseNodes({}, {&node(u"B")}, {&node(u"A")}, {}, {});

    EXPECT_EQ(rebuiltGroups(), 0);
    EXPECT_EQ(instanceOf(u"B").getTransform().value.getTranslation(), Pos(7.f, 0.f, 0.f));
    ASSERT_EQ(instanceOf(u"A").getMaterialSetCount(), 1);
    EXPECT_EQ(materialOf(instanceOf(u"A")).name, u"new");
    EXPECT_EQ(materialOf(instanceOf(u"B")).name, u"old");
}

TEST_F(Nodes, AChangeTranslatesAgainWhatSharesItsGeometryAndNoMore) {
    parse(TWO_INSTANCES_AND_A_BALL);
    markGroups();
    script("a.material = Standardmaterial displacementMap:(Checker())");
    parser->parseNodes({}, {}, {&node(u"A")}, {}, {});
    EXPECT_EQ(layout(), "Ball | A | B");
    EXPECT_EQ(rebuiltGroups(), 2);

    script("a.material = b.material");
    parser->parseNodes({{&node(u"A"), 0}, {&node(u"B"), 1}}, {}, {}, {}, {});
    EXPECT_EQ(layout(), "Ball | A B");

    const AnimHandle deleted = Animatable::GetHandleByAnim(&node(u"A"));
    script("delete a");
    parser->parseNodes({}, {}, {}, {deleted}, {});
    EXPECT_EQ(layout(), "Ball | B");
    EXPECT_EQ(rebuiltGroups(), 1);
}

TEST_F(Nodes, OneThatHadNoInstanceIsTranslatedWhenItMoves) {
    parse(R"(b = Box name:"B" scale:[0,0,0])");
    node(u"B").SetNodeTM(0, Matrix3());
    parser->parseNodes({}, {&node(u"B")}, {}, {}, {});
    EXPECT_EQ(layout(), "B");
}

} // namespace
} // namespace Testing
