// A million scattered copies of one mesh: what the scatter generates and the renderer translates before the first
// pixel.

#include "tamrixmaxshared/contract/scatter.h"
#include "benchmarks/budget.h"
#include "benchmarks/session.h"
#include "benchmarks/sheets.h"
#include "tests/tamrixmaxutils/scatter/testscatter.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/triobject.h>

namespace Bench {

namespace {

using Tamrix::ScatterParam;

constexpr int COPY_COUNT = 1000000;

/// The copies are sheets of 500 triangles, as many as would tile the ground once.
constexpr Sheets COPIES = {.meshCount = 1, .nodeCount = COPY_COUNT, .columns = 25, .rows = 10};

/// A ground as wide as the sheets' square, covered by the copies, under a white sky and seen from above.
struct ScatterScene {
    ScatterScene() {
        TriObject* const object = CreateNewTriObject();
        object->mesh = COPIES.makeMesh(0);
        model = &object->mesh;
        INode* const modelNode = GetCOREInterface()->CreateObjectNode(object, u"model");
        session.script(R"(
            r.bg_color = color 255 255 255
            Plane name:"ground" length:1000 width:1000 isHidden:true
            viewport.setCamera (Freecamera pos:[0,0,1200]))");
        modelNode->Hide(TRUE);

        Testing::TestScatter& scatter = Testing::createTestScatter(u"scatter");
        IParamBlock2& block = scatter.getBlock();
        INode* ground = GetCOREInterface()->GetINodeByName(u"ground");
        INode* copied = modelNode;
        const float one = 1.f;
        block.Append(ScatterParam::DISTRIBUTION_OBJECTS, 1, &ground);
        block.Append(ScatterParam::DISTRIBUTION_OBJECTS_DENSITY, 1, &one);
        block.Append(ScatterParam::SCATTERED_OBJECTS, 1, &copied);
        block.Append(ScatterParam::SCATTERED_OBJECTS_FREQUENCY, 1, &one);
        block.SetValue(ScatterParam::COUNT, 0, COPY_COUNT);
        block.SetValue(ScatterParam::SURFACE_COUNT, 0, COPY_COUNT);
    }

    Session session{64, 64};
    const Mesh* model = nullptr;
};

const Registered BUDGETS[] = {
    {{"many-instances: first pixel", 4.0,
      [] {
          const auto scene = std::make_shared<ScatterScene>();
          return Trials{[scene] { return scene->session.secondsToRender(); },
                        [scene] { return secondsInEmbree(COPIES, {scene->model}); }};
      },
      1, MemoryBudget{.mebibytes = 1500}}},
};

} // namespace

} // namespace Bench
