#pragma once

// The list of distributed-rendering slaves: an address, a resolved name and a check box per row, bound to three
// parallel array settings.

#include "tamrixlib/platform/controlwrappers.h"
#include "tamrixmax/rendersetup/rollout.h"

namespace Tamrix {

class IpBoxWidget final : public Abstract::Widget {
public:
    /// The list window is in report view, with in-place editing of its first column.
    explicit IpBoxWidget(HWND window);

    void setEnabled(bool enabled) override;
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    /// Also for the messages of the rollout's other controls, whose edit fields take the keyboard.
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    /// Numeric addresses part by part, anything else by its lower-cased text. Not a strict weak order when the two
    /// kinds mix, so it is never given to a sort that needs one.
    static bool compareAddresses(const String& a, const String& b);

    void sortByColumn(int column);

private:
    HWND window;
    WinApi::ListViewWrapper list;
    /// Nothing of the list is written back while it is set.
    bool busy = false;
    /// The rows were reordered, not toggled: the next write-back keeps every row's own flag.
    bool reordered = false;
};

} // namespace Tamrix
