#include "tests/support/render/rendertest.h"

#include <vendors/instancers.h>
#include <vendors/multiscatter.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// Seen from above, three glowing copies in a row along x, 30 units apart from x = -30, over nothing.
class InstancerPictures : public RenderTest {
protected:
    InstancerPictures() {
        Vendors::Instancers::install();
        Vendors::MultiScatter::install();
        request.width = request.height = 32;
    }

    Picture renderRow(const std::string& instancer) {
        return render(R"(
            resetMaxFile()
            renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = 4
            viewport.setCamera (Freecamera pos:[0,0,200] fov:40)
            glow = TamrixMtl levelDiffuse:0 levelSelfIllum:1
            model = Box length:10 width:10 height:10 material:glow isHidden:true
            )" + instancer);
    }
};

TEST_F(InstancerPictures, EachInstancerShowsItsCopiesWhereItPlacesThem) {
    const char* const SCENES[] = {
        "Forest count:3 spacing:30 model_a:model model_b:model pos:[-30,0,0]",
        "NodeInstancer reference:(Dummy pos:[-30,0,0]) model:model count:3 spacing:30",
        "MultiScatter count:3 spacing:30 model:model pos:[-30,0,0]",
        "MeshInstancer count:3 spacing:30 size:10 material:glow pos:[-30,0,0]",
        "e = PF_Event count:3 start:[-30,0,0] spacing:[30,0,0] size:10 material:glow; PF_Source events:#(e)",
    };
    // Where x = -30, 0 and 30 and the gaps between them fall in a picture 72.8 units wide at that height.
    constexpr int COPIES[] = {9, 16, 22};
    constexpr int GAPS[] = {12, 19};
    for (const char* scene : SCENES) {
        const Picture picture = renderRow(scene);
        for (const int x : COPIES) {
            EXPECT_GT(picture.at(x, 16).g, 0.5f) << scene << " at column " << x;
        }
        for (const int x : GAPS) {
            EXPECT_LT(picture.at(x, 16).g, 0.1f) << scene << " at column " << x;
        }
        EXPECT_LT(picture.at(16, 4).g, 0.1f) << scene;
        EXPECT_THAT(reports(), testing::IsEmpty()) << scene;
    }
    saveLastRender("particle-row.png");
}

} // namespace
} // namespace Testing
