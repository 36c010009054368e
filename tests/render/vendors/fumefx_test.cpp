#include "tests/support/render/rendertest.h"

#include <vendors/fumefx.h>
#include <windows/paths.h>

#include <cstdlib>
#include <filesystem>

using namespace Tamrix;

namespace Testing {
namespace {

/// A FumeFX ball of smoke, 30 units wide, in front of a white wall that lights nothing else.
class FumeFxPictures : public RenderTest {
protected:
    FumeFxPictures() {
        Vendors::FumeFx::install();
        request.width = request.height = 16;
        std::error_code ignored;
        std::filesystem::remove_all(WindowsStandin::realPath(u"C:\\sim"), ignored);
    }

    Picture renderFume(const std::string& settings, const bool simulated = true) {
        script(R"(
            resetMaxFile()
            renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = 16
            viewport.setCamera (Freecamera pos:[0,0,150] fov:30)
            Plane length:1e4 width:1e4 pos:[0,0,-100] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
            fume = FumeFX grid_size:20 voxel_size:2 smoke_radius:15 output_path:"C:\\sim\\ball_.fxd" pos:[0,0,-20] )" +
               settings);
        if (simulated) {
            EXPECT_EQ(script("FumeFXCache.simulate fume 0 0"), "true");
        }
        return render();
    }
};

TEST_F(FumeFxPictures, SmokeDarkensWhatLiesBehindAndFireGlows) {
    const Picture smoke = renderFume("fire_on:false smoke_opacity:2 scattering_fade:0");
    saveLastRender("fumefx-smoke.png");
    EXPECT_NEAR(smoke.at(0, 0).g, 1.f, 0.05f);
    const Rgb dense = smoke.center();
    const Rgb thin = renderFume("fire_on:false smoke_opacity:0.05 scattering_fade:0").center();
    const Rgb fire = renderFume("smoke_opacity:0.05 scattering_fade:0 fire_intensity:4").center();
    saveLastRender("fumefx-fire.png");
    EXPECT_LT(dense.g, 0.1f);
    EXPECT_GT(thin.g, dense.g + 0.2f);
    EXPECT_LT(thin.g, 0.98f);
    EXPECT_GT(fire.r, thin.r + 0.5f);
    EXPECT_GT(fire.r, fire.b * 1.5f);
    EXPECT_THAT(reports(), testing::IsEmpty());
}

TEST_F(FumeFxPictures, AMissingCacheIsReportedAndTheRestRenders) {
    const Picture missing = renderFume("", false);
    EXPECT_NEAR(missing.center().g, 1.f, 0.05f);
    EXPECT_THAT(reports(), testing::ElementsAre(isError(
                               60, "Failed to find FumeFX cache file: " + std::string(std::getenv("TAMRIX_HOME")) +
                                       "/drive_c/sim/ball_0000")));
}

} // namespace
} // namespace Testing
