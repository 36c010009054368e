#include "tests/support/render/rendertest.h"

using namespace Tamrix;

namespace Testing {
namespace {

class AoRender : public RenderTest {};

TEST_F(AoRender, TheInsideCornerOfTwoSheetsDarkensUnlessTheOccluderIsLeftOut) {
    // A glowing floor seen from above, and a wall standing on its left edge.
    script(R"(ao = TamrixAO samplesCount:64 maxDistance:40
        m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:ao
        floor = Plane name:"floor" length:100 width:100 material:m
        wall = Plane name:"wall" length:100 width:100 pos:[-50,0,50] material:(TamrixMtl colorDiffuse:(color 0 0 0))
        wall.rotation = eulerAngles 0 90 0
        viewport.setCamera (Freecamera pos:[0,0,200] fov:60))");
    request.width = request.height = 64;
    const auto cornerAndMiddle = [](const Picture& picture) {
        return std::pair(picture.at(19, 32).g, picture.at(40, 32).g);
    };
    const auto [corner, open] = cornerAndMiddle(render());
    if (const char* const folder = std::getenv("TAMRIX_SCREENSHOTS")) {
        saveLastRender(folder + std::string("/aotex-corner.png"));
    }
    EXPECT_LT(corner, 0.8f);
    EXPECT_GT(open, 0.95f);

    const auto [excludedCorner, excludedOpen] = cornerAndMiddle(render("ao.excludeMode = 1; ao.excludeList = #(wall)"));
    EXPECT_GT(excludedCorner, 0.95f);
    EXPECT_GT(excludedOpen, 0.95f);

    // Only the floor itself may occlude, and it hides nothing of itself.
    EXPECT_GT(cornerAndMiddle(render("ao.excludeMode = 3")).first, 0.95f);
    EXPECT_LT(cornerAndMiddle(render("ao.excludeMode = 2")).first, 0.8f);
}

} // namespace
} // namespace Testing
