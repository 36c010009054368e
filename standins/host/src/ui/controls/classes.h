#pragma once

// The window classes of the host's controls.

#include <windows/controlclass.h>

namespace HostStandin {

/// Every control of a rollout's row is this high.
inline constexpr int CONTROL_HEIGHT = 20;

void registerControlClasses();

std::shared_ptr<WindowsStandin::View> newEdit(const WindowsStandin::ViewRequest& request);
std::shared_ptr<WindowsStandin::View> newSpinner(const WindowsStandin::ViewRequest& request);
std::shared_ptr<WindowsStandin::View> newButton(const WindowsStandin::ViewRequest& request);
std::shared_ptr<WindowsStandin::View> newSwatch(const WindowsStandin::ViewRequest& request);
std::shared_ptr<WindowsStandin::View> newRollup(const WindowsStandin::ViewRequest& request);

} // namespace HostStandin
