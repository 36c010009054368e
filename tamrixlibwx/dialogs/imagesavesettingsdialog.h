#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/image/imageformats.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixlibwx/api.h"

#include <wx/dialog.h>

class wxRadioButton;

namespace Tamrix::Wx {

class CheckBox;

/// Asks in which pixel format a picture is to be saved, and whether with its alpha.
class TAMRIXLIBWX_API ImageSaveSettingsDialog final : public wxDialog {
public:
    /// Remembers the last accepted settings of each format.
    class DefaultsProvider : public Polymorphic {
    public:
        virtual Optional<ImageSaveSettings> getDefaults(ImageFormat format) = 0;
        virtual void setDefaults(ImageFormat format, const ImageSaveSettings& settings) = 0;
    };

    /// Shows nothing when the format leaves no choice. Empty when the user cancels. The provider may be null.
    static Optional<ImageSaveSettings> requestSettingsFromUser(wxWindow* parent, ImageFormat format,
                                                               DefaultsProvider* provider);

private:
    struct Choice {
        SavePixelFormat value;
        wxRadioButton* button;
    };

    ImageSaveSettingsDialog(wxWindow* parent, const ImageFormatDescriptor& format, const ImageSaveSettings& initial);

    wxSizer* createPixelFormatBox(Flags<SavePixelFormat> offered, int spacing);
    wxSizer* createButtons(int spacing);
    void onKey(wxKeyEvent& event);

    ImageSaveSettings getSettings() const;

    ImageSaveSettings initial;
    Stack<Choice> choices;
    CheckBox* alphaBox = nullptr;
};

} // namespace Tamrix::Wx
