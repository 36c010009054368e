#pragma once

// Finding a wxWidgets window among the descendants of another.

#include <functional>

class wxWindow;

namespace Testing {

/// The first window below the root, depth first, that passes the test; null when none does.
wxWindow* findChild(wxWindow* root, const std::function<bool(wxWindow*)>& test);

} // namespace Testing
