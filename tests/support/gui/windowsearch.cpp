#include "tests/support/gui/windowsearch.h"

#include <wx/window.h>

namespace Testing {

wxWindow* findChild(wxWindow* const root, const std::function<bool(wxWindow*)>& test) {
    for (wxWindow* const child : root->GetChildren()) {
        if (test(child)) {
            return child;
        }
        if (wxWindow* const found = findChild(child, test)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace Testing
