#include "tests/support/render/rendertest.h"

#include <host/scenefile.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// A ball under a white sky and a light, seen close.
class HostPhysicalLook : public RenderTest {
protected:
    HostPhysicalLook() { request.width = request.height = 24; }

    Picture renderBall(const std::string& material) {
        script(R"(
            resetMaxFile()
            renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = 16
            r.bg_color = color 128 128 128
            TamrixLight shape:1 width:40 height:40 intensity:3 pos:[60,-60,120]
            viewport.setCamera (Freecamera pos:[0,-200,0] rotation:(eulerAngles 90 0 0) fov:20)
            Sphere radius:30 material:()" +
               material + ")");
        return render();
    }
};

TEST_F(HostPhysicalLook, RendersAsTheMainMaterialThatItBecomes) {
    const Picture physical = renderBall("PhysicalMaterial base_color:(color 204 102 51) roughness:0.3 trans_ior:1.5 "
                                        "metalness:0.8");
    const Picture main = renderBall("TamrixMtl colorDiffuse:(color 204 102 51) levelReflect:1 reflectGlossiness:0.7 "
                                    "fresnelIor:1.5 ior:1.5");
    EXPECT_TRUE(isNear(physical.mean(), main.mean(), 0.005f));
    EXPECT_TRUE(isNear(physical.center(), main.center(), 0.02f));

    // A higher index reflects more of the grey sky at the rim, and more of the light.
    const Picture denser = renderBall("PhysicalMaterial base_color:(color 204 102 51) roughness:0.3 trans_ior:3");
    EXPECT_GT(denser.mean().b, physical.mean().b + 0.01f);
}

TEST_F(HostPhysicalLook, SurvivesSavingAndLoading) {
    const Picture before = renderBall("PhysicalMaterial base_color:(color 204 102 51) roughness:0.3 coating:0.5");
    const MSTR file = scratchPath(u"physical.max");
    closeRender();
    HostStandin::saveScene(file.data());
    HostStandin::loadScene(file.data());
    EXPECT_TRUE(render() == before);
}

} // namespace
} // namespace Testing
