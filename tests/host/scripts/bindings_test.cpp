#include "tests/host/scripts/scripttest.h"
#include "tests/support/common/shell.h"
#include "tests/support/host/listeners.h"

#include <host/animation.h>
#include <host/log.h>
#include <host/maxscript.h>
#include <host/modifier.h>
#include <host/node.h>
#include <host/publishing.h>
#include <host/renderelement.h>
#include <host/stdmaterials.h>
#include <host/subsystem.h>

namespace Testing {
namespace {

using namespace HostStandin;

using Bindings = ScriptTest;

class Inert : public Modifier {
public:
    Class_ID ClassID() override { return {0x1E27, 0}; }
    ChannelMask ChannelsUsed() override { return {}; }
    ChannelMask ChannelsChanged() override { return {}; }
    Class_ID InputType() override { return defObjectClassID; }
    void ModifyObject(TimeValue, ModContext&, ObjectState*, INode*) override {}
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
};

BuiltInClass<Inert> inertClass(OSM_CLASS_ID, {0x1E27, 0}, u"Inert");

TEST_F(Bindings, HostClassesTakeTheirParameters) {
    expectOutcomes({
        {"b = Box length:1 width:2 height:3; [b.length, b.width, b.height]", "[1,2,3]"},
        {"s = sphere RADIUS:4 segs:8.9; #(s, s.radius, s.segs)", "#($Sphere001, 4.0, 8)"},
        {"p = Plane length:5 width:6 lengthsegs:2 widthsegs:3; p.widthsegs", "3"},
        {"(Freecamera fov:30).fov", "30.0"},
        {"Omnilight()", "$Omni001"},
        {"box = Box(); Box name:\"Second\"", "$Second"},
        {"m = Standardmaterial name:\"Paint\" diffuse:(color 255 128 0) opacity:250; #(m.name, m.diffuse, m.opacity)",
         "#(\"Paint\", (color 255 128 0), 100.0)"},
        {"m.diffuseMap = Checker(); m.diffuseMap.coords.U_Tiling = 4; m.diffuseMap.coords.u_tiling", "4.0"},
        {"m.diffuseMap.coords = undefined", "script:1: coords: it can only be read"},
        {"m.diffuseMap.map1 = m.diffuseMap", "script:1: map1: Checker is not accepted here"},
        {"mm = Multimaterial numsubs:2; mm[2] = m; mm.materialList[3] = m; mm.materialList",
         "#(undefined, Standardmaterial, Standardmaterial)"},
        {"mm.materialList = #(m); #(mm.numsubs, mm[1] == m)", "#(1, true)"},
        {"WidthFile()", "script:1: scripts cannot create a WidthFile"},
    });
    outcome("b.material = m");
    EXPECT_EQ(ip->GetINodeByName(u"Box001")->GetMtl()->GetDiffuse(), Color(1.f, 128.f / 255.f, 0.f));
}

TEST_F(Bindings, NodeProperties) {
    expectOutcomes({
        {"a = Box pos:[1,2,3] rotation:(eulerAngles 0 0 30) scale:[1,2,4]; #(a.pos, a.rotation, a.scale)",
         "#([1,2,3], (eulerAngles 0 0 30), [1,2,4])"},
        {"b = Box wirecolor:(color 1 2 3) isHidden:true; #(b.wirecolor, b.isHidden, b.parent, b.target, b.material)",
         "#((color 1 2 3), true, undefined, undefined, undefined)"},
        {"c = Box parent:b; b.pos.z = 10; #(c.parent, c.pos)", "#($Box002, [0,0,10])"},
        {"b.parent = c", "script:1: parent: a node cannot be its own ancestor"},
        {"cam = Freecamera pos:[0,-10,10] target:b; #(cam.target, cam.pos, cam.rotation)",
         "#($Box002, [0,-10,10], (eulerAngles 90 0 0))"},
        {"cam.target = cam", "script:1: target: a node cannot look at what depends on it"},
        {"cam.target = undefined; cam.target", "undefined"},
    });
}

TEST_F(Bindings, APositionIsSetAsTheTransformWithThatPositionWouldBe) {
    outcome("p = Dummy pos:[1,2,3] rotation:(eulerAngles 0 0 57)\n"
            "s = Box name:\"Still\" pos:[4,5,6] rotation:(eulerAngles 30 0 0) scale:[1,2,3]\n"
            "c = Box name:\"Child\" parent:p; c.pos = [4,5,6]; c.rotation = eulerAngles 30 0 0\n"
            "k = Box name:\"Keyed\"; animate on (at time 100 k.pos = [4,5,6]; at time 200 k.scale = [1,2,3])\n"
            "cam = Freecamera name:\"Aimed\" pos:[0,-10,0] target:(Box())");
    // At frame 150, and later than every key.
    const TimeValue t = 150 * GetTicksPerFrame();
    const TimeValue later = 300 * GetTicksPerFrame();
    for (const bool animating : {false, true}) {
        for (const auto& [name, variable] :
             {std::pair{u"Still", "s"}, {u"Child", "c"}, {u"Keyed", "k"}, {u"Aimed", "cam"}}) {
            SCOPED_TRACE(std::string(variable) + (animating ? ", animating" : ""));
            INode* node = ip->GetINodeByName(name);
            ASSERT_NE(node, nullptr);
            const Matrix3 before = node->GetNodeTM(t);
            MessageListener listener(node);
            undoably([&] {
                const AnimateSuspend restoredAfterwards;
                if (animating) {
                    AnimateOn();
                }
                Matrix3 tm = node->GetNodeTM(t);
                tm.SetTrans({7, -8, 9});
                node->SetNodeTM(t, tm);
            });
            const Matrix3 wanted = node->GetNodeTM(t);
            const Matrix3 wantedLater = node->GetNodeTM(later);
            const std::vector<HeardMessage> heard = listener.take();
            theHold.Undo();
            ASSERT_EQ(node->GetNodeTM(t), before);
            listener.take();

            undoably([&] {
                EXPECT_EQ(outcome(std::string(animating ? "animate on " : "") + "at time 150 " + variable +
                                  ".pos = [7,-8,9]"),
                          "[7,-8,9]");
            });
            EXPECT_EQ(node->GetNodeTM(t), wanted);
            EXPECT_EQ(node->GetNodeTM(later), wantedLater);
            EXPECT_EQ(listener.take(), heard);
            theHold.Undo();
            EXPECT_EQ(node->GetNodeTM(t), before);
            theHold.Redo();
            EXPECT_EQ(node->GetNodeTM(t), wanted);
            theHold.Undo();
        }
    }
}

TEST_F(Bindings, WhatIsNotANumberStaysOutOfTheScene) {
    outcome("s = Sphere radius:2 pos:[1,2,3]; nan = 0.0 / 0");
    for (const char* assignment :
         {"s.radius = nan", "s.pos.x = nan", "s.scale = [1, 1.0 / 0, 1]", "s.rotation = eulerAngles 0 nan 0"}) {
        EXPECT_THAT(outcome(assignment), testing::HasSubstr(": expected ")) << assignment;
    }
    EXPECT_EQ(outcome("#(s.radius, s.pos, s.rotation, s.scale)"), "#(2.0, [1,2,3], (eulerAngles 0 0 0), [1,1,1])");
}

TEST_F(Bindings, NodeFunctions) {
    expectOutcomes({
        {"a = Sphere radius:1; i = instance a pos:[5,0,0]; c = copy a; a.radius = 2; [i.radius, c.radius, i.pos.x]",
         "[2,1,5]"},
        {"m = Standardmaterial(); n = copy m; n.opacity = 5; m.opacity", "100.0"},
        {"addModifier c (Inert()); c.radius", "1.0"},
        {"getNodeByName \"sphere001\" == a", "true"},
        {"select #(a, c); delete i; i.pos", "script:1: the node has been deleted"},
        {"viewport.setCamera a", "script:1: expected a camera but got $Sphere001"},
        {"t = Sphere radius:3; b = Box(); b.target = t; k = instance b; #(k.target == t, k.target.radius, k == b)",
         "#(false, 3.0, false)"},
    });
    EXPECT_EQ(ip->GetSelNodeCount(), 2);
    EXPECT_EQ(ip->GetSelNode(1)->GetObjectRef()->SuperClassID(), GEN_DERIVOB_CLASS_ID);
}

TEST_F(Bindings, AnimationMakesKeys) {
    expectOutcomes({
        {"s = Sphere radius:10; animate on at time 10 (s.radius = 20; s.pos = [10,0,0]); s.radius", "10.0"},
        {"at time 5 #(s.radius, s.pos)", "#(15.0, [5,0,0])"},
        {"sliderTime = 10; #(sliderTime, s.radius)", "#(10, 20.0)"},
        {"animate on unknown", "script:1: unknown name \"unknown\""},
        {"b = Box length:1; b.length = 2; at time 0 b.length", "2.0"},
    });
}

TEST_F(Bindings, SceneFileKeepsRendererEnvironmentAndElements) {
    writeRealFile(folder + "/scene.ms", R"(
        renderers.current = FlatRenderer main_passLimit:64 tilt:90 excluded:#(Box name:"Crate")
        backgroundColor = color 10 20 30
        environmentMap = Bitmaptexture filename:"sky.exr"
        (maxOps.getCurRenderElementMgr()).addRenderElement (Green elementName:"Mask")
        saveMaxFile "scene.max"
        resetMaxFile #noPrompt)");
    session.runFile(MSTR::FromUTF8(folder + "/scene.ms"));
    expectOutcomes({
        {"#(renderers.current, environmentMap, backgroundColor)", "#(undefined, undefined, (color 0 0 0))"},
        {"loadMaxFile \"" + folder + "/scene.max\"; r = renderers.current; #(r.main_passLimit, r.tilt, r.excluded)",
         "#(64, 90.0, #($Crate))"},
        {"#(backgroundColor, environmentMap.coords.mapping)", "#((color 10 20 30), 1)"},
    });
    EXPECT_EQ(MSTR(GetIBitmapTextInterface(ip->GetEnvironmentMap())->GetMapName()),
              MSTR::FromUTF8(folder + "/sky.exr"));
    EXPECT_EQ(MSTR(ip->GetCurRenderElementMgr()->GetRenderElement(0)->ElementName()), u"Mask");
}

TEST_F(Bindings, PublishedFunctions) {
    expectOutcomes({
        {"FlatRenderer.FlatFp.scale 3 0.5", "1.5"},
        {"(FlatRenderer()).flatfp.size()", "[4,3]"},
        {"FlatRenderer.FlatFp.nameOf(Box())", "\"Box001\""},
        {"FlatRenderer.FlatFp.scale 10 1", "script:1: expected a number from 0.0 to 9.0 but got 10"},
        {"FlatRenderer.FlatFp.scale 1", "script:1: scale wants 2 arguments but got 1"},
        {"FlatRenderer.FlatFp.grow()", "script:1: unknown property \"grow\" in FlatFp"},
    });
}

TEST_F(Bindings, PluginsGetResultsAndFailures) {
    outcome("renderers.current = FlatRenderer excluded:#(Box())");
    INode* box = ip->GetINodeByName(u"Box001");
    const std::string rename = "o=maxOps.getNodeByHandle(" + std::to_string(box->GetHandle()) + "); o.name=\"Crate\"";
    EXPECT_TRUE(ExecuteMAXScriptScript(MSTR::FromUTF8(rename)));
    EXPECT_EQ(MSTR(box->GetName()), u"Crate");

    FPValue result;
    ASSERT_TRUE(ExecuteMAXScriptScript(u"\n  r = renderers.current\n  r.excluded\n ", TRUE, &result));
    EXPECT_EQ(result.type, TYPE_INODE_TAB);
    EXPECT_EQ(result.n_tab[0], box);
    ASSERT_TRUE(ExecuteMAXScriptScript(u"Checker()", TRUE, &result));
    EXPECT_EQ(result.r->ClassName(), u"Checker");

    EXPECT_TRUE(ExecuteMAXScriptScript(u"startObjectCreation Sphere"));
    EXPECT_EQ(MSTR(classBeingCreated()->ClassName()), u"Sphere");

    takeLog();
    EXPECT_FALSE(ExecuteMAXScriptScript(u"r", FALSE, &result));
    EXPECT_EQ(MSTR(result.s), u"script:1: unknown name \"r\"");
    EXPECT_EQ(takeLog().size(), 1U);
}

TEST_F(Bindings, MenuActionIsFoundByItsText) {
    const MCHAR* script = uR"((
        fn findFirstActionIdPair actionName = (
            for tableIndex = 1 to actionMan.numActionTables do (
                local table = actionMan.getActionTable tableIndex
                for itemIndex = 1 to table.numActionItems do (
                    local item = table.getActionItem itemIndex
                    local itemName = ""
                    item.getMenuText &itemName
                    if itemName == actionName then (
                        if item.isEnabled then (
                            return #(table.id, item.id)
                        )
                        return undefined
                    )
                )
            )
            return undefined
        )
        local actionIdPair = findFirstActionIdPair "Dock"
        (actionIdPair != undefined) and (actionMan.executeAction actionIdPair[1] (actionIdPair[2] as string))
    ))";
    bool docked = false;
    const Action other(
        u"Other", [] { return true; }, [] { return false; });
    const Action dock(
        u"Dock", [&] { return !docked; }, [&] { return docked = true; });
    for (const bool expected : {true, false}) {
        FPValue result;
        ASSERT_TRUE(ExecuteMAXScriptScript(script, FALSE, &result)) << MSTR(result.s).ToUTF8();
        EXPECT_EQ(result.type, TYPE_BOOL);
        EXPECT_EQ(result.i != 0, expected);
    }
}

} // namespace
} // namespace Testing
