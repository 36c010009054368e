#include "tamrixlib/math/float4.h"

#include <emmintrin.h>

// sincos, exp and log use the polynomials of Stephen Moshier's Cephes library.

namespace Tamrix {

namespace {

using Lanes = __m128;

/// Also the outcome of a comparison: all bits set in the lanes where it holds.
using Bits = std::int32_t __attribute__((vector_size(16)));

constexpr float HALF_PI = PI / 2.f;
constexpr std::int32_t SIGN_BIT = INT32_MIN;
constexpr std::int32_t EXPONENT_FIELD = 0x7F800000;
constexpr std::int32_t MANTISSA_FIELD = 0x007FFFFF;
constexpr int MANTISSA_BITS = 23;
constexpr int EXPONENT_BIAS = 127;

// The logarithm of 2 as a part whose small multiples are exact, and the rest.
constexpr float LN2_HIGH = 0.693359375f;
constexpr float LN2_LOW = -0.000212194442f;

// Pi / 4 in three parts likewise: subtracting multiples of it keeps the digits of the remainder.
constexpr float QUARTER_PI_HIGH = 0.78515625f;
constexpr float QUARTER_PI_MIDDLE = 0.000241875648f;
constexpr float QUARTER_PI_LOW = 3.77489506e-8f;

constexpr float INV_PI = 0.318309873f;
constexpr float FOUR_OVER_PI = 1.27323949f;
constexpr float LOG2_E = 1.44269502f;
constexpr float SQRT_HALF = 0.707106769f;

/// Beyond it, the exponential of a float overflows; below its negative, it underflows.
constexpr float LN_FLOAT_MAX = 88.3762589f;

/// Exponents are clamped to these, so that the power of two made of their whole part fits the exponent field.
constexpr float EXP2_LOWEST = -126.999992f;
constexpr float EXP2_HIGHEST = 129.f;

/// Below these arguments the sine and the arc tangent equal their argument in single precision.
constexpr float SINE_IS_ARGUMENT = 0.000443632976f;
constexpr float ARC_TANGENT_IS_ARGUMENT = 0.000352111732f;

Lanes load(const Float4& value) {
    return Lanes{value.x, value.y, value.z, value.w};
}

Float4 store(const Lanes lanes) {
    return {lanes[0], lanes[1], lanes[2], lanes[3]};
}

Lanes all(const float value) {
    return _mm_set1_ps(value);
}

Bits toBits(const Lanes lanes) {
    return reinterpret_cast<Bits>(lanes);
}

Lanes fromBits(const Bits bits) {
    return reinterpret_cast<Lanes>(bits);
}

Bits nearest(const Lanes x) {
    return reinterpret_cast<Bits>(_mm_cvtps_epi32(x));
}

Bits truncated(const Lanes x) {
    return reinterpret_cast<Bits>(_mm_cvttps_epi32(x));
}

Lanes toFloat(const Bits integers) {
    return _mm_cvtepi32_ps(reinterpret_cast<__m128i>(integers));
}

Lanes magnitude(const Lanes x) {
    return fromBits(toBits(x) & ~SIGN_BIT);
}

Lanes negatedWhere(const Bits mask, const Lanes x) {
    return fromBits(toBits(x) ^ (mask & SIGN_BIT));
}

/// A NaN becomes the upper limit, so that the exponent that is made of it stays in range.
Lanes clamped(const Lanes x, const float low, const float high) {
    return _mm_max_ps(_mm_min_ps(x, all(high)), all(low));
}

Lanes powerOfTwo(const Bits exponent) {
    return fromBits((exponent + EXPONENT_BIAS) << MANTISSA_BITS);
}

Lanes exponentOf(const Lanes x) {
    return toFloat(((toBits(x) & EXPONENT_FIELD) >> MANTISSA_BITS) - EXPONENT_BIAS);
}

/// In [1, 2).
Lanes mantissaOf(const Lanes x) {
    return fromBits((toBits(x) & MANTISSA_FIELD) | toBits(all(1.f)));
}

/// The coefficients begin with that of the highest power.
template <typename... TLower>
Lanes polynomial(const Lanes x, const float highest, const TLower... lower) {
    Lanes result = all(highest);
    ((result = result * x + lower), ...);
    return result;
}

Lanes sine(const Lanes x) {
    const Bits halfTurns = nearest(x * INV_PI);
    const Lanes r = negatedWhere((halfTurns & 1) != 0, x - toFloat(halfTurns) * PI);
    const Lanes z = r * r;
    const Lanes cube = z * r;
    const Lanes series =
        r + -0.166666672f * cube + cube * z * (0.00833318196f + -0.000198148962f * z + 2.61318132e-6f * (z * z));
    return magnitude(r) < SINE_IS_ARGUMENT ? r : series;
}

/// Euler's series, on the reciprocal for arguments beyond 1.
Lanes arcTangent(const Lanes x) {
    const Bits isNegative = x < 0.f;
    const Lanes a = negatedWhere(isNegative, x);
    const Bits isBig = a > 1.f;
    const Lanes t = isBig ? _mm_rcp_ps(a) : a;
    const Lanes w = _mm_rcp_ps(t * t + 1.f) * t;
    const Lanes series =
        w * polynomial(w * t, 0.340992332f, 0.369408369f, 0.406349212f, 0.45714286f, 0.533333361f, 0.666666687f, 1.f);
    const Lanes angle = t < ARC_TANGENT_IS_ARGUMENT ? t : series;
    return negatedWhere(isNegative, isBig ? HALF_PI - angle : angle);
}

Lanes roughExp2(const Lanes exponent) {
    const Lanes x = clamped(exponent, EXP2_LOWEST, EXP2_HIGHEST);
    const Bits whole = nearest(x - 0.5f);
    return polynomial(x - toFloat(whole), 0.0780245215f, 0.226067156f, 0.695833564f, 0.999925196f) * powerOfTwo(whole);
}

Lanes roughLog2(const Lanes x) {
    const Lanes m = mantissaOf(x);
    return polynomial(m, 0.0596515499f, -0.465725631f, 1.48116648f, -2.52074957f, 2.88827038f) * (m - 1.f) +
           exponentOf(x);
}

} // namespace

Float4 sin(const Float4& x) {
    return store(sine(load(x)));
}

Float4 cos(const Float4& x) {
    return store(sine(load(x) + HALF_PI));
}

std::pair<Float4, Float4> sincos(const Float4& x) {
    const Lanes angle = magnitude(load(x));

    const Bits octant = (truncated(angle * FOUR_OVER_PI) + 1) & ~1;
    const Bits inTurn = octant & 7;
    const Lanes y = toFloat(octant);
    const Lanes a = ((angle - y * QUARTER_PI_HIGH) - y * QUARTER_PI_MIDDLE) - y * QUARTER_PI_LOW;

    const Lanes z = a * a;
    const Lanes c = polynomial(z, 2.44331568e-5f, -0.00138873165f, 0.0416666456f) * z * z - 0.5f * z + 1.f;
    const Lanes s = polynomial(z, -0.000195152956f, 0.00833216123f, -0.166666552f) * z * a + a;

    const Bits isSwapped = (inTurn & 2) != 0;
    return {store(negatedWhere(toBits(load(x)) ^ ((inTurn & 4) != 0), isSwapped ? c : s)),
            store(negatedWhere(((inTurn - 2) & 4) == 0, isSwapped ? s : c))};
}

Float4 atan(const Float4& x) {
    return store(arcTangent(load(x)));
}

Float4 acos(const Float4& x) {
    const Lanes cosine = load(x);
    return store(2.f * arcTangent(_mm_rsqrt_ps(_mm_rcp_ps(1.f - cosine) * (1.f + cosine))));
}

Float4 exp(const Float4& x) {
    const Lanes limited = clamped(load(x), -LN_FLOAT_MAX, LN_FLOAT_MAX);
    const Lanes doublings = limited * LOG2_E + 0.5f;
    const Lanes towardZero = toFloat(truncated(doublings));
    const Lanes n = towardZero > doublings ? towardZero - 1.f : towardZero;

    const Lanes r = limited - n * LN2_HIGH - n * LN2_LOW;
    const Lanes y = polynomial(r, 0.000198756912f, 0.00139819994f, 0.00833345205f, 0.0416657962f, 0.166666657f, 0.5f);
    return store((y * (r * r) + r + 1.f) * powerOfTwo(truncated(n)));
}

Float4 log(const Float4& x) {
    const Bits isInvalid = load(x) <= 0.f;
    const Lanes normal = _mm_max_ps(load(x), all(std::numeric_limits<float>::min()));

    // Centres the mantissa on 1.
    const Lanes half = mantissaOf(normal) * 0.5f;
    const Bits isSmall = half < SQRT_HALF;
    const Lanes e = isSmall ? exponentOf(normal) : exponentOf(normal) + 1.f;
    const Lanes m = (isSmall ? half + half : half) - 1.f;

    const Lanes z = m * m;
    const Lanes series = polynomial(m, 0.0703768358f, -0.115146101f, 0.116769984f, -0.12420141f, 0.142493233f,
                                    -0.166680574f, 0.200007141f, -0.24999994f, 0.333333313f);
    const Lanes result = m + series * m * z + e * LN2_LOW - 0.5f * z + e * LN2_HIGH;
    return store(fromBits(toBits(result) | isInvalid));
}

Float4 exp2Approx(const Float4& x) {
    return store(roughExp2(load(x)));
}

Float4 log2Approx(const Float4& x) {
    return store(roughLog2(load(x)));
}

Float4 powApprox(const Float4& base, const Float4& exponent) {
    return store(roughExp2(roughLog2(load(base)) * load(exponent)));
}

} // namespace Tamrix
