#pragma once

#include "tamrixlib/color/gridmapping.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlibwx/guiskin.h"

#include <wx/dialog.h>

namespace Tamrix::Wx {

class Button;
class ComboBox;
class CurvePanel;
class GradientControl;
class Spinner;

class TAMRIXLIBWX_API GridMappingDialogCallbacks : public Polymorphic {
public:
    virtual void onMappingChanged(const GridMapping& mapping) = 0;

    /// An input scaling that brings all of the channel's values into [0, 1].
    virtual float computeAutoScale() = 0;
    virtual bool canAutoScale() = 0;

    /// Where the dialog was when it was closed.
    virtual void storePosition(wxPoint position) = 0;

    /// These two are told of the dialog itself and of the list of its combo box.
    virtual void onWindowCreated(wxWindow* window) = 0;
    virtual void onWindowDestroyed(wxWindow* window) = 0;

    /// These two enclose the time in which a text field has the keyboard.
    virtual void onTextFocusGet() = 0;
    virtual void onTextFocusLost() = 0;

    /// Whether the colours of `getGradientColor` are shown in place of the editable gradient.
    virtual bool usesCustomGradient() = 0;
    virtual Rgb getGradientColor(float position, float inputScaling) = 0;
};

/// Edits a GridMapping and reports each edit. Cancel reports the mapping that it was opened with; OK and the close box
/// keep the edits. It shows itself, is not modal, and destroys itself when it is closed.
class TAMRIXLIBWX_API GridMappingDialog : public wxDialog {
public:
    GridMappingDialog(wxWindow* parent, const String& title, const GridMapping& mapping,
                      const GridMapping& resetMapping, SharedPtr<GridMappingDialogCallbacks> callbacks,
                      wxPoint position);
    ~GridMappingDialog() override;

    /// Is not reported.
    void setCurrentMapping(const GridMapping& newMapping);

private:
    class CurveCallbacksImpl;

    wxWindow* createGradient();
    wxSizer* createSettings();
    wxSizer* createBottomButtons();
    Button* createButton(const wxString& label, int width, Function<void()> action);

    void setInterpolation(CurveInterpolation interpolation);
    void setInputScaling(float scaling);
    void autoScale();
    void reset();
    void report();
    void setTextFocused(bool isFocused);

    void closeWith(int returnCode);
    void onClose(wxCloseEvent& event);

    GuiSkin skin;
    /// Null when the owner's colours are shown instead.
    GradientControl* gradientControl = nullptr;
    CurvePanel* curvePanel = nullptr;
    ComboBox* interpolationCombo = nullptr;
    Spinner* scalingSpinner = nullptr;

    const GridMapping initialMapping;
    const GridMapping resetMapping;
    GridMapping mapping;
    SharedPtr<GridMappingDialogCallbacks> callbacks;

    bool textFocused = false;
    /// The controls live on until the next idle time, but the owner must hear no more of them.
    bool closed = false;
};

} // namespace Tamrix::Wx
