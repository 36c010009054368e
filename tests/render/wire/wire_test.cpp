#include "tests/support/render/rendertest.h"

using namespace Tamrix;

namespace Testing {
namespace {

class WireRender : public RenderTest {};

TEST_F(WireRender, TheDiagonalsOfQuadsShowOnlyWithAllEdges) {
    // A glowing square of one quad seen from above. Its middle lies on the hidden diagonal; its border is an edge.
    script(R"(w = TamrixWire baseColor:(color 0 0 0) edgeColor:(color 255 255 255) widthMode:1 edgeWidthWorld:10
        m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:w
        sheet = Plane length:100 width:100 lengthsegs:1 widthsegs:1 material:m
        viewport.setCamera (Freecamera pos:[0,0,100] fov:90))");
    request.width = request.height = 64;
    const Picture without = render();
    EXPECT_TRUE(isNear(without.center(), Rgb::BLACK, 0.02f));

    const Picture with = render("w.allEdges = on");
    EXPECT_TRUE(isNear(with.center(), Rgb::WHITE, 0.05f));
    EXPECT_TRUE(isNear(with.at(40, 26), Rgb::BLACK, 0.02f)) << "away from the wires the base shows";

    // Corners cover the edges near them.
    const Picture corners = render(R"(w.edgesOn = off
        w.verticesOn = on
        w.vertexColor = color 255 0 0
        w.vertexWidthWorld = 20)");
    EXPECT_TRUE(isNear(corners.center(), Rgb::BLACK, 0.02f));
    EXPECT_TRUE(isNear(corners.at(17, 17), Rgb(1.f, 0.f, 0.f), 0.05f));
}

} // namespace
} // namespace Testing
