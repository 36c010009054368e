#include "tamrixmaxutils/volumegrid/statistics.h"

#include "tamrixlib/containers/stringutils.h"
#include "tamrixmaxshared/conversions.h"

#include <host/units.h>

#include <cstdio>

namespace Tamrix::VolumeGridStatistics {

namespace {

const String NUMBER_CHARACTERS = u"0123456789.,";

/// The host's text of a length cut where its number ends.
String formatNumber(const float length) {
    const String text = fromMstr(FormatUniverseValue(length));
    const int end = text.findFirstNotOf(NUMBER_CHARACTERS);
    return end == String::nPos ? text : text.getSubstr(0, end);
}

/// The unit that the host writes after a length, if any.
String unitSuffix() {
    const String text = fromMstr(FormatUniverseValue(0.f));
    const int end = text.findFirstNotOf(NUMBER_CHARACTERS);
    return end == String::nPos ? String() : text.getSubstr(end);
}

String formatFrame(const float frame) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(frame));
    return String::fromUtf8(text);
}

std::uint64_t cellsOf(const OpenVdbGridInfo& grid) {
    return grid.geometry.isEmpty() ? 0 : std::uint64_t(std::max<std::int64_t>(grid.geometry.cellCount(), 0));
}

/// The largest of the single grids and of the components of composite ones; the earlier on a tie.
const OpenVdbGridInfo* findLargest(ArrayView<const OpenVdbGridInfo> grids) {
    const OpenVdbGridInfo* largest = nullptr;
    const auto consider = [&largest](const OpenVdbGridInfo& grid) {
        if (!largest || grid.geometry.cellCount() > largest->geometry.cellCount()) {
            largest = &grid;
        }
    };
    for (const OpenVdbGridInfo& grid : grids) {
        if (grid.isSingleGrid) {
            consider(grid);
        } else {
            for (const OpenVdbGridInfo& component : grid.components) {
                consider(component);
            }
        }
    }
    return largest;
}

const OpenVdbGridInfo* findByName(ArrayView<const OpenVdbGridInfo> grids, const String& name) {
    for (const OpenVdbGridInfo& grid : grids) {
        if (grid.name == name) {
            return &grid;
        }
    }
    return nullptr;
}

String singleGridLine(const OpenVdbGridInfo& grid, const OpenVdbGridInfo* shown) {
    const char16_t* type = grid.valueType == OpenVdbGridInfo::FLOAT    ? u"float"
                           : grid.valueType == OpenVdbGridInfo::VECTOR ? u"3 floats"
                                                                       : u"unknown";
    return grid.name + u" [" + type + u" | " + Str::getFormatted(shown ? cellsOf(*shown) : 0) + u" cells]\r\n";
}

} // namespace

String buildStatisticsText(const Sources& sources) {
    String text;
    if (!sources.statusMessage.isEmpty()) {
        text += sources.statusMessage + u"\r\n\r\n";
    }
    if (!sources.gridsLoaded) {
        return text;
    }

    const FrameSelection& shown = sources.shownFrame;
    if (shown.valid) {
        if (sources.sequenceLength > 1) {
            text += u"Frame: " + formatFrame(shown.frame) + u"\r\n";
        }
        const Io::Path& file = shown.blend >= 0.5f ? shown.second : shown.first;
        text += file.fileName() + u"  (" + file.genericStr() + u")";
        const Dir extent = sources.boundsMaximum - sources.boundsMinimum;
        if (extent.x < 0.f || extent.y < 0.f || extent.z < 0.f) {
            text += u"\r\nSize: empty";
        } else {
            const String suffix = unitSuffix();
            const auto length = [&suffix](const float value) {
                return formatNumber(value) + (suffix.isEmpty() ? String() : u" " + suffix);
            };
            text += u"\r\nSize: " + length(extent.x) + u"x" + length(extent.y) + u"x" + length(extent.z);
        }
        // A shown file may hold no grid at all.
        if (const OpenVdbGridInfo* largest = findLargest(sources.frameGrids)) {
            const auto size = largest->geometry.resolution();
            text += u"\r\nTotal cells: " + Str::getFormatted(cellsOf(*largest)) + u"\r\nCells dim: " +
                    Utils::toString(size[0]) + u"x" + Utils::toString(size[1]) + u"x" + Utils::toString(size[2]);
        }
    } else {
        text += u"Frame: X";
    }

    text += u"\r\n\r\nGrids:\r\n";
    for (const OpenVdbGridInfo& grid : sources.sequenceGrids) {
        const OpenVdbGridInfo* shownGrid = findByName(sources.frameGrids, grid.name);
        if (grid.isSingleGrid) {
            text += singleGridLine(grid, shownGrid);
            continue;
        }
        text += grid.name + u"\r\n";
        for (int i = 0; i < int(grid.components.size()); ++i) {
            const OpenVdbGridInfo* shownComponent =
                shownGrid && i < int(shownGrid->components.size()) ? &shownGrid->components[i] : nullptr;
            text += u"    " + singleGridLine(grid.components[i], shownComponent);
        }
    }
    return text.trimmed();
}

} // namespace Tamrix::VolumeGridStatistics
