#include "tamrixlib/common/exception.h"
#include "tamrixmaxshared/boxmesh.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/exclusions.h"
#include "tamrixmaxshared/hostscripts.h"
#include "tamrixmaxshared/objectstack.h"
#include "tamrixmaxshared/selection.h"
#include "tamrixmaxshared/views.h"
#include "tamrixmaxshared/walks.h"
#include "tests/support/common/failure.h"
#include "tests/support/common/shell.h"
#include "tests/support/host/hosttest.h"
#include "tests/support/host/scenetest.h"

#include <host/light.h>
#include <host/modifier.h>
#include <host/node.h>
#include <host/renderdriver.h>
#include <host/viewport.h>
#include <windows/paths.h>

#include <filesystem>

using namespace Tamrix::Utils;
using Tamrix::Pixel;
using Tamrix::Stack;
using testing::ElementsAre;
using testing::HasSubstr;

namespace Testing {
namespace {

using Scene = HostTest;

struct IdleModifier : Modifier {
    static constexpr Class_ID CLASS_ID{0x5a11, 0x7e57};

    Class_ID ClassID() override { return CLASS_ID; }
    ChannelMask ChannelsUsed() override { return 0; }
    ChannelMask ChannelsChanged() override { return 0; }
    Class_ID InputType() override { return defObjectClassID; }
    void ModifyObject(TimeValue, ModContext&, ObjectState*, INode*) override {}
};

TEST_F(Scene, TransformsMoveAPointAlikeOnBothSides) {
    const Matrix3 tm = ScaleMatrix({1.f, 2.f, 3.f}) * RotateXMatrix(1.f) * TransMatrix({4.f, 5.f, 6.f});
    const Point3 point(7.f, 8.f, 9.f);
    EXPECT_THAT(Tamrix::toPoint3(Tamrix::toAffineTm(tm) * Tamrix::toPos(point)), isNear(point * tm));
    EXPECT_EQ(Tamrix::toMatrix3(Tamrix::toAffineTm(tm)), tm);
}

TEST_F(Scene, NodeWalkGoesDepthFirstAndIntoXRefScenesOnRequest) {
    INode* root = ip->GetRootNode();
    INode* parent = createNode(u"Box");
    INode* sibling = createNode(u"Box");
    INode* child = createNode(u"Box");
    INode* foreign = createNode(u"Box");
    parent->AttachChild(child);
    INode* xref = root->AddNewXRefFile(u"street.max");
    xref->AttachChild(foreign);

    std::vector<INode*> seen;
    const auto until = [&seen](const INode* last) {
        seen.clear();
        return [&seen, last](INode* node) { return seen.emplace_back(node) != last; };
    };
    EXPECT_TRUE(forEachNode(root, until(nullptr)));
    EXPECT_THAT(seen, ElementsAre(root, parent, child, sibling));
    EXPECT_TRUE(forEachNode(root, until(nullptr), NodeWalk::XREF_SCENES));
    EXPECT_THAT(seen, ElementsAre(root, parent, child, sibling, xref, foreign));
    EXPECT_FALSE(forEachNode(root, until(child), NodeWalk::XREF_SCENES));
    EXPECT_THAT(seen, ElementsAre(root, parent, child));

    EXPECT_EQ(getXRefSceneName(foreign), u"street.max");
    EXPECT_EQ(getXRefSceneName(child), u"");

    ExclList list;
    list.AddNode(parent);
    EXPECT_FALSE(getExcludedNodes(list).passes(child));
    EXPECT_TRUE(getExcludedNodes(list).passes(sibling));
    list.SetFlag(NT_INCLUDE);
    EXPECT_TRUE(getExcludedNodes(list).passes(child));
}

TEST_F(Scene, ModifiersComeFromTheTopAndCountOnlyWhileTheyRender) {
    INode* node = createNode(u"Box");
    ::Object* box = node->GetObjectRef();
    Modifier* lower = new IdleModifier;
    Modifier* upper = new IdleModifier;
    ip->AddModifier(*node, *lower);
    ip->AddModifier(*node, *upper);
    EXPECT_EQ(getBaseObject(node, 0), box);
    EXPECT_EQ(getBaseObject(ip->GetRootNode(), 0), nullptr);

    upper->DisableModInRender();
    const Class_ID classes[] = {IdleModifier::CLASS_ID};
    EXPECT_THAT(getModifiers(node), ElementsAre(upper, lower));
    EXPECT_THAT(getModifiersOfClass(node, IdleModifier::CLASS_ID), ElementsAre(lower));
    EXPECT_TRUE(hasModifierOf(node, classes));
    lower->DisableMod();
    EXPECT_FALSE(hasModifierOf(node, classes));

    INode* xref = ip->CreateObjectNode(CreateXRefObject(box));
    EXPECT_TRUE(isXRefObject(xref));
    EXPECT_EQ(getBaseObject(xref, 0), box);
}

TEST_F(Scene, EachChangeOfTheSelectionIsOneNamedStep) {
    INode* a = createNode(u"Box");
    INode* b = createNode(u"Box");
    INode* c = createNode(u"Box");
    selectNode(c);
    selectNodes(Stack<INode*>{a, nullptr, a}, SelectionAction::REPLACE);
    selectNodes(Stack<INode*>{b}, SelectionAction::ADD);
    EXPECT_THAT(getSelectedNodes(), ElementsAre(a, b));
    selectNodes(Stack<INode*>{a}, SelectionAction::REMOVE);
    EXPECT_THAT(getSelectedNodes(), ElementsAre(b));
    EXPECT_THROW(selectNodes({}, SelectionAction(3)), Tamrix::Exception);

    EXPECT_THAT(theHold.UndoNames(), ElementsAre(u"Select", u"Select", u"Select", u"Deselect"));
    theHold.Undo();
    theHold.Undo();
    theHold.Undo();
    EXPECT_THAT(getSelectedNodes(), ElementsAre(c));
}

TEST_F(Scene, BoxMeshFacesOutwardsAndShowsTwelveEdges) {
    const Box3 box({-1.f, -2.f, -3.f}, {1.f, 2.f, 3.f});
    Mesh mesh;
    boxToMesh(box, mesh);
    EXPECT_EQ(mesh.getBoundingBox(), box);
    EXPECT_EQ(mesh.getVisibleEdges().size(), 12u);
    float volume = 0.f;
    for (const Face& face : mesh.faces) {
        volume += DotProd(mesh.verts[face.v[0]], CrossProd(mesh.verts[face.v[1]], mesh.verts[face.v[2]])) / 6.f;
    }
    EXPECT_FLOAT_EQ(volume, 48.f);
}

TEST_F(Scene, ViewsFitTheRenderOutputAndAgreeWithTheHost) {
    ip->SetRendWidth(200);
    ip->SetRendHeight(100);
    EXPECT_EQ(fitToRenderAspect({300, 300}), Pixel(300, 150));
    EXPECT_EQ(fitToRenderAspect({300, 50}), Pixel(100, 50));
    EXPECT_EQ(fitToRenderAspect({0, 50}), Pixel::ONE);

    ViewExp& view = ip->GetActiveViewExp();
    view.SetSize(400, 300);
    EXPECT_FALSE(getSafeFrameRect(&view));
    view.setSafeFrameDisplay(TRUE);
    EXPECT_EQ(*getSafeFrameRect(&view), (SafeFrameRect{{0.f, 50.f}, {400.f, 250.f}}));

    view.SetViewCamera(createNode(u"Freecamera", {1.f, 2.f, 3.f}));
    for (ViewExp* each : {&ip->getViewExp(0), &view}) {
        INode* camera = nullptr;
        const ViewParams ours = makeViewParams(each, camera);
        const ViewParams hosts = HostStandin::viewOf(*each, 0);
        EXPECT_EQ(camera, each->GetViewCamera());
        EXPECT_THAT(ours.affineTM, isNear(hosts.affineTM));
        EXPECT_EQ(std::tie(ours.projType, ours.fov, ours.zoom, ours.farRange),
                  std::tie(hosts.projType, hosts.fov, hosts.zoom, hosts.farRange));
    }
}

TEST_F(Scene, TheNewestVersionOfAScriptRuns) {
    const std::string folder = WindowsStandin::realPath(ip->GetDir(APP_MAX_SYS_ROOT_DIR)) + "/scripts/TamrixRenderer/";
    const auto run = [] { findVersionedScript(u"TamrixTool"); };
    EXPECT_EQ(getMaxVersion(), 2019);
    EXPECT_THAT(failureOf(run), HasSubstr("There is no \"TamrixTool_v*.ms\" MAXScript script installed in"));

    std::filesystem::create_directories(folder);
    writeRealFile(folder + "TamrixTool_v1.ms", "Box name:\"old\"");
    writeRealFile(folder + "tamrixtool_v2.ms", "Box name:\"new\"");
    writeRealFile(folder + "TamrixTool_v3.txt", "");
    run();
    EXPECT_TRUE(ip->GetINodeByName(u"new"));
    EXPECT_FALSE(ip->GetINodeByName(u"old"));

    writeRealFile(folder + "TamrixTool_v3.ms", "Nonsense()");
    EXPECT_THAT(failureOf(run), HasSubstr("TamrixTool_v3.ms\" has failed ("));
}

} // namespace
} // namespace Testing
