#include "tests/support/render/rendertest.h"

using namespace Tamrix;

namespace Testing {
namespace {

class RoundEdgesRender : public RenderTest {};

TEST_F(RoundEdgesRender, BothAlgorithmsRoundACubesEdges) {
    // A cube lit from straight above: where its top's normal bends towards a side, the top gets darker.
    script(R"(rounded = TamrixRoundEdges radius:15 samples:32
        m = TamrixMtl texmapBump:rounded mapamountBump:5
        cube = Box length:100 width:100 height:100 material:m
        sun = Omnilight pos:[0,0,100000] multiplier:1
        viewport.setCamera (Freecamera pos:[0,0,400] fov:40))");
    request.width = request.height = 64;
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        render();
        saveLastRender(folder + std::string("/roundedges.png"));
    }
    // Pixel 45 lies 2 to 6 units inside the right edge of the top.
    const auto edgeAndMiddle = [](const Picture& picture) {
        return std::pair(picture.at(45, 32).g, picture.at(32, 32).g);
    };
    const auto [preciseEdge, preciseMiddle] = edgeAndMiddle(render());
    EXPECT_LT(preciseEdge, 0.9f * preciseMiddle);
    const auto [fastEdge, fastMiddle] = edgeAndMiddle(render("rounded.algorithm = 1"));
    EXPECT_LT(fastEdge, 0.9f * fastMiddle);
    EXPECT_NEAR(fastMiddle, preciseMiddle, 0.05f * preciseMiddle);
    const auto [plainEdge, plainMiddle] = edgeAndMiddle(render("m.texmapBump = undefined"));
    EXPECT_NEAR(plainEdge, plainMiddle, 0.02f * plainMiddle);
}

} // namespace
} // namespace Testing
