#include "tests/support/render/rendertest.h"

using testing::IsEmpty;

namespace Testing {
namespace {

constexpr Tamrix::Rgb FIRST{0.8f, 0.1f, 0.1f};
constexpr Tamrix::Rgb SECOND{0.1f, 0.1f, 0.8f};

class HostMaps : public RenderTest {
protected:
    /// The picture as four rows of four letters, from the top: 'a' for the checker's first colour, 'b' for its second.
    static std::string lettersOf(const Picture& picture) {
        std::string letters;
        for (int y = 28; y > 0; y -= 8) {
            for (int x = 4; x < 32; x += 8) {
                const Tamrix::Rgb pixel = picture.at(x, y);
                letters += isNear(pixel, FIRST, 0.03f) ? 'a' : isNear(pixel, SECOND, 0.03f) ? 'b' : '?';
            }
            letters += y > 8 ? " " : "";
        }
        return letters;
    }
};

// The host's checker puts its first colour at the bottom left of the mapping, and a plane's mapping runs along x and
// y. Tiling in v tells a turn of the mapping by a quarter or a swap of u and v from the truth.
TEST_F(HostMaps, ACheckerLiesTheRightWayUp) {
    script(R"(
        c = Checker color1:(color 204 25.5 25.5) color2:(color 25.5 25.5 204)
        Plane length:200 width:200 material:(TamrixMtl levelDiffuse:0 levelSelfIllum:1 texmapSelfIllum:c)
        viewport.setCamera (Freecamera pos:[0,0,100] fov:90))");
    const std::pair<std::string, const char*> cases[] = {
        {"", "bbaa bbaa aabb aabb"},
        {"c.coords.V_Tiling = 2", "aabb bbaa aabb bbaa"},
    };
    for (const auto& [change, expected] : cases) {
        EXPECT_EQ(lettersOf(render(change)), expected) << change;
    }
    EXPECT_THAT(reports(), IsEmpty());
}

} // namespace
} // namespace Testing
