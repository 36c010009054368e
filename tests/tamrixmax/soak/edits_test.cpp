// However the scene has come about, an interactive render must show what a new one would.

#include "tamrixmax/core/environment.h"
#include "tamrixmax/core/renderhandler.h"
#include "tamrixmax/interactive/interactiverender.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/parsers/cameraparser/cameraparser.h"
#include "tamrixmax/parsers/nodeparser/sceneparser.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/views.h"
#include "tamrixmaxshared/walks.h"
#include "tests/support/gui/pump.h"
#include "tests/support/interactive/interactivetest.h"
#include "tests/tamrixmax/soak/scenedigest.h"

#include <engine/library.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/viewport.h>

#include <numeric>
#include <random>

using namespace Tamrix;

namespace Testing {
namespace {

class Edits : public InteractiveTest {
protected:
    Edits() {
        request.width = request.height = 16;
        script(R"(
            r.bg_color = color 255 255 255
            r.performance_displacementType = 1; r.performance_displacementWorldSize = 100
            fn named n = getNodeByName n)");
    }

    /// Waits until the render has taken up the edits by itself.
    testing::AssertionResult catchesUp() {
        const SceneDigest expected = parseAfresh();
        SceneDigest actual;
        const auto hasCaughtUp = [&] {
            if (renderer().getInteractiveRender()->isRestartQueued() || changes().needsRestart() ||
                renderer().getRenderHandler()->isPassRunning()) {
                return false;
            }
            actual = digestOf(engineScene());
            return actual == expected;
        };
        return pumpUntil([&] { return !isRendering() || hasCaughtUp(); }) && actual == expected
                   ? testing::AssertionSuccess()
                   : testing::AssertionFailure() << describeDifferences(actual, expected);
    }

private:
    /// With an engine instance and a parser of its own.
    SceneDigest parseAfresh() {
        const ReferenceManager::IgnoreChangesGuard unnoticed(references());
        const SharedPtr<MaxSettings> ownSettings = makeShared<MaxSettings>();
        const SharedPtr<ICore> engine = Library::createCore(u"Fresh", ownSettings, MaxEnvironment::get().shareLogger());

        RenderParams params = renderer().getRenderHandler()->getParams();
        params.core = engine.get();
        INode* camera = nullptr;
        const ViewParams viewport = Utils::makeViewParams(&ip->GetActiveViewExp(), camera);
        params.setFrame(ip->GetTime(), params.outputSize, FrameRendParams());
        params.setView(camera, viewport);
        params.update();
        params.interactive = false;

        auto* const held = new ReferenceManager(params, {});
        held->addReference(params.sceneRoot);
        IScene& scene = engine->getScene();
        const CameraParseResult view = parseCamera(params, *params.settings, scene);
        scene.setCamera(view.camera);
        SceneParser(engine.get(), &params, held, nullptr).parseScene(view.visibilityOverride.valueOr({}));
        SceneDigest digest = digestOf(scene);
        scene.clear();
        held->release();
        return digest;
    }
};

/// A script whose words in capitals are blanks, to be filled at random.
struct EditKind {
    int weight;
    const char* script;
};

constexpr const char* PALETTE = R"(
    maps = #(Checker name:"first", Checker name:"second")
    plain = Standardmaterial(); rough = Standardmaterial displacementMap:maps[1] displacementMapAmount:5
    own = TamrixMtl texmapDiffuse:maps[2]; ownRough = TamrixMtl texmapDisplace:maps[2]
    multi = Multimaterial numsubs:2; multi[1] = plain; multi[2] = own
    TamrixSun name:"sun" pos:[100,0,100]
    viewport.setCamera (Freecamera name:"camera" pos:[0,0,400]))";

constexpr const char* MATERIALS[] = {"plain", "rough", "own", "ownRough", "multi", "undefined", "(TamrixMtl())"};
constexpr const char* MAPS[] = {"maps[1]", "maps[2]", "undefined", "(Checker())"};

constexpr const char* UNDO = "undo";
constexpr const char* REDO = "redo";

constexpr EditKind EDIT_KINDS[] = {
    {4, "Box NEW length:SIZE material:MATERIAL"},
    {3, "Plane NEW length:SIZE lengthsegs:2 widthsegs:2 material:MATERIAL"},
    {5, "instance MESH NEW"},
    {1, "copy MESH NEW"},
    {6, "NODE.pos = PLACE"},
    {2, "NODE.rotation = eulerAngles SIZE SIZE SIZE"},
    {1, "MESH.scale = [SIZE, SIZE, SIZE] / 20.0"},
    {3, "MESH.width = SIZE"},
    {2, "NODE.parent = NODE"},
    {1, "NODE.parent = undefined"},
    {4, "NODE.isHidden = SWITCH"},
    {5, "delete NODE"},

    {6, "MESH.material = MATERIAL"},
    {1, "MESH.wirecolor = COLOR"},
    {1, "plain.diffuse = COLOR"},
    {1, "own.colorDiffuse = COLOR"},
    {1, "plain.diffuseMap = MAP"},
    {1, "rough.displacementMap = MAP"},
    {1, "rough.displacementMapAmount = SIZE"},
    {1, "ownRough.displacementMaximum = SIZE / 10.0"},
    {1, "maps[1].color1 = COLOR"},
    {1, "maps[2].color1 = COLOR"},
    {1, "multi[2] = ownRough"},
    {1, "multi[2] = TamrixMtl colorDiffuse:COLOR"},

    {2, "TamrixLight NEW shape:SHAPE segments:4 targeted:SWITCH"},
    {1, "Omnilight NEW"},
    {1, "instance AREA NEW"},
    {1, "instance OMNI NEW"},
    {2, "LIGHT.pos = PLACE"},
    {1, "LIGHT.isHidden = SWITCH"},
    {2, "OMNI.multiplier = SIZE"},
    {1, "AREA.intensity = SIZE"},
    {1, "AREA.shape = SHAPE"},
    {1, "AREA.on = SWITCH"},
    {1, "AREA.texmap = MAP"},
    {1, "AREA.excludeList = #(MESH)"},

    {1, "viewport.setCamera (Freecamera NEW)"},
    {2, "viewport.setCamera (TamrixCam NEW targeted:SWITCH)"},
    {1, "viewport.setCamera CAMERA"},
    {2, "CAMERA.pos = PLACE"},
    {2, "CAMERA.fov = SIZE"},
    {1, "OWNCAM.excludeList = #(MESH)"},

    {1, "r.bg_color = COLOR"},
    {1, "animate on at time SIZE NODE.pos = PLACE"},
    {1, "sliderTime = SIZE"},
    {8, UNDO},
    {3, REDO},
};

class RandomEdits : public Edits, public testing::WithParamInterface<unsigned> {
protected:
    /// The standard fixes the numbers of the generator, but not those of its distributions.
    int below(const std::size_t count) { return int(random() % count); }

