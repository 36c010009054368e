#pragma once

#include <engine/fbwindow.h>

namespace Tamrix {

class ICore;

/// Makes `window` one of the kind that suits the render and the host's options, keeping it when it is already.
/// An unknown kind fails the internal check.
void chooseFbWindow(SharedPtr<Abstract::FbWindow>& window, VfbType requested, ICore& core);

} // namespace Tamrix
