#include "standins/host/src/ui/controls/numbertext.h"

#include <host/animation.h>
#include <host/units.h>

#include <charconv>
#include <cmath>

namespace HostStandin {

namespace {

bool isLength(const EditSpinnerType type) {
    return type == EDITTYPE_UNIVERSE || type == EDITTYPE_POS_UNIVERSE;
}

/// To three decimals, or as many as a small value needs to show two digits.
MSTR formatDecimal(const double value, const bool keepsOneDecimal) {
    constexpr int MOST_DECIMALS = 9;
    const int leadingZeros = value == 0. ? 0 : static_cast<int>(-std::floor(std::log10(std::abs(value))));
    const int decimals = std::clamp(leadingZeros + 1, 3, MOST_DECIMALS);
    char buffer[64];
    std::string text(buffer,
                     std::to_chars(buffer, std::end(buffer), value + 0., std::chars_format::fixed, decimals).ptr);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) {
        keepsOneDecimal ? text.push_back('0') : text.pop_back();
    }
    return MSTR::FromUTF8(text);
}

std::optional<double> parseDecimal(std::string text) {
    std::erase(text, ' ');
    std::ranges::replace(text, ',', '.');
    double value = 0.;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + text.starts_with('+'), end, value);
    return error == std::errc() && stop == end && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace

bool isWhole(const EditSpinnerType type) {
    return type == EDITTYPE_INT || type == EDITTYPE_POS_INT || type == EDITTYPE_TIME;
}

bool isPositive(const EditSpinnerType type) {
    return type == EDITTYPE_POS_INT || type == EDITTYPE_POS_FLOAT || type == EDITTYPE_POS_UNIVERSE;
}

MSTR formatNumber(const double value, const EditSpinnerType type) {
    if (isLength(type) && GetDisplayUnit() != UNITS_GENERIC) {
        return FormatUniverseValue(static_cast<float>(value));
    }
    return formatDecimal(type == EDITTYPE_TIME ? value / GetTicksPerFrame() : value, !isWhole(type));
}

std::optional<double> parseNumber(const MSTR& text, const EditSpinnerType type) {
    if (isLength(type)) {
        BOOL isValid = FALSE;
        const float length = DecodeUniverseValue(text, &isValid);
        return isValid ? std::optional<double>(length) : std::nullopt;
    }
    const std::optional<double> value = parseDecimal(text.ToUTF8());
    return value && type == EDITTYPE_TIME ? *value * GetTicksPerFrame() : value;
}

} // namespace HostStandin
