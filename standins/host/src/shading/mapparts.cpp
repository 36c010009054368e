#include "standins/host/src/shading/mapparts.h"

namespace HostStandin {

std::vector<ParamRow> rowsWithSlots(const std::span<const SlotParams> slots, const std::vector<Color>& colors,
                                    const std::vector<ParamRow>& others) {
    std::vector<ParamRow> rows;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::u16string number(1, char16_t(u'1' + i));
        rows.push_back(colorParam(slots[i].color, (u"color" + number).c_str(), colors.at(i)).animatable());
        rows.push_back(texmapParam(slots[i].map, (u"map" + number).c_str()).subObject(int(i)));
        rows.push_back(boolParam(slots[i].mapOn, (u"map" + number + u"Enabled").c_str(), true));
    }
    rows.insert(rows.end(), others.begin(), others.end());
    return rows;
}

} // namespace HostStandin
