#include "tamrixmaxutils/mixtex/blend.h"

#include "tamrixlib/common/check.h"

#include <cmath>

namespace Tamrix {

namespace {

/// 1 / 2.2 as a float quotient, and its inverse: the plain power law by which the layers are lifted into sRGB.
constexpr float ENCODE_EXPONENT = 1.f / 2.2f;
constexpr float DECODE_EXPONENT = 2.2f;
/// Keeps Divide finite for a black top.
constexpr float DIVIDE_FLOOR = 0.002f;
/// Below this a dodge or burn divisor counts as 0.
constexpr float DODGE_EPSILON = 1e-6f;

const Float4 ZERO(0.f);
const Float4 HALF(0.5f);
const Float4 ONE(1.f);
const Float4 TWO(2.f);

Float4 squareRoot(const Float4& x) {
    return mapLanes(x, [](const float lane) { return std::sqrt(lane); });
}

Float4 burn(const Float4& b, const Float4& t) {
    return select(absolute(t) <= Float4(DODGE_EPSILON), t, max(ONE - (ONE - b) / t, ZERO));
}

Float4 dodge(const Float4& b, const Float4& t) {
    return select(absolute(ONE - t) <= Float4(DODGE_EPSILON), t, min(b / (ONE - t), ONE));
}

Float4 vividLight(const Float4& b, const Float4& t) {
    return select(t < HALF, burn(b, TWO * t), dodge(b, TWO * (t - HALF)));
}

/// Both branches of a lighting operation, the lower one taken where `decides` is below a half.
Float4 lightBranches(const Float4& b, const Float4& t, const Float4& decides) {
    return select(decides < HALF, TWO * b * t, ONE - TWO * (ONE - b) * (ONE - t));
}

struct Operation {
    MixOperation operation;
    Float4 (*apply)(const Float4& b, const Float4& t);
    /// Whether the sRGB switch lifts the layers before the operation.
    bool encodes;
};

// clang-format off
/// Indexed by MixOperation.
constexpr Operation OPERATIONS[MIX_OPERATION_COUNT] = {
    {MixOperation::ADD, [](const Float4& b, const Float4& t) { return t + b; }, true},
    {MixOperation::SUBTRACT, [](const Float4& b, const Float4& t) { return max(b - t, ZERO); }, true},
    {MixOperation::MULTIPLY, [](const Float4& b, const Float4& t) { return b * t; }, false},
    {MixOperation::DIVIDE, [](const Float4& b, const Float4& t) { return b / max(t, Float4(DIVIDE_FLOOR)); }, false},
    {MixOperation::MINIMUM, [](const Float4& b, const Float4& t) { return min(b, t); }, false},
    {MixOperation::MAXIMUM, [](const Float4& b, const Float4& t) { return max(b, t); }, false},
    {MixOperation::MIX, [](const Float4&, const Float4& t) { return t; }, false},
    {MixOperation::GAMMA, [](const Float4& b, const Float4& t) {
         return mapLanes(b, t, [](const float base, const float top) { return std::pow(base, 1.f / top); });
     }, true},
    {MixOperation::DIFFERENCE, [](const Float4& b, const Float4& t) { return absolute(b - t); }, true},
    {MixOperation::SCREEN, [](const Float4& b, const Float4& t) { return ONE - (ONE - t) * (ONE - b); }, true},
    {MixOperation::OVERLAY, [](const Float4& b, const Float4& t) { return lightBranches(b, t, b); }, true},
    {MixOperation::COLOR_DODGE, dodge, true},
    {MixOperation::COLOR_BURN, burn, true},
    {MixOperation::LINEAR_BURN, [](const Float4& b, const Float4& t) { return max(t + b - ONE, ZERO); }, true},
    {MixOperation::LINEAR_LIGHT, [](const Float4& b, const Float4& t) { return TWO * t + b - ONE; }, true},
    {MixOperation::SOFT_LIGHT, [](const Float4& b, const Float4& t) {
         return select(t < HALF, (ONE - TWO * t) * b * b + TWO * b * t,
                       TWO * b * (ONE - t) + (TWO * t - ONE) * squareRoot(b));
     }, true},
    {MixOperation::HARD_LIGHT, [](const Float4& b, const Float4& t) { return lightBranches(b, t, t); }, true},
    {MixOperation::VIVID_LIGHT, vividLight, true},
    {MixOperation::PIN_LIGHT, [](const Float4& b, const Float4& t) {
         return select(t < HALF, min(b, TWO * t), max(b, TWO * (t - HALF)));
     }, true},
    {MixOperation::HARD_MIX, [](const Float4& b, const Float4& t) {
         return select(vividLight(b, t) < HALF, ZERO, ONE);
     }, true},
    {MixOperation::EXCLUSION, [](const Float4& b, const Float4& t) { return t + b - TWO * t * b; }, true},
};
// clang-format on

constexpr bool isIndexedByOperation() {
    for (int i = 0; i < MIX_OPERATION_COUNT; ++i) {
        if (int(OPERATIONS[i].operation) != i) {
            return false;
        }
    }
    return true;
}
static_assert(isIndexedByOperation(), "every operation has its row, in the order of MixOperation");

} // namespace

Float4 blendLayers(const MixOperation operation, const bool inSRgb, const Float4& bottom, const Float4& top,
                   const float amount) {
    const int index = int(operation);
    TAMRIX_CHECK(index >= 0 && index < MIX_OPERATION_COUNT);
    const Operation& chosen = OPERATIONS[index];
    Float4 result;
    if (inSRgb && chosen.encodes) {
        const Float4 encoded =
            chosen.apply(powApprox(bottom, Float4(ENCODE_EXPONENT)), powApprox(top, Float4(ENCODE_EXPONENT)));
        result = powApprox(encoded, Float4(DECODE_EXPONENT));
    } else {
        result = chosen.apply(bottom, top);
    }
    return amount * result + (1.f - amount) * bottom;
}

} // namespace Tamrix
