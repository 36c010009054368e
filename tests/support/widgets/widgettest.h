#pragma once

#include "tamrixlib/platform/rgbbytes.h"
#include "tests/support/gui/user.h"
#include "tests/support/lib/startedlib.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace Testing {

/// A test with the control library started and an empty frame on the screen.
///
///     auto* box = add(new Wx::CheckBox(panel, wxID_ANY, u"On"));
///     click(centerOf(box));
class WidgetTest : public testing::Test {
protected:
    WidgetTest();
    ~WidgetTest() override;

    /// Puts a child of `panel` below the earlier ones, and waits until it is there.
    template <typename TWindow>
    TWindow* add(TWindow* window) {
        place(window);
        return window;
    }

    /// Makes an entry in the journal, where a test lists what its controls report.
    void note(const std::string& entry) { journal.push_back(entry); }
    std::vector<std::string> takeJournal() { return std::exchange(journal, {}); }

    StartedLib lib;
    wxFrame* frame;
    wxPanel* panel;
    std::vector<std::string> journal;

private:
    void place(wxWindow* window);
};

POINT centerOf(const wxWindow* window);
POINT pointIn(const wxWindow* window, int x, int y);

/// Waits for a pixel of the window to have this colour on the screen.
testing::AssertionResult shows(const wxWindow* window, int x, int y, Tamrix::RgbBytes color);

/// Writes NAME.png into the folder that TAMRIX_SCREENSHOTS names, if it names one.
void offerScreenshot(const wxWindow* window, const std::string& name);

/// The descendants of a type, in the order of their creation.
template <typename TWindow>
std::vector<TWindow*> findAll(const wxWindow* root) {
    std::vector<TWindow*> found;
    for (wxWindow* child : root->GetChildren()) {
        if (auto* match = dynamic_cast<TWindow*>(child)) {
            found.push_back(match);
        }
        const std::vector<TWindow*> below = findAll<TWindow>(child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

/// The descendant with this label; throws when there is none.
wxWindow* findLabelled(const wxWindow* root, const wxString& label);

/// Acts inside the modal dialog with this title, once it is shown.
When whenDialogOpens(const std::u16string& title, const std::function<void(wxWindow*)>& action);

} // namespace Testing