    /// Answers what it has done.
    std::string editAtRandom() {
        const char* const kind = pickKind();
        if (kind == UNDO || kind == REDO) {
            kind == UNDO ? theHold.Undo() : theHold.Redo();
            return kind;
        }
        const Optional<std::string> text = fillBlanks(kind);
        if (!text) {
            return editAtRandom();
        }
        undoably([&] { runUnlessCircular(*text); });
        return *text;
    }

private:
    void runUnlessCircular(const std::string& text) {
        try {
            script(text);
        } catch (const HostStandin::HostError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("its own ancestor")) << text;
        }
    }

    const char* pickKind() {
        const auto addWeight = [](const int sum, const EditKind& kind) { return sum + kind.weight; };
        int lot = below(std::accumulate(std::begin(EDIT_KINDS), std::end(EDIT_KINDS), 0, addWeight));
        return std::ranges::find_if(EDIT_KINDS, [&](const EditKind& kind) { return (lot -= kind.weight) < 0; })->script;
    }

    /// Nothing when the scene lacks a node that it needs.
    Optional<std::string> fillBlanks(std::string text) {
        const auto number = [this](const int least, const int most) {
            return std::to_string(least + below(most - least + 1));
        };
        const auto triple = [&](const int least, const int most, const char* separator) {
            std::string values = number(least, most);
            values += separator + number(least, most);
            return values += separator + number(least, most);
        };
        const std::pair<std::string_view, std::function<std::string()>> blanks[] = {
            {"MESH", [&] { return pickNode(GEOMOBJECT_CLASS_ID, u"width"); }},
            {"LIGHT", [&] { return pickNode(LIGHT_CLASS_ID); }},
            {"OMNI", [&] { return pickNode(LIGHT_CLASS_ID, u"multiplier"); }},
            {"AREA", [&] { return pickNode(LIGHT_CLASS_ID, u"shape"); }},
            {"OWNCAM", [&] { return pickNode(CAMERA_CLASS_ID, u"excludeList"); }},
            {"CAMERA", [&] { return pickNode(CAMERA_CLASS_ID); }},
            {"NODE", [&] { return pickNode({}); }},
            {"NEW", [&] { return "name:\"node" + std::to_string(++nodeCount) + "\" pos:PLACE"; }},
            {"MATERIAL", [&] { return MATERIALS[below(std::size(MATERIALS))]; }},
            {"MAP", [&] { return MAPS[below(std::size(MAPS))]; }},
            {"COLOR", [&] { return "(color " + triple(0, 255, " ") + ")"; }},
            {"PLACE", [&] { return "[" + triple(-100, 100, ",") + "]"; }},
            {"SIZE", [&] { return number(10, 40); }},
            {"SHAPE", [&] { return number(0, 3); }},
            {"SWITCH", [&] { return below(2) ? "true" : "false"; }},
        };
        for (const auto& [blank, fill] : blanks) {
            for (std::size_t at; (at = text.find(blank)) != std::string::npos;) {
                const std::string value = fill();
                if (value.empty()) {
                    return {};
                }
                text.replace(at, blank.size(), value);
            }
        }
        return text;
    }

