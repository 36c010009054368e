#include "tests/support/render/rendertest.h"

#include <vendors/phoenixfd.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// Where the rays cross the middle of the grid.
Rgb middle(const Picture& picture) {
    return picture.center();
}

/// A simulator's grid, 40 units wide, in front of a white wall that lights nothing else.
class PhoenixFdPictures : public RenderTest {
protected:
    PhoenixFdPictures() {
        Vendors::PhoenixFd::install();
        request.width = request.height = 16;
    }

    Picture renderFire(const std::string& settings) {
        script(R"(
            resetMaxFile()
            renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = 16
            viewport.setCamera (Freecamera pos:[0,0,150] fov:30)
            Plane length:1e4 width:1e4 pos:[0,0,-100] material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1)
            fire = PhoenixFDFire grid_resolution:20 cell_size:2 pos:[0,0,-20] )" +
               settings);
        return render();
    }
};

TEST_F(PhoenixFdPictures, SmokeDarkensWhatLiesBehindAndFireGlows) {
    // Without scattering, so that the default lights do not brighten the smoke.
    const Picture smoke = renderFire("smoke_source:0 temperature:0 smoke_density:2");
    // The corners see the wall past the grid.
    EXPECT_NEAR(smoke.at(0, 0).g, 1.f, 0.05f);
    const Rgb dense = middle(smoke);
    const Rgb thin = middle(renderFire("smoke_source:0 temperature:0 smoke_density:0.05"));
    const Rgb fire = middle(renderFire("smoke_source:0 temperature:4 smoke_density:0.05"));
    saveLastRender("phoenix-fire.png");
    EXPECT_LT(dense.g, 0.05f);
    EXPECT_GT(thin.g, dense.g + 0.2f);
    EXPECT_LT(thin.g, 0.95f);
    EXPECT_GT(fire.r, thin.r + 0.5f);
    EXPECT_GT(fire.r, fire.b * 1.5f);
}

TEST_F(PhoenixFdPictures, TheSameSceneGivesTheSamePictureWhateverTheOrderOfItsThreads) {
    // Its edge has voxels that are empty in some places and not in others, which rays of any thread may reach first.
    request.width = request.height = 48;
    const Picture first = renderFire("smoke_density:0.6 temperature:3");
    const Picture second = renderFire("smoke_density:0.6 temperature:3");
    // The fire shows in front of the wall.
    EXPECT_GT(first.center().r, first.at(0, 0).r + 0.2f);
    EXPECT_TRUE(first == second);
}

TEST_F(PhoenixFdPictures, AnOldVersionShowsOnlyTheWall) {
    Vendors::PhoenixFd::setInstalledVersion(0x31000);
    const Picture old = renderFire("smoke_density:2");
    Vendors::PhoenixFd::setInstalledVersion(0x40000);
    EXPECT_NEAR(middle(old).g, 1.f, 0.05f);
    EXPECT_THAT(reports(), testing::ElementsAre(isWarning(56)));
}

} // namespace
} // namespace Testing
