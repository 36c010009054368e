#pragma once

#include "tests/support/interactive/interactivetest.h"

namespace Testing {

/// A red and a green ball of different meshes, side by side under a white sky. They lie far enough apart for each to
/// show very nearly its own colour.
class TwoBallsTest : public InteractiveTest {
protected:
    TwoBallsTest() {
        script(R"(
            r.bg_source = 0
            backgroundColor = color 255 255 255
            redMtl = Standardmaterial diffuse:(color 204 0 0)
            left = Sphere name:"left" radius:20 pos:[-50,0,0] material:redMtl
            right = Sphere name:"right" radius:21 pos:[50,0,0] material:(Standardmaterial diffuse:(color 0 204 0))
            cam = Freecamera name:"cam" fov:22.62 pos:[0,0,500]
            viewport.setCamera cam)");
    }

    static constexpr float NOISE = 0.15f;
    static inline const Tamrix::Rgb RED{0.8f, 0.f, 0.f};
    static inline const Tamrix::Rgb GREEN{0.f, 0.8f, 0.f};
    static inline const Tamrix::Rgb BLUE{0.f, 0.f, 0.8f};
    static inline const Tamrix::Rgb SKY{1.f, 1.f, 1.f};

    /// Whether the picture has that colour at a point of the ground, of which it shows 200 by 200 units.
    static testing::AssertionResult shows(const Picture& picture, const int x, const int y, const Tamrix::Rgb& color) {
        const int column = 16 + x * 32 / 200;
        const int row = 16 + y * 32 / 200;
        const Tamrix::Rgb sum = picture.at(column - 1, row - 1) + picture.at(column, row - 1) +
                                picture.at(column - 1, row) + picture.at(column, row);
        return isNear(sum / 4.f, color, NOISE);
    }
};

} // namespace Testing
