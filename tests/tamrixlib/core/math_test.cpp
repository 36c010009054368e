#include "tamrixlib/math/bbox.h"
#include "tamrixlib/math/pixel.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/sobol.h"
#include "tamrixlib/math/vector2.h"
#include "tamrixlib/math/vectorn.h"

#include <boost/random/sobol.hpp>
#include <gmock/gmock.h>
#include <span>

using namespace Tamrix;
using namespace testing;

namespace {

static_assert(sizeof(Rgb) == 16 && alignof(Float4) == 16 && sizeof(AffineTm) == 48 && sizeof(Vector6) == 24);

MATCHER_P(IsNear, expected, toStr(expected).toStdString()) {
    *result_listener << toStr(arg);
    return maxComponent(absolute(arg - expected)) < 1e-5f;
}

TEST(FastMaths, StaysCloseToTheExactFunctions) {
    const struct {
        const char* name;
        Float4 (*fast)(const Float4&);
        double (*exact)(double);
        float from, to, tolerance;
    } functions[] = {
        {"sin", Tamrix::sin, std::sin, -10.f, 10.f, 2e-5f},
        {"cos", Tamrix::cos, std::cos, -10.f, 10.f, 2e-5f},
        {"sincos.first", [](const Float4& x) { return sincos(x).first; }, std::sin, -100.f, 100.f, 2e-7f},
        {"sincos.second", [](const Float4& x) { return sincos(x).second; }, std::cos, -100.f, 100.f, 2e-7f},
        {"atan", Tamrix::atan, std::atan, -20.f, 20.f, 4e-3f},
        {"acos", Tamrix::acos, std::acos, -1.f, 1.f, 8e-3f},
        {"exp", Tamrix::exp, std::exp, -20.f, 80.f, 2e-7f},
        {"log", Tamrix::log, std::log, 1e-3f, 50.f, 2e-7f},
        {"exp2Approx", exp2Approx, std::exp2, -20.f, 100.f, 1e-4f},
        {"log2Approx", log2Approx, std::log2, 1e-3f, 50.f, 1e-4f},
    };
    for (const auto& [name, fast, exact, from, to, tolerance] : functions) {
        for (int step = 0; step <= 1000; ++step) {
            // One lane at a time, which shows a lane that leaks into another.
            Float4 x(to);
            const int index = step % 4;
            x[index] = lerp(from, to, float(step) / 1000.f);
            const double expected = exact(x[index]);
            ASSERT_NEAR(fast(x)[index], expected, tolerance * std::max(1., std::abs(expected))) << name << x[index];
        }
    }
}

TEST(FastMaths, KeepsTheQuirksThatPicturesDependOn) {
    EXPECT_EQ(exp2Approx(Float4(0.f)).x, 0.999925196f);
    EXPECT_TRUE(exp2Approx({200.f, -200.f, 0.f, 0.f}) == exp2Approx({129.f, -126.999992f, 0.f, 0.f}));
    EXPECT_TRUE(log2Approx({1.f, 8.f, -8.f, 0.f}) == Float4(0.f, 3.f, 3.f, -127.f));
    EXPECT_EQ(sin(Float4(1e-5f)).x, 1e-5f);

    const Float4 logarithms = log({0.f, -1.f, 1.f, 1.f});
    EXPECT_TRUE(std::isnan(logarithms.x) && std::isnan(logarithms.y) && logarithms.z == 0.f);

    const Rgb roots = powApprox(Rgb(0.25f, -4.f, 0.f, 0.7f), 0.5f);
    EXPECT_LT(maxComponent(absolute(roots - Rgb(0.5f, 2.f, 0.f))), 1e-3f);
    EXPECT_EQ(roots.a, 0.7f);
}

TEST(Vectors, TheFourthLaneTravelsButDoesNotCount) {
    const Rgb color(1.f, 2.f, 3.f, 100.f);
    EXPECT_TRUE(color == Rgb(1.f, 2.f, 3.f));
    EXPECT_EQ(maxComponent(color), 3.f);
    EXPECT_EQ((color / Rgb(2.f)).a, 100.f);
    EXPECT_EQ(Hsv::fromRgb(color).toRgb().a, 100.f);
    EXPECT_EQ(Utils::toString(Pos(1.f, 0.5f, 0.25f, 9.f)), u"1 0.5 0.25");
}

TEST(Hsv, ConvertsInEverySector) {
    const std::pair<Rgb, Hsv> colors[] = {
        {{1.f, 0.5f, 0.f}, {30.f, 1.f, 1.f}},   {{1.5f, 2.f, 1.f}, {90.f, 0.5f, 2.f}},
        {{0.f, 1.f, 0.25f}, {135.f, 1.f, 1.f}}, {{0.f, 0.5f, 1.f}, {210.f, 1.f, 1.f}},
        {{0.25f, 0.f, 1.f}, {255.f, 1.f, 1.f}}, {{1.f, 0.f, 0.5f}, {330.f, 1.f, 1.f}},
        {{0.5f, 0.5f, 0.5f}, {0.f, 0.f, 0.5f}}, {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
    };
    for (const auto& [rgb, hsv] : colors) {
        EXPECT_THAT(Hsv::fromRgb(rgb), IsNear(hsv));
        for (const float turns : {0.f, 1.f, -2.f}) {
            EXPECT_THAT(Hsv(hsv.h + 360.f * turns, hsv.s, hsv.v).toRgb(), IsNear(rgb));
        }
    }
}

TEST(AffineTm, AppliesTheRightFactorFirst) {
    const AffineTm tm = AffineTm::translation({10.f, 0.f, 0.f}) * AffineTm::rotation(Dir::UNIT_Z, PI / 2.f) *
                        AffineTm::scale({2.f, 1.f, 1.f});
    EXPECT_THAT(tm * Pos(1.f, 1.f, 1.f), IsNear(Pos(9.f, 2.f, 1.f)));
    EXPECT_THAT(tm * Dir(1.f, 1.f, 1.f), IsNear(Dir(-1.f, 2.f, 1.f)));
    EXPECT_THAT(tm.inverse() * Pos(9.f, 2.f, 1.f), IsNear(Pos(1.f, 1.f, 1.f)));
    EXPECT_NEAR(dot(tm.transformNormal({1.f, 1.f, 0.f}), tm * Dir(1.f, -1.f, 0.f)), 0.f, 1e-6f);

    const Bbox box = Bbox(Pos::ZERO, Pos(1.f)).transformed(tm);
    EXPECT_THAT(box.min, IsNear(Pos(9.f, 0.f, 0.f)));
    EXPECT_THAT(box.max, IsNear(Pos(10.f, 2.f, 1.f)));
    EXPECT_TRUE(Bbox().transformed(tm).isEmpty());
}

TEST(AffineTm, InvertsExtremeScalesAndSurvivesAFlatOne) {
    EXPECT_FLOAT_EQ(AffineTm::scale(Dir(1e-20f)).inverse()[0].x, 1e20f);
    EXPECT_TRUE(AffineTm::scale({1.f, 1.f, 0.f}).inverse() == AffineTm::scale(Dir::ZERO));
}

TEST(Matrix33, BuildsARightHandedBasisAroundAnyNormal) {
    for (const Dir& normal : {Dir::UNIT_Z, -Dir::UNIT_Z, Dir::UNIT_X, normalize(Dir(1.f, -2.f, -3.f))}) {
        const Matrix33 basis = Matrix33::basisAround(normal);
        EXPECT_THAT(cross(basis.column(0), basis.column(1)), IsNear(normal));
        EXPECT_THAT((basis.transposed() * basis) * Dir(1.f, 2.f, 3.f), IsNear(Dir(1.f, 2.f, 3.f)));
    }
}

std::span<const std::uint32_t> directions(const unsigned dimension) {
    return std::span(sobol::Matrices::matrices).subspan(dimension * 52, 52);
}

TEST(Sobol, AgreesWithBoostsGenerator) {
    boost::random::sobol_engine<std::uint32_t, 32> generator(1024);
    for (int k = 0; k < 32; ++k) {
        // It counts in Gray code and leaves out the origin, so this point is made of direction k alone.
        generator.seed(static_cast<std::uint32_t>((std::uint64_t(2) << k) - 2));
        for (unsigned dimension = 0; dimension < 1024; ++dimension) {
            ASSERT_EQ(directions(dimension)[k], generator()) << "dimension " << dimension << ", entry " << k;
        }
    }
    EXPECT_THAT(directions(1).first(4), ElementsAre(0x80000000, 0xC0000000, 0xA0000000, 0xF0000000));
    EXPECT_THAT(directions(1023).subspan(32), Each(0u));
}

TEST(Sobol, TheCellMatricesFindTheSamplesOfACell) {
    const auto multiply = [](const auto& matrix, std::uint64_t bits) {
        std::uint64_t product = 0;
        for (int entry = 0; bits != 0; bits >>= 1, ++entry) {
            product ^= bits & 1 ? matrix[entry] : 0;
        }
        return product;
    };
    for (const int m : {1, 2, 5, 12}) {
        const unsigned cells = 1 << m;
        const unsigned x = 1234567 % cells, y = 7654322 % cells;
        for (unsigned pass = 0; pass < 20; ++pass) {
            const std::uint64_t cell = (x << m | y) ^ multiply(sobol::vdc_sobol_matrices[m - 1], pass);
            const std::uint32_t index = pass << 2 * m | multiply(sobol::vdc_sobol_matrices_inv[25 - m], cell);
            EXPECT_EQ(unsigned(sobol::sample(index, 0) * cells), x);
            EXPECT_EQ(unsigned(sobol::sample(index, 1) * cells), y);
        }
    }
    EXPECT_THAT(std::span(sobol::vdc_sobol_matrices[1]).first(4), ElementsAre(2, 3, 2, 3));
    for (int row = 0; row < 26; ++row) {
        EXPECT_EQ(std::ranges::count(sobol::vdc_sobol_matrices[row], 0), 52 - 2 * (25 - row));
        EXPECT_EQ(std::ranges::count(sobol::vdc_sobol_matrices_inv[row], 0), 52 - 2 * (25 - row));
    }
}

} // namespace
