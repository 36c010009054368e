#include "tests/engine/bsdfs/chisquare.h"

#include "tamrixlib/math/scalar.h"

#include <cmath>
#include <numbers>

using namespace Tamrix;

namespace Testing {
namespace {

constexpr int COSINE_CELLS = 16;
constexpr int AZIMUTH_CELLS = 32;
/// Midpoints per cell along each of its sides.
constexpr int SUBDIVISIONS = 32;

/// Below this many expected samples Pearson's statistic is no longer near a chi-square variable.
constexpr double MIN_EXPECTED = 5.;

constexpr double EPSILON = 1e-15;
constexpr int MAX_TERMS = 10000;

/// The regularised lower incomplete gamma function by its series, for x below a + 1.
double lowerGammaSeries(const double a, const double x) {
    double term = 1. / a;
    double sum = term;
    for (int n = 1; n < MAX_TERMS && std::fabs(term) > std::fabs(sum) * EPSILON; ++n) {
        term *= x / (a + n);
        sum += term;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

/// The regularised upper incomplete gamma function by its continued fraction (Lentz's method), for x above a + 1.
double upperGammaFraction(const double a, const double x) {
    constexpr double TINY = 1e-300;
    double b = x + 1. - a;
    double c = 1. / TINY;
    double d = 1. / b;
    double h = d;
    for (int i = 1; i < MAX_TERMS; ++i) {
        const double an = -i * (i - a);
        b += 2.;
        d = an * d + b;
        d = std::fabs(d) < TINY ? TINY : d;
        c = b + an / c;
        c = std::fabs(c) < TINY ? TINY : c;
        d = 1. / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.) < EPSILON) {
            break;
        }
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

} // namespace

double chiSquareTail(const double statistic, const int degrees) {
    const double a = degrees / 2.;
    const double x = statistic / 2.;
    if (x <= 0.) {
        return 1.;
    }
    return x < a + 1. ? 1. - lowerGammaSeries(a, x) : upperGammaFraction(a, x);
}

SphereGrid::SphereGrid(const Matrix33& frame, const bool hemisphere)
    : frame(frame), lowestCosine(hemisphere ? 0. : -1.), observed(COSINE_CELLS * AZIMUTH_CELLS, 0.) {}

void SphereGrid::add(const Dir& direction) {
    const Dir local = frame.transposed() * direction;
    const double cosine = local.z;
    if (!(std::fabs(lengthSquared(direction) - 1.f) < 1e-4f) || cosine < lowestCosine || cosine > 1.) {
        ++strays;
        return;
    }
    double azimuth = std::atan2(double(local.y), double(local.x));
    azimuth = azimuth < 0. ? azimuth + 2. * std::numbers::pi : azimuth;
    const int row = std::min(int((cosine - lowestCosine) / (1. - lowestCosine) * COSINE_CELLS), COSINE_CELLS - 1);
    const int column = std::min(int(azimuth / (2. * std::numbers::pi) * AZIMUTH_CELLS), AZIMUTH_CELLS - 1);
    ++observed[row * AZIMUTH_CELLS + column];
}

Dir SphereGrid::toDirection(const double cosine, const double azimuth) const {
    const double sine = std::sqrt(std::max(1. - cosine * cosine, 0.));
    return frame * Dir(float(sine * std::cos(azimuth)), float(sine * std::sin(azimuth)), float(cosine));
}

std::vector<double> SphereGrid::expect(const std::function<double(const Dir&)>& pdf, const int samples) const {
    const double cosineStep = (1. - lowestCosine) / (COSINE_CELLS * SUBDIVISIONS);
    const double azimuthStep = 2. * std::numbers::pi / (AZIMUTH_CELLS * SUBDIVISIONS);
    std::vector<double> expected(observed.size(), 0.);
    for (int row = 0; row < COSINE_CELLS * SUBDIVISIONS; ++row) {
        for (int column = 0; column < AZIMUTH_CELLS * SUBDIVISIONS; ++column) {
            const Dir direction = toDirection(lowestCosine + (row + 0.5) * cosineStep, (column + 0.5) * azimuthStep);
            expected[row / SUBDIVISIONS * AZIMUTH_CELLS + column / SUBDIVISIONS] +=
                pdf(direction) * cosineStep * azimuthStep * samples;
        }
    }
    return expected;
}

ChiSquareTest::ChiSquareTest(const std::vector<double>& observed, const std::vector<double>& expected,
                             const double significance) {
    double pooledObserved = 0.;
    double pooledExpected = 0.;
    int cells = 0;
    for (size_t i = 0; i < observed.size(); ++i) {
        if (expected[i] == 0. && observed[i] > 0.) {
            failure =
                std::to_string(int(observed[i])) + " samples in cell " + std::to_string(i) + ", where the density is 0";
            return;
        }
        if (expected[i] < MIN_EXPECTED) {
            pooledObserved += observed[i];
            pooledExpected += expected[i];
        } else {
            statistic += sqr(observed[i] - expected[i]) / expected[i];
            ++cells;
        }
    }
    if (pooledExpected > 0.) {
        statistic += sqr(pooledObserved - pooledExpected) / pooledExpected;
        ++cells;
    } else if (pooledObserved > 0.) {
        failure = std::to_string(int(pooledObserved)) + " samples where the density is nearly 0";
        return;
    }
    degrees = cells - 1;
    pValue = chiSquareTail(statistic, degrees);
    if (pValue < significance) {
        failure = "chi-square " + std::to_string(statistic) + " of " + std::to_string(degrees) +
                  " degrees of freedom, p = " + std::to_string(pValue);
    }
}

} // namespace Testing
