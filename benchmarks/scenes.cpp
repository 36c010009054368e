// What an artist waits for in a heavy scene: the first pixel, and the picture after an edit.

#include "benchmarks/budget.h"
#include "benchmarks/ownprocess.h"
#include "benchmarks/session.h"
#include "benchmarks/sheets.h"

#include <host/classdesc.h>
#include <host/node.h>
#include <host/stdmaterials.h>
#include <host/triobject.h>

namespace Bench {

namespace {

constexpr Sheets ONE_MESH = {.meshCount = 1, .nodeCount = 1, .columns = 1000, .rows = 1000};
constexpr Sheets MANY_NODES = {.meshCount = 10000, .nodeCount = 10000, .columns = 25, .rows = 10};

constexpr Sheets instances(const int count) {
    return {.meshCount = 1, .nodeCount = count, .columns = 25, .rows = 10};
}

constexpr int PICTURE_SIZE = 64;
constexpr int MATERIAL_COUNT = 100;

/// The sheets under a white sky, seen from above. Scripts know the last of the nodes as `sheet`.
struct SheetScene {
    explicit SheetScene(const Sheets& sheets) {
        std::vector<Mtl*> materials(std::min(MATERIAL_COUNT, sheets.nodeCount));
        std::ranges::generate(materials, [] {
            return static_cast<Mtl*>(ClassDirectory::GetInstance().FindClass(u"TamrixMtl")->Create());
        });
        std::vector<TriObject*> objects;
        for (int i = 0; i < sheets.meshCount; ++i) {
            objects.push_back(CreateNewTriObject());
            objects.back()->mesh = sheets.makeMesh(i);
            meshes.push_back(&objects.back()->mesh);
        }
        for (int i = 0; i < sheets.nodeCount; ++i) {
            const MCHAR* name = i + 1 == sheets.nodeCount ? u"last" : u"sheet";
            INode* node = GetCOREInterface()->CreateObjectNode(objects[i % objects.size()], name);
            node->SetNodeTM(0, TransMatrix(sheets.getPosition(i)));
            node->SetMtl(materials[i % materials.size()]);
        }
        session.script(R"(
            r.bg_color = color 255 255 255
            viewport.setCamera (Freecamera pos:[0,0,1200])
            sheet = getNodeByName "last")");
    }

    Session session{PICTURE_SIZE, PICTURE_SIZE};
    std::vector<const Mesh*> meshes;
};

/// Hands the sheets to Embree in a process that holds nothing else.
std::string registerFloorProcess(const std::string& name, const Sheets& sheets) {
    registerProcessTrial(name, [sheets] {
        std::vector<Mesh> meshes;
        meshes.reserve(std::size_t(sheets.meshCount));
        for (int i = 0; i < sheets.meshCount; ++i) {
            meshes.push_back(sheets.makeMesh(i));
        }
        std::vector<const Mesh*> given;
        for (const Mesh& mesh : meshes) {
            given.push_back(&mesh);
        }
        return secondsInEmbree(sheets, given);
    });
    return name;
}

Budget firstPixel(const std::string& name, const Sheets& sheets, const double ratio, MemoryBudget memory,
                  const int rounds = 5) {
    // A share of our own for each node is what we hold beyond the floor in the same process, whose host scene then
    // counts on both sides; a ratio to the floor is to the floor in a process of its own.
    if (memory.ratio) {
        memory.floorProcess = registerFloorProcess(name + ": the floor", sheets);
    }
    const auto prepare = [sheets] {
        const auto scene = std::make_shared<SheetScene>(sheets);
        return Trials{[scene] { return scene->session.secondsToRender(); },
                      [scene, sheets] { return secondsInEmbree(sheets, scene->meshes); }};
    };
    return {name + ": first pixel", ratio, prepare, rounds, memory};
}

/// Of the whole process, against the floor's.
const MemoryBudget TWICE_THE_FLOOR = {.ratio = 2.0};

/// What we keep of a node beyond what Embree keeps of its instance.
MemoryBudget perNode(const int count) {
    return {.kibibytesPerItem = 0.6, .itemCount = count};
}

/// Until the pass after the change has ended, against the first pixel of the same scene.
Budget interactiveEdit(const std::string& name, const std::string& changeScript) {
    const auto prepare = [changeScript] {
        const auto scene = std::make_shared<SheetScene>(MANY_NODES);
        const auto edit = [scene, changeScript] {
            scene->session.start();
            const double seconds = scene->session.secondsToShow(changeScript);
            scene->session.stop();
            return seconds;
        };
        return Trials{edit, [scene] { return scene->session.secondsToRender(); }};
    };
    return {"many-nodes, interactive: " + name, 1.0 / 20.0, prepare};
}

/// Ten times the nodes may take little more than ten times as long.
Budget growth(const std::string& name, const std::function<double(Session&)>& trial) {
    const auto withNodes = [trial](const int count) -> Trial {
        return [trial, count] {
            SheetScene scene(instances(count));
            return trial(scene.session);
        };
    };
    return {"100,000 against 10,000 nodes: " + name, 13.0, [=] { return Trials{withNodes(100000), withNodes(10000)}; }};
}

/// An interactive render, because it lets go of everything in one step: the references as well as the engine's scene.
double secondsToClose(Session& session) {
    session.start();
    return secondsOf([&] { session.stop(); });
}

const Registered BUDGETS[] = {
    firstPixel("one-mesh", ONE_MESH, 3.0, TWICE_THE_FLOOR),
    firstPixel("many-nodes", MANY_NODES, 3.0, TWICE_THE_FLOOR),
    firstPixel("shared-mesh", instances(100000), 4.0, perNode(100000)),
    interactiveEdit("move a node", "sheet.pos = sheet.pos + [0,0,1]"),
    interactiveEdit("edit a material", "sheet.material.levelDiffuse = sheet.material.levelDiffuse * 0.9"),
    growth("first pixel", &Session::secondsToRender),
    growth("closing", secondsToClose),
    // As far as nodes go, before there is an object that scatters copies.
    firstPixel("shared-mesh, a million nodes", instances(1000000), 4.0, perNode(1000000), 1),
};

} // namespace

} // namespace Bench
