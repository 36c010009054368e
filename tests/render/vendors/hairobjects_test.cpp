#include "tests/support/render/rendertest.h"

#include <vendors/hairobjects.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// Seen from the side, a square of hair standing up in front of a white wall, in the hair material.
class HairObjectPictures : public RenderTest {
protected:
    HairObjectPictures() {
        Vendors::HairObjects::install();
        request.width = request.height = 32;
    }

    Picture renderHair(const std::string& object) {
        return render(R"(
            resetMaxFile()
            renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = 8
            viewport.setCamera (Freecamera pos:[0,-100,10] rotation:(eulerAngles 90 0 0) fov:30)
            Plane length:1e4 width:1e4 pos:[0,500,0] rotation:(eulerAngles 90 0 0) material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
            )" + object +
                      R"( strands_per_side:2 spacing:10 length:20 width:4 material:(TamrixHairMtl()))");
    }
};

TEST_F(HairObjectPictures, StrandsOfBothObjectsShowInTheHairMaterial) {
    for (const char* object : {"StrandHair points:4", "BezierHair segments:3"}) {
        const Picture picture = renderHair(object);
        saveLastRender(std::string(object).substr(0, 6) + "-hair.png");
        // The wall is white; the strands, of brown hair, hide it where they stand.
        EXPECT_NEAR(picture.at(0, 31).g, 1.f, 0.05f) << object;
        int covered = 0;
        for (int x = 0; x < 32; ++x) {
            const Rgb pixel = picture.at(x, 18);
            covered += pixel.g < 0.5f && pixel.r > pixel.b ? 1 : 0;
        }
        EXPECT_GE(covered, 4) << object;
        EXPECT_THAT(reports(), testing::IsEmpty()) << object;
    }
}

} // namespace
} // namespace Testing
