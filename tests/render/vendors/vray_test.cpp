#include "tests/support/render/rendertest.h"

#include <vendors/vraylight.h>
#include <vendors/vraymtl.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// A ball on a floor under a square light, seen from above and beside it.
class VRayPictures : public RenderTest {
protected:
    VRayPictures() {
        Vendors::VRayMtl::install();
        Vendors::VRayLight::install();
        request.width = request.height = 16;
    }

    Picture renderScene(const std::string& light, const std::string& material) {
        script(R"(
            resetMaxFile()
            renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = 64
            viewport.setCamera (Freecamera pos:[0,-120,90] rotation:(eulerAngles 50 0 0) fov:45)
            Plane length:400 width:400 material:(TamrixMtl colorDiffuse:(color 200 200 200) levelReflect:0)
            Sphere radius:20 pos:[0,0,20] material:()" +
               material + ")\n" + light);
        return render();
    }

    /// A picture holds the frame buffer's pixels only until the next render.
    static std::vector<Rgb> pixelsOf(const Picture& picture) {
        std::vector<Rgb> pixels;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                pixels.push_back(picture.at(x, y));
            }
        }
        return pixels;
    }

    static float difference(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
        float worst = 0.f;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const Rgb d = a[i] - b[i];
            worst = std::max({worst, std::abs(d.r), std::abs(d.g), std::abs(d.b)});
        }
        return worst;
    }
};

TEST_F(VRayPictures, TheyLookAsTheirCounterpartsDo) {
    const std::string red = "(color 200 50 50)";
    const std::string ours = "TamrixLight shape:1 width:60 height:60 intensity:3 pos:[0,0,100]";
    const std::string theirs = "VRayLight type:0 size0:30 size1:30 multiplier:3 pos:[0,0,100]";
    const Picture first = renderScene(ours, "TamrixMtl colorDiffuse:" + red + " levelReflect:0");
    const Rgb brightness = first.mean();
    const std::vector<Rgb> reference = pixelsOf(first);
    const std::vector<Rgb> converted = pixelsOf(renderScene(theirs, "VRayMtl diffuse:" + red));
    saveLastRender("vray.png");
    EXPECT_GT(brightness.r, 0.05f);
    EXPECT_LT(difference(reference, converted), 0.05f * std::max(brightness.r, 1.f));
    EXPECT_THAT(reports(), testing::IsEmpty());
}

} // namespace
} // namespace Testing
