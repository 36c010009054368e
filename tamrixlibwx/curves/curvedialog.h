#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/platform/windowhandle.h"
#include "tamrixlib/utility/flags.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlibwx/curves/curvepanelcallbacks.h"
#include "tamrixlibwx/guiskin.h"

#include <wx/frame.h>

namespace Tamrix::Wx {

class Button;
class ComboBox;
class CurvePanel;

/// The buttons that only some owners have a use for.
enum class CurveDialogFeature { PICK = 1 << 0, EQUALIZE = 1 << 1 };

class TAMRIXLIBWX_API CurveDialogCallbacks : public CurvePanelCallbacks {
public:
    /// The owner of the dialog's file dialogs and messages.
    virtual WindowHandle getWindowHandle() = 0;
    virtual Flags<CurveDialogFeature> getFeatures() = 0;

    virtual wxPoint getInitialPosition(wxWindow* dialog) = 0;
    /// Where the dialog was when it was destroyed.
    virtual void storePosition(wxPoint position) = 0;

    /// These two are told of the dialog itself and of the lists of its combo boxes.
    virtual void onWindowCreated(wxWindow* window) = 0;
    virtual void onWindowDestroyed(wxWindow* window) = 0;
};

/// A tool window that edits the four colour-correction curves. It shows itself, and destroys itself when it is closed.
class TAMRIXLIBWX_API CurveDialog : public wxFrame {
public:
    CurveDialog(wxWindow* parent, const GuiSkin& skin, const String& title, ColorCurve curves,
                SharedPtr<CurveDialogCallbacks> callbacks);
    ~CurveDialog() override;

    /// Reports all four channels.
    void setCurves(ColorCurve curves);
    void updateHistogram();

    AutoPtr<ICurvePanelController> getController();
    /// While this holds, the owner passes the mouse in its image on to the controller.
    bool isPicking() const;

private:
    wxSizer* createFileButtons(const GuiSkin& skin);
    wxSizer* createSettings(const GuiSkin& skin);
    Button* createResetButton(const GuiSkin& skin);
    void makePanelFollowSize();

    void setInterpolation(CurveInterpolation interpolation);
    /// That of the selected channel.
    void showInterpolation();
    void reset();
    void equalize();
    void load();
    void save();
    void showError(const String& message);

    CurvePanel* panel = nullptr;
    SharedPtr<CurveDialogCallbacks> callbacks;
    Button* pickButton = nullptr;
    ComboBox* interpolationCombo = nullptr;
    ComboBox* histogramCombo = nullptr;
};

} // namespace Tamrix::Wx