    std::string pickNode(const Optional<SClass_ID> kind, const MCHAR* parameter = nullptr) {
        std::vector<INode*> nodes;
        Utils::forEachNode(ip->GetRootNode(), [&](INode* each) {
            ::Object* object = each->GetObjectRef();
            if (object && (!kind || object->SuperClassID() == *kind) &&
                (!parameter || FindParamByName(*object, parameter))) {
                nodes.push_back(each);
            }
            return true;
        });
        return nodes.empty() ? "" : "(named \"" + MSTR(nodes[below(nodes.size())]->GetName()).ToUTF8() + "\")";
    }

    std::mt19937 random{GetParam()};
    int nodeCount = 0;
};

TEST_P(RandomEdits, LeaveTheSceneOfAFreshParse) {
    start(PALETTE);
    std::string sinceLastCheck;
    for (int step = 1; step <= 300; ++step) {
        sinceLastCheck += "\n" + editAtRandom();
        // An edit may join others that are waiting, or come while the engine is rendering those.
        if (const int sequel = below(8); sequel < 2 || step == 300) {
            ASSERT_TRUE(catchesUp()) << "at step " << step << ", after" << sinceLastCheck;
            sinceLastCheck.clear();
        } else if (sequel < 4) {
            pumpPending();
        }
        if (below(50) == 0) {
            // Only now does the host free what has been deleted or replaced.
            theHold.Flush();
        }
    }
    EXPECT_THAT(reports(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Values(1u, 2u));

TEST_F(Edits, ADeletionThatIsUndoneAtOnceLeavesTheNode) {
    start(R"(Box name:"box")");
    undoably([&] { ip->DeleteNode(&node(u"box")); });
    theHold.Undo();
    restart();
    EXPECT_TRUE(catchesUp());
}

TEST_F(Edits, ADisplacementMapIsFollowedInAMaterialThatDoesNotAnnounceIt) {
    start("bumps = Checker(); rough = Standardmaterial displacementMap:bumps; Box material:rough");
    edit("bumps.color1 = color 50 50 50");
    EXPECT_TRUE(catchesUp());

    edit("rough.diffuse = color 50 50 50");
    EXPECT_EQ(builtGroups(), 0);
}

TEST_F(Edits, ASecondSunTakesOverWhenTheFirstGoes) {
    start("first = TamrixSun intensity:1; second = TamrixSun intensity:2");
    for (const char* change : {"first.intensity = 3", "delete first", "delete second"}) {
        edit(change);
        EXPECT_TRUE(catchesUp()) << change;
    }
}

TEST_F(Edits, AnXRefSceneShowsWhenItIsAdded) {
    start();
    script(R"(box = Box name:"box")");
    ip->GetRootNode()->AddNewXRefFile(u"props.max")->AttachChild(&node(u"box"));
    EXPECT_TRUE(catchesUp());
    script("box.pos = [10,0,0]");
    EXPECT_TRUE(catchesUp());
}

} // namespace
} // namespace Testing
