#include "tests/support/engine/enginetest.h"

#include <engine/propertyids.h>

#include <functional>
#include <map>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr float ALBEDO = 0.5f;
constexpr float SKY = 0.2f;
constexpr float PATCH = 100.f;
constexpr float PATCH_ANGLE = 0.1f;
constexpr float LAMP = 100.f;
constexpr float LAMP_RADIUS = 0.1f;
constexpr float LAMP_HEIGHT = 4.f;

const Dir PATCH_AXIS = {0.f, 0.6f, 0.8f};

// A white floor shows the radiance of an even sky; of a small round patch, the square of the sine of its angle times
// its cosine to the floor's normal; and of a ball, the square of its radius over its distance times its cosine, the
// ball hiding as much of the sky. The floor is turned about the Y axis by its tilt.
float expected(const float tilt = 0.f) {
    const Dir normal(std::sin(tilt), 0.f, std::cos(tilt));
    const float ball = sqr(LAMP_RADIUS / LAMP_HEIGHT) * normal.z;
    return ALBEDO * (SKY + PATCH * sqr(std::sin(PATCH_ANGLE)) * dot(PATCH_AXIS, normal) + (LAMP - SKY) * ball);
}

/// A floor under a dim sky with a bright patch in it, and a small lamp overhead, seen so closely that every pixel is
/// an estimate of the same brightness.
class Samplers : public EngineTest {
protected:
    Samplers() { build(0.f); }

    void build(const float tilt) {
        scene.clear();
        addSquare(diffuseMtl(ALBEDO), placed(Pos::ZERO, 100.f) * AffineTm::rotation(Dir::UNIT_Y, tilt));
        addBall(lightMtl(LAMP), placed(Pos(0.f, 0.f, LAMP_HEIGHT), LAMP_RADIUS));
        scene.setEnvironment({0.f, functionMap([](IShadeContext& c) {
                                  const bool inPatch = dot(c.getRay().direction, PATCH_AXIS) > std::cos(PATCH_ANGLE);
                                  return Rgb(SKY + (inPatch ? PATCH : 0.f));
                              })});
        camera.createOrtho(lookAt(Pos(0.f, 0.f, 0.1f), Pos::ZERO, Dir::UNIT_Y), 0.01f);
    }

    struct Estimate {
        float mean = 0.f;
        float deviation = 0.f;
        Picture picture;
    };

    Estimate estimate(const int lightSampling, const int enviroSampler, const int randomSampler = 5) {
        settings->set(Prop::RANDOM_SAMPLER, randomSampler);
        settings->set(Prop::LIGHTS_SAMPLING_MODE, lightSampling);
        settings->set(Prop::LIGHTS_ENVIRO_SAMPLER, enviroSampler);
        Picture picture = render(256);
        const float mean = picture.mean().g;

        double squares = 0.;
        for (int y = 0; y < picture.pixels.height(); ++y) {
            for (int x = 0; x < picture.pixels.width(); ++x) {
                squares += sqr(picture.at(x, y).g - mean);
            }
        }
        const float deviation = float(std::sqrt(squares / double(picture.pixels.width() * picture.pixels.height())));
        return {mean, deviation, std::move(picture)};
    }
};

constexpr int LIGHTS_ONLY = 0;
constexpr int BSDF_ONLY = 1;
constexpr int BOTH = 2;
constexpr int FAST = 0;
constexpr int PRECISE = 1;
constexpr int FAST_COMPENSATED = 2;
constexpr int NORMAL_COMPENSATED = 3;
constexpr int NORMAL = 4;

/// Whether the mean is that of the brightness, within four standard errors of its pixels.
testing::AssertionResult isUnbiased(const Picture& picture, const float mean, const float deviation,
                                    const float tilt = 0.f) {
    const float error = 4.f * deviation / std::sqrt(float(picture.pixels.width() * picture.pixels.height()));
    const float answer = expected(tilt);
    if (std::abs(mean - answer) <= error + 0.005f * answer) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the mean " << mean << " is more than " << error << " from " << answer;
}

