#pragma once

namespace Tamrix {

/// N floats with no meaning of their own, such as the coordinates of a sample.
template <int N>
struct VectorN {
    static constexpr int DIMENSION = N;
    static const VectorN ZERO;

    float components[N] = {};

    constexpr float& operator[](const int index) { return components[index]; }
    constexpr float operator[](const int index) const { return components[index]; }

    friend constexpr VectorN operator+(VectorN a, const VectorN& b) {
        for (int i = 0; i < N; ++i) {
            a[i] += b[i];
        }
        return a;
    }

    friend constexpr VectorN operator*(VectorN vector, const float factor) {
        for (float& component : vector.components) {
            component *= factor;
        }
        return vector;
    }

    friend constexpr VectorN operator-(const VectorN& a, const VectorN& b) { return a + b * -1.f; }

    constexpr bool operator==(const VectorN&) const = default;
};

template <int N>
inline constexpr VectorN<N> VectorN<N>::ZERO = {};

using Vector4 = VectorN<4>;
using Vector5 = VectorN<5>;
using Vector6 = VectorN<6>;

} // namespace Tamrix
