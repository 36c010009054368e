#include "tamrixlib/common/enumtable.h"

#include <algorithm>

namespace Tamrix::Detail {

String valueToString(const std::int64_t value, const EnumTableView table) {
    const auto row = std::ranges::find(table, value, &ExtendedEnumValue::value);
    return row == table.end() ? u"[ERROR]" : row->name;
}

std::int64_t stringToValue(const String& name, const EnumTableView table) {
    const auto row = std::ranges::find_if(
        table, [&name](const ExtendedEnumValue& candidate) { return name.equalsIgnoringCase(candidate.name); });
    return row == table.end() ? UNKNOWN_ENUM_VALUE : row->value;
}

bool enumContains(const std::int64_t value, const EnumTableView table) {
    return std::ranges::find(table, value, &ExtendedEnumValue::value) != table.end();
}

Stack<std::int64_t> getEnumValueSet(const EnumTableView table) {
    Stack<std::int64_t> values;
    for (const ExtendedEnumValue& row : table) {
        values.push(row.value);
    }
    return values;
}

Stack<String> getEnumStringValueSet(const EnumTableView table) {
    Stack<String> names;
    for (const ExtendedEnumValue& row : table) {
        names.push(row.name);
    }
    return names;
}

} // namespace Tamrix::Detail
