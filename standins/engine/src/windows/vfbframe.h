#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/pixel.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

#include <engine/property.h>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

class wxListBox;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxStatusBar;

namespace Tamrix {

namespace Wx {
class Button;
class ComboBox;
} // namespace Wx

namespace Engine {

class PicturePanel;
class WxVfbImpl;
struct Correction;

/// The engine instance's top-level window. It lives as long as its owner, which hides it when the user closes it,
/// and it shows what the owner holds: the picture, the channels, the corrections and the history.
class VfbFrame final : public wxFrame {
public:
    explicit VfbFrame(WxVfbImpl& owner);
    /// The toolkit may destroy it first, as it ends.
    ~VfbFrame() override;

    /// Lays out what the tab state shows, with the picture's area of the given size.
    void layOut(Pixel pictureSize);
    void showPicture(wxBitmap picture, bool immediate);
    void showStatus(const String& status, const String& picture);
    void showChannels();
    void selectChannel(int channel);
    /// Whether the list offers the frame buffer's channels as they are, after RGB and alpha.
    bool showsCurrentChannels() const;
    /// The controls that the application leaves enabled, and with `relabel` the text that says why the others are not.
    void showLocks(bool relabel = true);
    void showHistory();
    void showTools();
    void startPaceTimer(int milliseconds);

private:
    std::vector<std::pair<const char*, Function<void()>>> buttonRows();
    wxWindow* makeCorrectionsPage();
    wxWindow* makeHistoryPage();
    void readCorrections();

    WxVfbImpl& owner;
    wxTimer paceTimer;
    wxPanel* toolBar;
    Wx::ComboBox* channels;
    PicturePanel* picture;
    wxNotebook* sidePanel;
    wxStatusBar* statusLine;
    wxStaticText* lockExplanation = nullptr;
    wxListBox* history = nullptr;
    Wx::Button* lightMixButton = nullptr;
    Wx::Button* listerButton = nullptr;
    struct CorrectionControl {
        const Correction* row;
        wxWindow* control;
        /// The value that the control was last given. Giving it the same again would still have it painted anew.
        Optional<Property> shown;
    };
    Stack<CorrectionControl> correctionControls;
    bool layingOut = false;
    wxSize reportedSize;
};

} // namespace Engine
} // namespace Tamrix
