#pragma once

#include "tamrixlib/containers/staticarray.h"
#include "tamrixlib/containers/string.h"

namespace Tamrix {

namespace Detail {

/// One row of the table that pairs the values of an enum with the names they are stored and shown under.
struct ExtendedEnumValue {
    std::int64_t value = 0;
    const char16_t* name = u"";

    constexpr ExtendedEnumValue() = default;

    template <typename TEnum>
    constexpr ExtendedEnumValue(const TEnum value, const char16_t* name)
        : value(static_cast<std::int64_t>(value)), name(name) {}
};

using EnumTableView = ArrayView<const ExtendedEnumValue>;

/// What stringToValue answers for a name that is not in the table.
inline constexpr std::int64_t UNKNOWN_ENUM_VALUE = INT64_MAX;

/// The name of the value, or "[ERROR]".
TAMRIXLIB_API String valueToString(std::int64_t value, EnumTableView table);

/// The value of that name, ignoring case, or UNKNOWN_ENUM_VALUE.
TAMRIXLIB_API std::int64_t stringToValue(const String& name, EnumTableView table);

TAMRIXLIB_API bool enumContains(std::int64_t value, EnumTableView table);
TAMRIXLIB_API Stack<std::int64_t> getEnumValueSet(EnumTableView table);
TAMRIXLIB_API Stack<String> getEnumStringValueSet(EnumTableView table);

template <typename T>
concept EnumType = std::is_enum_v<T>;

template <EnumType TEnum>
String valueToString(const TEnum value, const EnumTableView table) {
    return valueToString(static_cast<std::int64_t>(value), table);
}

} // namespace Detail

/// `inline constexpr auto WRAP_MODES = makeEnumTable({{Wrap::CLAMP, u"Clamp"}, {Wrap::REPEAT, u"Repeat"}});`
template <int N>
constexpr StaticArray<Detail::ExtendedEnumValue, N> makeEnumTable(const Detail::ExtendedEnumValue (&rows)[N]) {
    StaticArray<Detail::ExtendedEnumValue, N> table;
    for (int i = 0; i < N; ++i) {
        table[i] = rows[i];
    }
    return table;
}

} // namespace Tamrix
