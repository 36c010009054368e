#include "tests/support/render/rendertest.h"

#include <vendors/hairfur.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// Seen from the side, a patch of the host's hair standing up in front of a white wall, red at the roots and blue at
/// the tips.
class HairFurPictures : public RenderTest {
protected:
    HairFurPictures() {
        Vendors::HairFur::install();
        request.width = request.height = 32;
    }
};

TEST_F(HairFurPictures, StrandsShowTheirRootAndTipColours) {
    const Picture picture = render(R"(
        resetMaxFile()
        renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = 8
        viewport.setCamera (Freecamera pos:[0,-100,10] rotation:(eulerAngles 90 0 0) fov:30)
        Plane length:1e4 width:1e4 pos:[0,500,0] rotation:(eulerAngles 90 0 0) material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
        patch = Plane length:20 width:20 lengthsegs:1 widthsegs:1
        addModifier patch (HairMod strands_per_face:40 segments:4 length:20 root_width:1 tip_width:1 root_color:(color 255 0 0) tip_color:(color 0 0 255))
        )");
    saveLastRender("hairfur.png");
    EXPECT_NEAR(picture.at(0, 31).g, 1.f, 0.05f);
    // Row 0 is the bottom: the strands stand from row 10 to row 22.
    Rgb roots;
    Rgb tips;
    for (int x = 8; x < 24; ++x) {
        roots = roots + picture.at(x, 11);
        tips = tips + picture.at(x, 21);
    }
    // Light that has passed through many strands takes on some of both colours.
    EXPECT_GT(roots.r / roots.b, 2.f * tips.r / tips.b);
    EXPECT_GT(tips.b, tips.r * 1.5f);
    EXPECT_THAT(reports(), testing::IsEmpty());
}

} // namespace
} // namespace Testing
