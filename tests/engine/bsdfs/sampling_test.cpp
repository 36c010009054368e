// Each lobe's sampling against its density: directions drawn by the sampler are binned over the sphere and compared,
// by Pearson's chi-square test, with what the density integrates to over each cell.

#include "standins/engine/src/tracing/ggx.h"
#include "standins/engine/src/tracing/hairbsdf.h"
#include "tests/engine/bsdfs/chisquare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using namespace Tamrix;
using namespace Tamrix::Engine;

namespace Testing {
namespace {

constexpr int SAMPLE_COUNT = 1'000'000;

/// Of wrongly failing any one of the tests below; each case of a test gets its share (Sidak's correction).
constexpr double SIGNIFICANCE = 0.01;

double caseSignificance(const int cases) {
    return 1. - std::pow(1. - SIGNIFICANCE, 1. / cases);
}

class Random {
public:
    float next() { return float(engine() >> 8) * 0x1p-24f; }
    Vector2 nextPair() { return {next(), next()}; }

private:
    std::mt19937 engine{12345};
};

Dir viewerAt(const float degrees) {
    const float angle = degrees * PI / 180.f;
    return {std::sin(angle), 0.f, std::cos(angle)};
}

Dir mirror(const Dir& direction, const Dir& normal) {
    return direction - normal * (2.f * dot(direction, normal));
}

/// Runs the sampler SAMPLE_COUNT times into a grid and tests the counts against the density, which must integrate to 1.
template <typename Sampler, typename Density>
ChiSquareTest testSamples(SphereGrid grid, Sampler&& sample, Density&& pdf, const double significance) {
    Random random;
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
        grid.add(sample(random));
    }
    EXPECT_EQ(grid.getStrays(), 0);
    const std::vector<double> expected = grid.expect(pdf, SAMPLE_COUNT);
    double total = 0.;
    for (const double cell : expected) {
        total += cell;
    }
    EXPECT_NEAR(total / SAMPLE_COUNT, 1., 0.01) << "the density does not integrate to 1";
    return ChiSquareTest(grid.getObserved(), expected, significance);
}

TEST(Chisquare, TailMatchesClosedForms) {
    for (const double statistic : {0.1, 1., 3.84, 10., 40.}) {
        EXPECT_NEAR(chiSquareTail(statistic, 2), std::exp(-statistic / 2.), 1e-12) << statistic;
        EXPECT_NEAR(chiSquareTail(statistic, 1), std::erfc(std::sqrt(statistic / 2.)), 1e-12) << statistic;
    }
    // The median of a chi-square variable with many degrees of freedom is near k (1 - 2 / 9k)^3.
    EXPECT_NEAR(chiSquareTail(500. * std::pow(1. - 2. / 4500., 3.), 500), 0.5, 1e-3);
}

TEST(Chisquare, FailsCountsOfAnotherDistribution) {
    // Samples of the cosine lobe against an even hemisphere, and against a density that misses a quarter of it.
    const auto cosineLobe = [](Random& random) { return liftToHemisphere(sampleDisk(random.nextPair())); };
    EXPECT_NE(
        testSamples(
            SphereGrid({}, true), cosineLobe, [](const Dir&) { return 1. / (2. * std::numbers::pi); }, SIGNIFICANCE)
            .failure,
        "");
    const auto threeQuarters = [](const Dir& direction) {
        return direction.x < 0.f && direction.y < 0.f ? 0. : 4. / 3. * direction.z / std::numbers::pi;
    };
    EXPECT_NE(testSamples(SphereGrid({}, true), cosineLobe, threeQuarters, SIGNIFICANCE).failure, "");
}

TEST(BsdfSampling, DiffuseAndTranslucentDirectionsFollowTheCosine) {
    const ChiSquareTest test = testSamples(
        SphereGrid({}, true), [](Random& random) { return liftToHemisphere(sampleDisk(random.nextPair())); },
        [](const Dir& direction) { return std::max(direction.z, 0.f) / std::numbers::pi; }, SIGNIFICANCE);
    EXPECT_EQ(test.failure, "");
}

TEST(BsdfSampling, GlossyReflectionFollowsItsPdf) {
    struct Case {
        Vector2 roughness;
        float viewerDegrees;
    };
    const Case cases[] = {
        {Vector2(0.2f), 0.f},         {Vector2(0.2f), 45.f},        {Vector2(0.2f), 80.f}, {Vector2(0.5f), 0.f},
        {Vector2(0.5f), 60.f},        {Vector2(0.5f), 85.f},        {Vector2(0.9f), 30.f}, {Vector2(0.9f), 89.f},
        {Vector2(0.15f, 0.6f), 40.f}, {Vector2(0.7f, 0.25f), 70.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "roughness " << c.roughness.x << " x " << c.roughness.y << ", viewer at "
                                          << c.viewerDegrees << " degrees");
        const Ggx ggx{c.roughness};
        const Dir viewer = viewerAt(c.viewerDegrees);
        // The BSDF mirrors a direction that would go below the surface back above it, which also adds its density.
        const ChiSquareTest test = testSamples(
            SphereGrid({}, true),
            [&](Random& random) {
                const Dir reflected = mirror(-viewer, ggx.sampleNormal(viewer, random.nextPair()));
                return reflected.z < 0.f ? mirror(reflected, Dir::UNIT_Z) : reflected;
            },
            [&](const Dir& direction) {
                return ggx.getReflectionPdf(viewer, direction) +
                       ggx.getReflectionPdf(viewer, mirror(direction, Dir::UNIT_Z));
            },
            caseSignificance(std::size(cases)));
        EXPECT_EQ(test.failure, "");
    }
}

struct HairCase {
    float roughness;
    float softness;
    float tiltDegrees;
    float offset;
    /// From the normal plane of the fibre towards its tip.
    float viewerDegrees;
};

const HairCase HAIR_CASES[] = {
    {0.3f, 0.3f, 0.f, 0.f, 0.f},   {0.3f, 1.f, 0.f, 0.5f, 30.f},   {0.6f, 0.5f, 0.f, -0.8f, -60.f},
    {0.3f, 0.5f, 3.f, 0.2f, 20.f}, {0.8f, 0.8f, -4.f, 0.9f, 75.f},
};

FibreLook lookOf(const HairCase& c) {
    FibreLook look;
    look.absorption = getPigmentAbsorption(1.3f, 0.2f);
    look.roughness = c.roughness;
    look.colorlessRoughness = c.roughness;
    look.softness = c.softness;
    look.scaleTilt = c.tiltDegrees * PI / 180.f;
    return look;
}

/// In the frame of the fibre, whose X runs along it; the viewer looks from the Y side.
Dir hairViewer(const HairCase& c) {
    const float angle = c.viewerDegrees * PI / 180.f;
    return {std::sin(angle), std::cos(angle), 0.f};
}

/// The sphere around the fibre, whose cosines are the sines of the angle to the normal plane.
const Matrix33 ALONG_FIBRE = Matrix33::fromColumns(Dir::UNIT_Y, Dir::UNIT_Z, Dir::UNIT_X);

::testing::Message describe(const HairCase& c) {
    return ::testing::Message() << "roughness " << c.roughness << ", softness " << c.softness << ", tilt "
                                << c.tiltDegrees << " degrees, offset " << c.offset << ", viewer at " << c.viewerDegrees
                                << " degrees";
}

TEST(BsdfSampling, HairFollowsItsPdf) {
    for (const HairCase& c : HAIR_CASES) {
        SCOPED_TRACE(describe(c));
        const HairBsdf hair(lookOf(c), c.offset);
        const Dir viewer = hairViewer(c);
        const ChiSquareTest test = testSamples(
            SphereGrid(ALONG_FIBRE, false),
            [&](Random& random) {
                const Vector2 first = random.nextPair();
                return hair.sample(viewer, first, random.nextPair());
            },
            [&](const Dir& direction) { return hair.getPdf(viewer, direction); },
            caseSignificance(std::size(HAIR_CASES)));
        EXPECT_EQ(test.failure, "");
    }
}

TEST(BsdfSampling, HairScattersWhatItsAlbedosSay) {
    // The fibre's share of a BSDF is the sum of the two albedos, and sampling divides by nothing else.
    for (const HairCase& c : HAIR_CASES) {
        SCOPED_TRACE(describe(c));
        const HairBsdf hair(lookOf(c), c.offset);
        const Dir viewer = hairViewer(c);
        const auto [reflected, passed] = hair.getAlbedos(viewer);
        for (int channel = 0; channel < 3; ++channel) {
            const SphereGrid grid(ALONG_FIBRE, false);
            const auto channelOf = [&](const Dir& direction) { return double(hair.eval(viewer, direction)[channel]); };
            double scattered = 0.;
            for (const double cell : grid.expect(channelOf, 1)) {
                scattered += cell;
            }
            EXPECT_NEAR(scattered, reflected[channel] + passed[channel], 0.002) << "channel " << channel;
        }
    }
}

} // namespace
} // namespace Testing
