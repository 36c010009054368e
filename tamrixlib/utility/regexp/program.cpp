#include "tamrixlib/utility/regexp/program.h"

#include <algorithm>

namespace Tamrix::Detail::Regex {

bool UnitSet::contains(const char16_t unit) const {
    return std::ranges::any_of(ranges, [unit](const Range<int>& range) { return range.contains(unit); });
}

UnitSet UnitSet::complement() const {
    Stack<Range<int>> sorted = ranges;
    std::ranges::sort(sorted, {}, &Range<int>::min);

    UnitSet gaps;
    int next = 0;
    for (const Range<int>& range : sorted) {
        if (next < range.min) {
            gaps.ranges.push({next, range.min - 1});
        }
        next = std::max(next, range.max + 1);
    }
    gaps.ranges.push({next, std::numeric_limits<char16_t>::max()});
    return gaps;
}

const UnitSet& UnitSet::wordUnits() {
    static const UnitSet units = {{u'a', u'z'}, {u'A', u'Z'}, {u'0', u'9'}, {u'_', u'_'}};
    return units;
}

} // namespace Tamrix::Detail::Regex
