#pragma once

// What this layer needs of the toolkit beyond wxWidgets' own interface.

#include "standins/windows/src/gdi/surface.h"

#include <windows/types.h>

#include <functional>

class wxWindow;

namespace WindowsStandin {

/// The bits per pixel of a toolkit bitmap without alpha.
inline constexpr int OPAQUE_DEPTH = 24;

/// True on the toolkit's thread once it has started.
bool canUseToolkit();

/// The frame or dialog in which a window lies; null when it has none.
wxWindow* topLevelWidgetOf(HWND window);

/// Keeps a top-level window above another; null frees it.
void keepAbove(wxWindow& topLevel, wxWindow* owner);

/// Lets a top-level window that is about to be shown take input although a modal dialog of the toolkit is open.
void admitAboveModalDialogs(wxWindow& topLevel);

void showVerticalScrollBar(wxWindow& multiLineText, bool show);

/// What a drop-down list does that wxWidgets does not report: its parts take or lose the keyboard focus, and its list
/// drops down or closes up.
enum class DropDownChange { FOCUS_IN, FOCUS_OUT, DROPPED, CLOSED };

/// Calls the handler with each change, until the widget is destroyed.
void watchDropDown(wxWindow& dropDown, const std::function<void(DropDownChange)>& handler);

/// Draws a widget and its children off the screen, so also where they are covered. Controls that wxWidgets draws
/// itself paint only where they are on screen: see snapshotInView.
Surface snapshot(wxWindow& widget);

/// A snapshot of the whole widget also where it lies scrolled away: the window that scrolls it brings it into view a
/// strip at a time, and is put back where it was.
Surface snapshotInView(wxWindow& widget);

} // namespace WindowsStandin
