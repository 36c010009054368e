#include <engine/gridmappingdialog.h>

#include "tamrixlibwx/curves/gridmappingdialog.h"
#include "tamrixlibwx/windowlookup.h"

#include <wx/weakref.h>

namespace Tamrix {

namespace {

/// Where a new dialog appears when its owner remembers no place.
const wxPoint INITIAL_POSITION(150, 110);

class DialogCallbacks final : public Wx::GridMappingDialogCallbacks {
public:
    explicit DialogCallbacks(GridMappingCallbacks owner) : owner(std::move(owner)) {}

    void onMappingChanged(const GridMapping& mapping) override {
        if (owner.mappingChanged) {
            owner.mappingChanged(mapping);
        }
    }
    float computeAutoScale() override { return owner.normalisation ? owner.normalisation() : 1.f; }
    bool canAutoScale() override { return bool(owner.normalisation); }
    void storePosition(const wxPoint position) override {
        if (owner.dialogMoved) {
            owner.dialogMoved(Pixel(position.x, position.y));
        }
    }
    void onWindowCreated(wxWindow*) override {}
    void onWindowDestroyed(wxWindow*) override {}
    void onTextFocusGet() override {
        if (owner.acceleratorsOff) {
            owner.acceleratorsOff();
        }
    }
    void onTextFocusLost() override {
        if (owner.acceleratorsOn) {
            owner.acceleratorsOn();
        }
    }
    bool usesCustomGradient() override { return bool(owner.blackbodyPreview); }
    Rgb getGradientColor(const float position, const float inputScaling) override {
        return owner.blackbodyPreview ? owner.blackbodyPreview(position, inputScaling) : Rgb::BLACK;
    }

private:
    const GridMappingCallbacks owner;
};

class GridMappingController final : public IGridMappingController {
public:
    explicit GridMappingController(Wx::GridMappingDialog* const dialog) : dialog(dialog) {}

    bool isOpen() const override { return dialog && !dialog->IsBeingDeleted(); }
    void bringToFront() override {
        if (isOpen()) {
            dialog->Raise();
        }
    }
    void close() override {
        if (isOpen()) {
            dialog->Close(true);
        }
    }

private:
    /// The dialog destroys itself when it is closed, which clears this.
    wxWeakRef<Wx::GridMappingDialog> dialog;
};

} // namespace

AutoPtr<IGridMappingController> openGridMappingDialog(const String& title, const GridMapping& mapping,
                                                      const GridMapping& defaultMapping, const WindowHandle parent,
                                                      const Optional<Pixel> position, GridMappingCallbacks callbacks) {
    const wxPoint where = position ? wxPoint(position->x, position->y) : INITIAL_POSITION;
    auto* const dialog = new Wx::GridMappingDialog(nullptr, title, mapping, defaultMapping,
                                                   makeShared<DialogCallbacks>(std::move(callbacks)), where);
    Wx::setOwnerFromNativeHandle(dialog, parent);
    return makeAuto<GridMappingController>(dialog);
}

} // namespace Tamrix