TEST_F(Samplers, EveryWayChangesOnlyTheNoise) {
    struct Case {
        int lightSampling;
        int enviroSampler;
    };
    const Case cases[] = {{BOTH, FAST_COMPENSATED},
                          {LIGHTS_ONLY, FAST_COMPENSATED},
                          {BSDF_ONLY, FAST_COMPENSATED},
                          {BOTH, FAST},
                          {LIGHTS_ONLY, FAST},
                          {BOTH, PRECISE},
                          {LIGHTS_ONLY, PRECISE},
                          {BOTH, NORMAL_COMPENSATED},
                          {LIGHTS_ONLY, NORMAL_COMPENSATED},
                          {BOTH, NORMAL},
                          {LIGHTS_ONLY, NORMAL}};
    std::map<std::pair<int, int>, float> deviations;
    Picture first;
    for (const auto& [lightSampling, enviroSampler] : cases) {
        const auto& [mean, deviation, picture] = estimate(lightSampling, enviroSampler);
        EXPECT_TRUE(isUnbiased(picture, mean, deviation)) << lightSampling << ", " << enviroSampler;
        if (deviations.empty()) {
            first = picture;
        } else {
            EXPECT_FALSE(picture == first) << lightSampling << ", " << enviroSampler;
        }
        deviations[std::pair(lightSampling, enviroSampler)] = deviation;
    }
    // The lamp and the patch are small: scattering alone seldom finds them, and a patch that only partly covers the
    // cells of a coarse table is found better by weighing both ways, or by a finer table.
    EXPECT_GT(deviations[std::pair(BSDF_ONLY, FAST_COMPENSATED)], 1.3f * deviations[std::pair(BOTH, FAST_COMPENSATED)]);
    EXPECT_GT(deviations[std::pair(LIGHTS_ONLY, FAST)], 1.3f * deviations[std::pair(BOTH, FAST)]);
    EXPECT_LT(deviations[std::pair(BOTH, PRECISE)], 0.5f * deviations[std::pair(BOTH, FAST)]);
}

// A normal between the axes takes the table of the nearest one, which gives some directions of its hemisphere no
// chance: scattering alone must still find those, even while the lights are sampled alone.
TEST_F(Samplers, ANormalBetweenTheAxesKeepsItsBrightnessWithEveryTable) {
    const float tilt = PI / 4.5f;
    build(tilt);
    for (const int enviroSampler : {FAST_COMPENSATED, NORMAL_COMPENSATED, NORMAL}) {
        for (const int lightSampling : {BOTH, LIGHTS_ONLY}) {
            const auto& [mean, deviation, picture] = estimate(lightSampling, enviroSampler);
            EXPECT_TRUE(isUnbiased(picture, mean, deviation, tilt)) << lightSampling << ", " << enviroSampler;
        }
    }
}

// Whatever lights the floor, each way of sampling finds it by its own means: light samples alone, scattering alone, or
// both weighed; only the noise tells them apart.
TEST_F(Samplers, EachWayLeavesOutWhatItNamesForEveryKindOfLight) {
    struct Case {
        const char* what;
        std::function<void()> light;
        float expected;
        /// A plain colour is left to scattering unless the lights are sampled alone.
        bool sampledAsALight = true;
    };
    const auto evenMap = functionMap([](IShadeContext&) { return Rgb(SKY); });
    const Case cases[] = {
        {"a plain environment colour", [&] { scene.setEnvironment(Rgb(SKY)); }, ALBEDO * SKY, false},
        {"an even environment map",
         [&] {
             scene.setEnvironment({0.f, evenMap});
         },
         ALBEDO * SKY},
        {"a lamp", [&] { addBall(lightMtl(LAMP), placed(Pos(0.f, 0.f, LAMP_HEIGHT), LAMP_RADIUS)); },
         ALBEDO * LAMP * sqr(LAMP_RADIUS / LAMP_HEIGHT)},
    };
    for (const Case& test : cases) {
        scene.clear();
        scene.setEnvironment(Rgb::BLACK);
        addSquare(diffuseMtl(ALBEDO), placed(Pos::ZERO, 100.f));
        test.light();
        std::vector<Picture> pictures;
        for (const int lightSampling : {LIGHTS_ONLY, BSDF_ONLY, BOTH}) {
            const auto& [mean, deviation, picture] = estimate(lightSampling, FAST_COMPENSATED);
            const float error = 4.f * deviation / std::sqrt(float(picture.pixels.width() * picture.pixels.height()));
            EXPECT_NEAR(mean, test.expected, error + 0.005f * test.expected) << test.what << ", " << lightSampling;
            pictures.push_back(picture);
        }
        EXPECT_FALSE(pictures[0] == pictures[2]) << test.what << ": the lights alone";
        EXPECT_EQ(pictures[1] == pictures[2], !test.sampledAsALight) << test.what << ": scattering alone";
        EXPECT_FALSE(pictures[0] == pictures[1]) << test.what;
    }
}

TEST_F(Samplers, EveryRandomSamplerGivesTheSameBrightness) {
    constexpr int IMPROVED = 5;
    const Estimate improved = estimate(BOTH, FAST_COMPENSATED, IMPROVED);
    for (const int sampler : {1, 2, 3, 4}) {
        const auto& [mean, deviation, picture] = estimate(BOTH, FAST_COMPENSATED, sampler);
        EXPECT_TRUE(isUnbiased(picture, mean, deviation)) << "random sampler " << sampler;
        EXPECT_FALSE(picture == improved.picture) << "random sampler " << sampler;
    }
}

} // namespace
} // namespace Testing
