#pragma once

// Turns a dialog template's rows and groups into the places of its controls.

#include <windows/dialogtemplate.h>

#include <vector>

namespace WindowsStandin {

/// A template's item, made real.
struct LayoutNode {
    DialogItem::Kind kind = DialogItem::Kind::COLUMN;
    DialogItem::Growth growth = DialogItem::Growth::FILL;
    /// What the template asks for; zero where it leaves the extent open.
    SIZE extent = {};
    /// The control, or the frame of a group.
    HWND window = nullptr;
    /// What that window asks for.
    SIZE naturalSize = {};
    /// Whether its window gives up its place while hidden.
    bool collapses = false;
    std::vector<LayoutNode> children = {};
};

SIZE measure(const LayoutNode& node);

/// A collapsing node whose window is hidden: it takes neither place nor the gap that would follow it.
bool isCollapsed(const LayoutNode& node);

/// Moves the node's windows into the area.
void arrange(const LayoutNode& node, const RECT& area);

} // namespace WindowsStandin
