#include "tests/support/host/rollouts.h"
#include "tests/support/render/rendertest.h"

#include <host/material.h>

#include <cmath>

using namespace Tamrix;

namespace Testing {
namespace {

class ColorPreview : public RenderTest {
protected:
    ColorPreview() { request.width = request.height = 8; }
};

/// The preview's text for a linear colour, encoded as the rollout encodes it.
MSTR previewOf(const Rgb& linear) {
    const auto encoded = [](const float value) { return std::lrint(std::pow(value, 1.f / 2.2f) * 255.f); };
    return MSTR::FromUTF8("sRGB 8bit values:\nR: " + std::to_string(encoded(linear.r)) +
                          ", G: " + std::to_string(encoded(linear.g)) + ", B: " + std::to_string(encoded(linear.b)));
}

TEST_F(ColorPreview, KelvinAndHexColoursRenderAsTheRolloutPreviewsThem) {
    for (const char* const input : {"method:2 temperature:3000", "method:2 temperature:12000",
                                    "method:3 hexColor:\"#3366CC\"", "method:3 hexColor:\"e0a040\""}) {
        script(
            std::string("resetMaxFile(); renderers.current = TamrixRenderer(); renderers.current.main_passLimit = 2\n"
                        "c = TamrixColor ") +
            input + R"(
            m = TamrixMtl levelDiffuse:0 levelSelfIllum:1 colorSelfIllum:(color 0 0 0) texmapSelfIllum:c
            Plane length:200 width:200 material:m
            viewport.setCamera (Freecamera pos:[0,0,100] fov:90)
            environmentMap = c)");
        const Picture picture = render();
        const Rollouts ui(*ip->GetEnvironmentMap());
        EXPECT_TRUE(ui.control(previewOf(picture.center())).isVisible()) << input;
    }
}

} // namespace
} // namespace Testing
