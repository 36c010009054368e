#include <engine/curvedialog.h>

#include "tamrixlibwx/curves/curvedialog.h"
#include "tamrixlibwx/windowlookup.h"

#include <wx/weakref.h>

namespace Tamrix {

namespace {

/// Where a new dialog appears, beside its owner's corner.
const wxPoint INITIAL_OFFSET(40, 40);

/// Gives the owner's callbacks what the dialog asks beyond them: no picking, no equalising, a place to appear.
class DialogCallbacks final : public Wx::CurveDialogCallbacks {
public:
    DialogCallbacks(SharedPtr<Wx::CurvePanelCallbacks> owner, const WindowHandle parent)
        : owner(std::move(owner)), parent(parent) {}

    Histogram getHistogram(const Range<float>& inputRange, const CurveChannel channel, const int binCount) override {
        return owner->getHistogram(inputRange, channel, binCount);
    }
    Optional<std::int64_t> getHistogramRefreshInterval() override { return owner->getHistogramRefreshInterval(); }
    Optional<Rgb> getPickedColor(const wxPoint position) override { return owner->getPickedColor(position); }
    void onCurveChanged(const CurveChannel channel, Curve curve) override {
        owner->onCurveChanged(channel, std::move(curve));
    }
    std::int64_t getCurveChangeDelay() override { return owner->getCurveChangeDelay(); }

    WindowHandle getWindowHandle() override { return parent; }
    Flags<Wx::CurveDialogFeature> getFeatures() override { return {}; }
    wxPoint getInitialPosition(wxWindow*) override { return position; }
    void storePosition(const wxPoint where) override { position = where; }
    void onWindowCreated(wxWindow*) override {}
    void onWindowDestroyed(wxWindow*) override {}

private:
    const SharedPtr<Wx::CurvePanelCallbacks> owner;
    const WindowHandle parent;
    wxPoint position = INITIAL_OFFSET;
};

class CurveController final : public ICurveController {
public:
    explicit CurveController(Wx::CurveDialog* dialog) : dialog(dialog) {}

    void setCurves(ColorCurve curves) override {
        if (dialog) {
            dialog->setCurves(std::move(curves));
        }
    }
    void updateHistogram() override {
        if (dialog) {
            dialog->updateHistogram();
        }
    }
    bool isOpen() const override { return dialog && !dialog->IsBeingDeleted(); }
    void close() override {
        if (isOpen()) {
            dialog->Close(true);
        }
    }

private:
    /// The dialog destroys itself when it is closed, which clears this.
    wxWeakRef<Wx::CurveDialog> dialog;
};

} // namespace

AutoPtr<ICurveController> openCurveDialog(const String& title, const GuiSkin& skin, ColorCurve curves,
                                          const WindowHandle parent, SharedPtr<Wx::CurvePanelCallbacks> callbacks) {
    auto* const dialog = new Wx::CurveDialog(nullptr, skin, title, std::move(curves),
                                             makeShared<DialogCallbacks>(std::move(callbacks), parent));
    Wx::setOwnerFromNativeHandle(dialog, parent);
    return makeAuto<CurveController>(dialog);
}

} // namespace Tamrix
