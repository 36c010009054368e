#include "tamrixmaxshared/contract/uvwrandomizertex.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>
#include <host/node.h>
#include <host/paramblock.h>

using namespace Tamrix;

namespace Testing {
namespace {

class UvwRandomizerRender : public RenderTest {
protected:
    /// The block of the randomizer among the maps of the node's material.
    IParamBlock2& randomizerOf(const MCHAR* name) const {
        ::Mtl& material = *node(name).GetMtl();
        for (int i = 0; i < material.NumSubTexmaps(); ++i) {
            if (Texmap* const map = material.GetSubTexmap(i); map && map->ClassID() == UVW_RANDOMIZER_TEX_CLASS_ID) {
                return *map->GetParamBlock(0);
            }
        }
        throw std::runtime_error("no randomizer");
    }
};

TEST_F(UvwRandomizerRender, TwoInstancesGetDifferentOffsetsThatStayFromRenderToRender) {
    // A vertical gradient glows on two sheets side by side; moving V changes the grey in their middles.
    script(R"(u = TamrixUvwRandomizer mode:2 seed:5 input:(Gradient())
        m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:u
        left = Plane name:"left" length:100 width:100 pos:[-60,0,0] material:m
        right = Plane length:100 width:100 pos:[60,0,0] material:m
        viewport.setCamera (Freecamera pos:[0,0,200] fov:90))");
    IParamBlock2& block = randomizerOf(u"left");
    block.SetValue(UvwRandomizerTexParam::V_OFFSET_TO, 0, 0.45f);
    request.width = request.height = 64;

    const auto middles = [](const Picture& picture) { return std::pair(picture.at(22, 32), picture.at(41, 32)); };
    const auto [left, right] = middles(render());
    EXPECT_GT(std::abs(left.g - right.g), 0.02f) << left.g << " " << right.g;
    const auto [leftAgain, rightAgain] = middles(render());
    EXPECT_TRUE(isNear(leftAgain, left, 0.01f));
    EXPECT_TRUE(isNear(rightAgain, right, 0.01f));

    // Without a range, both show the gradient's middle.
    block.SetValue(UvwRandomizerTexParam::V_OFFSET_TO, 0, 0.f);
    const auto [leftPlain, rightPlain] = middles(render());
    EXPECT_TRUE(isNear(leftPlain, rightPlain, 0.01f));
}

} // namespace
} // namespace Testing
