#pragma once

#include <cmath>

namespace Testing {

/// What a black body of temperature T radiates per T^4, in millionths of a watt per square metre and steradian:
/// Planck's spectral radiance integrated over all wavelengths.
inline double blackbodyRadiancePerKelvin4() {
    // The defining constants of the SI.
    constexpr double PLANCK = 6.62607015e-34;
    constexpr double LIGHT_SPEED = 299792458.;
    constexpr double BOLTZMANN = 1.380649e-23;
    // Planck's law: B(lambda, T) = c1 / lambda^5 / (exp(c2 / (lambda T)) - 1).
    constexpr double C1 = 2. * PLANCK * LIGHT_SPEED * LIGHT_SPEED;
    constexpr double C2 = PLANCK * LIGHT_SPEED / BOLTZMANN;

    // With x = c2 / (lambda T), the integral over lambda is c1 T^4 / c2^4 times that of x^3 / (e^x - 1) over x, which
    // Simpson's rule takes from 0 to where the rest is below 1e-18 of it.
    constexpr int STEPS = 20000;
    constexpr double END = 50.;
    const double step = END / STEPS;
    const auto f = [](const double x) { return x > 0. ? x * x * x / std::expm1(x) : 0.; };
    double sum = f(0.) + f(END);
    for (int i = 1; i < STEPS; ++i) {
        sum += (i % 2 ? 4. : 2.) * f(i * step);
    }
    const double integral = sum * step / 3.;
    return C1 / std::pow(C2, 4.) * integral * 1e-6;
}

} // namespace Testing
