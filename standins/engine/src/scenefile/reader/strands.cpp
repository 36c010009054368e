#include "standins/engine/src/scenefile/reader/records.h"

#include "standins/engine/src/scenefile/reader/fields.h"

namespace Tamrix::SceneFile {

void readStrands(const XmlReaderNode& element, GroupRecord& group) {
    const XmlReaderNode* const written = element.getChild(u"strands");
    if (!written) {
        return;
    }
    const Stack<int> v = readInts(written->getValue(), describePlace(*written));
    const std::int64_t points = group.positions[0].size();
    const std::int64_t indices = group.mapIndices.size();
    for (std::int64_t i = 0; i < v.size();) {
        const std::int64_t number = group.strands.size();
        const auto fault = [&](const String& what) { fail(*written, u"strand " + toStr(number) + u" " + what); };
        if (v.size() - i < STRAND_FIELDS) {
            fault(u"is cut short");
        }
        HairData& strand = group.strands.emplace();
        strand.faceIndex = v[i];
        strand.materialId = v[i + 1];
        strand.materialSlot = v[i + 2];
        strand.strandId = std::int64_t(std::uint64_t(std::uint32_t(v[i + 3])) << 32 | std::uint32_t(v[i + 4]));
        strand.groupIndex = v[i + 5];
        strand.segmentCount = v[i + 6];
        strand.firstControlPoint = v[i + 7];
        const int planes = v[i + 8];
        const int bases = v[i + 9];
        i += STRAND_FIELDS;
        if (planes != 0 && planes != 1) {
            fault(u"must be flat (1) or round (0)");
        }
        strand.renderAsPlanes = planes == 1;
        if (strand.segmentCount < -1) {
            fault(u"has " + toStr(strand.segmentCount) + u" segments");
        }
        const std::int64_t last = std::int64_t(strand.firstControlPoint) + 3 * std::int64_t(strand.segmentCount);
        if (strand.segmentCount > 0 && (strand.firstControlPoint < 0 || last >= points)) {
            fault(u"names control points from " + toStr(strand.firstControlPoint) + u" to " + toStr(last) + u" of " +
                  toStr(points));
        }
        if (bases < 0 || bases > v.size() - i) {
            fault(u"has " + toStr(bases) + u" map index bases, where " + toStr(v.size() - i) + u" numbers are left");
        }
        for (int b = 0; b < bases; ++b) {
            const std::int64_t base = v[i + b];
            if (base < -1 || (base >= 0 && base + group.mapChannels > indices)) {
                fault(u"names map indices from " + toStr(base) + u" of " + toStr(indices));
            }
            strand.pointMapIndexBases.push(int(base));
        }
        i += bases;
    }
}

} // namespace Tamrix::SceneFile
