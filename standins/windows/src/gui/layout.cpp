#include "standins/windows/src/gui/layout.h"

#include <windows/display.h>
#include <windows/window.h>

#include <algorithm>
#include <map>

namespace WindowsStandin {

namespace {

using Growth = DialogItem::Growth;
using Kind = DialogItem::Kind;

constexpr int CELL_GAP = 5;
constexpr int ROW_GAP = 3;
/// Between a group's frame and its content; the caption lies in the top one.
constexpr RECT GROUP_INSETS = {6, 19, 6, 6};

/// One column of cells.
struct Track {
    int width = 0;
    Growth growth = Growth::FIXED;
};

using Tracks = std::vector<Track>;

void widenFor(Tracks& tracks, const LayoutNode& row) {
    tracks.resize(row.children.size());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        tracks[i].width = std::max(tracks[i].width, measure(row.children[i]).cx);
        tracks[i].growth = std::max(tracks[i].growth, row.children[i].growth);
    }
}

Tracks ownTracks(const LayoutNode& row) {
    Tracks tracks;
    widenFor(tracks, row);
    return tracks;
}

/// The tracks of a column's rows, by their number of cells.
std::map<std::size_t, Tracks> sharedTracks(const LayoutNode& column) {
    std::map<std::size_t, Tracks> shared;
    for (const LayoutNode& child : column.children) {
        if (child.kind == Kind::ROW) {
            widenFor(shared[child.children.size()], child);
        }
    }
    return shared;
}

int gapOf(const LayoutNode& row) {
    return row.kind == Kind::JOINED ? 0 : CELL_GAP;
}

int widthOf(const Tracks& tracks, const int gap) {
    int width = 0;
    for (const Track& track : tracks) {
        width += track.width + gap;
    }
    return std::max(width - gap, 0);
}

/// Spare width goes in equal shares to the tracks that grow most readily.
void grow(Tracks& tracks, int spare) {
    const Growth readiest = std::ranges::max(tracks, {}, &Track::growth).growth;
    auto takers = readiest == Growth::FIXED ? 0 : std::ranges::count(tracks, readiest, &Track::growth);
    for (Track& track : tracks) {
        if (takers > 0 && track.growth == readiest) {
            const int share = static_cast<int>(spare / takers--);
            track.width += share;
            spare -= share;
        }
    }
}

/// Missing width is taken from all tracks that are not fixed, from the wide ones most.
void shrink(Tracks& tracks, int missing) {
    int flexible = 0;
    for (const Track& track : tracks) {
        flexible += track.growth == Growth::FIXED ? 0 : track.width;
    }
    missing = std::min(missing, flexible);
    for (Track& track : tracks) {
        if (track.growth != Growth::FIXED && flexible > 0) {
            const int share = missing * track.width / flexible;
            flexible -= track.width;
            track.width -= share;
            missing -= share;
        }
    }
}

SIZE largestChild(const LayoutNode& node) {
    SIZE largest = {};
    for (const LayoutNode& child : node.children) {
        const SIZE size = measure(child);
        largest = {std::max(largest.cx, size.cx), std::max(largest.cy, size.cy)};
    }
    return largest;
}

SIZE measureColumn(const LayoutNode& column) {
    SIZE total = {};
    for (const LayoutNode& child : column.children) {
        if (isCollapsed(child)) {
            continue;
        }
        const SIZE size = measure(child);
        total = {std::max(total.cx, size.cx), total.cy + size.cy + ROW_GAP};
    }
    for (const auto& [cellCount, tracks] : sharedTracks(column)) {
        total.cx = std::max(total.cx, widthOf(tracks, CELL_GAP));
    }
    return {total.cx, std::max(total.cy - ROW_GAP, 0)};
}

SIZE measureContent(const LayoutNode& node) {
    switch (node.kind) {
    case Kind::ROW:
    case Kind::JOINED:
        return {widthOf(ownTracks(node), gapOf(node)), largestChild(node).cy};
    case Kind::COLUMN:
        return measureColumn(node);
    case Kind::GROUP: {
        const SIZE content = measureColumn(node);
        return {std::max(content.cx, node.naturalSize.cx) + GROUP_INSETS.left + GROUP_INSETS.right,
                content.cy + GROUP_INSETS.top + GROUP_INSETS.bottom};
    }
    case Kind::OVERLAY:
        return largestChild(node);
    case Kind::CONTROL:
    case Kind::SPACE:
        break;
    }
    return node.naturalSize;
}

/// Puts a node at the left of a cell, and in the middle of its height unless it spans that.
void arrangeInCell(const LayoutNode& node, const RECT& cell, const bool spansHeight) {
    const SIZE size = measure(node);
    const int right = node.growth == Growth::FIXED ? std::min(cell.left + size.cx, cell.right) : cell.right;
    const int top = spansHeight ? cell.top : (cell.top + cell.bottom - size.cy) / 2;
    arrange(node, {cell.left, top, right, spansHeight ? cell.bottom : top + size.cy});
}

void arrangeRow(const LayoutNode& row, Tracks tracks, const RECT& area) {
    if (tracks.empty()) {
        return;
    }
    if (const int spare = area.right - area.left - widthOf(tracks, gapOf(row)); spare >= 0) {
        grow(tracks, spare);
    } else {
        shrink(tracks, -spare);
    }
    int left = area.left;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const LayoutNode& cell = row.children[i];
        const bool spansHeight = row.kind == Kind::JOINED || cell.kind == Kind::GROUP || cell.kind == Kind::COLUMN;
        arrangeInCell(cell, {left, area.top, left + tracks[i].width, area.bottom}, spansHeight);
        left += tracks[i].width + gapOf(row);
    }
}

void arrangeColumn(const LayoutNode& column, const RECT& area) {
    const std::map<std::size_t, Tracks> shared = sharedTracks(column);
    int top = area.top;
    for (const LayoutNode& child : column.children) {
        if (isCollapsed(child)) {
            continue;
        }
        const RECT line = {area.left, top, area.right, top + measure(child).cy};
        if (child.kind == Kind::ROW) {
            arrangeRow(child, shared.at(child.children.size()), line);
        } else {
            arrangeInCell(child, line, true);
        }
        top = line.bottom + ROW_GAP;
    }
}

} // namespace

bool isCollapsed(const LayoutNode& node) {
    return node.collapses && node.window && (GetWindowLongPtrW(node.window, GWL_STYLE) & WS_VISIBLE) == 0;
}

SIZE measure(const LayoutNode& node) {
    if (isCollapsed(node)) {
        return {};
    }
    const SIZE content = measureContent(node);
    return {node.extent.cx > 0 ? node.extent.cx : content.cx, node.extent.cy > 0 ? node.extent.cy : content.cy};
}

void arrange(const LayoutNode& node, const RECT& area) {
    if (node.window) {
        MoveWindow(node.window, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
    }
    switch (node.kind) {
    case Kind::ROW:
    case Kind::JOINED:
        arrangeRow(node, ownTracks(node), area);
        break;
    case Kind::COLUMN:
        arrangeColumn(node, area);
        break;
    case Kind::GROUP:
        arrangeColumn(node, {area.left + GROUP_INSETS.left, area.top + GROUP_INSETS.top,
                             area.right - GROUP_INSETS.right, area.bottom - GROUP_INSETS.bottom});
        break;
    case Kind::OVERLAY:
        for (const LayoutNode& child : node.children) {
            arrangeInCell(child, area, child.kind != Kind::CONTROL);
        }
        break;
    case Kind::CONTROL:
    case Kind::SPACE:
        break;
    }
}

} // namespace WindowsStandin
