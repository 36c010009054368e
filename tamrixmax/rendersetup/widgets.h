#pragma once

// The widgets of the render-setup pages and of the renderer's own dialogs, one per kind of control.

#include "tamrixlib/containers/array.h"
#include "tamrixlib/platform/controlwrappers.h"
#include "tamrixmax/rendersetup/rollout.h"
#include "tamrixmaxshared/ui/pickmodebutton.h"

#include <host/custcontrols.h>
#include <vector>

class Texmap;
class Mtl;

namespace Tamrix {

class MtlMapButtonImpl;

/// A command button. Its command gets true for a left click and false for a right one.
class Button final : public Abstract::Widget {
public:
    Button(Abstract::Rollout& rollout, int controlId, Abstract::Rollout::Command command);
    ~Button() override;

    void setEnabled(bool enabled) override { button->Enable(enabled); }
    void updateSettings(IMaxSettings&, TimeValue) override {}
    void updateControl(IMaxSettings&, TimeValue) override {}
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    ICustButton& getButton() const { return *button; }

private:
    ICustButton* button;
    Abstract::Rollout* rollout;
    Abstract::Rollout::Command command;
};

class Colorswatch final : public Abstract::Widget {
public:
    Colorswatch(PropertyId id, HWND page, int controlId, const String& pickerTitle);
    ~Colorswatch() override;

    void setEnabled(bool enabled) override { swatch->Enable(enabled); }
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT, WPARAM, LPARAM) override {}

private:
    IColorSwatch* swatch;
    PropertyId id;
};

class ComboBox final : public Abstract::Widget {
public:
    /// Offers the first `offered` items (-1: all); one of the others is added while it is the stored value, so that
    /// every stored value shows as itself.
    ComboBox(PropertyId id, HWND page, int controlId, ArrayView<const Abstract::Rollout::ComboItem> items,
             int offered = -1);

    void setEnabled(bool enabled) override { combo.enable(enabled); }
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT, WPARAM, LPARAM) override {}

    std::uint64_t getSelectedData() const { return combo.getSelectedData(); }
    String getSelectedString() const { return combo.getSelectedString(); }

private:
    WinApi::ComboBoxWrapper combo;
    HWND control;
    int offered;
    std::vector<Abstract::Rollout::ComboItem> unoffered;
    PropertyId id;
};

/// A button that holds a material or a map of the renderer's block: the browser on a click, or a drop.
class MtlMapButton final : public Abstract::Widget {
public:
    MtlMapButton(PropertyId id, HWND page, int controlId, int slotKind);
    ~MtlMapButton() override;

    void setEnabled(bool enabled) override;
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<MtlMapButtonImpl> impl;
    PropertyId id;
};

/// Adds nodes to a node list of the renderer's block by picking them.
class PickFromSceneButton final : public Abstract::Widget {
public:
    PickFromSceneButton(Abstract::Rollout& rollout, int controlId, ParamID nodesId);

    void setEnabled(bool enabled) override;
    void updateSettings(IMaxSettings&, TimeValue) override {}
    void updateControl(IMaxSettings&, TimeValue) override {}
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Utils::PickModeButton button;
    HWND page;
    int controlId;
};

/// Stores the value of the first checked button, or -1 when none is.
class Radio final : public Abstract::Widget {
public:
    Radio(PropertyId id, HWND page, ArrayView<const Abstract::Rollout::RadioItem> items);

    void setEnabled(bool enabled) override;
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT, WPARAM, LPARAM) override {}

private:
    HWND page;
    Array<Abstract::Rollout::RadioItem> items;
    PropertyId id;
};

/// Takes its limits and default from the setting's description; shows the stored value divided by the scale.
class Spinner final : public Abstract::Widget {
public:
    Spinner(PropertyId id, HWND page, int editId, int spinId, double scale, bool worldUnits, IMaxSettings& settings,
            float step);
    ~Spinner() override;

    void setEnabled(bool enabled) override;
    void setSpinnerPartEnabled(Utils::SpinnerPart part, bool enabled) override;
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT, WPARAM, LPARAM) override {}

private:
    void showAnimationState(const IMaxSettings& settings);

    ISpinnerControl* spinner;
    bool isInt = false;
    double scale;
    HWND edit;
    PropertyId id;
};

/// A multi-line edit that stores its text when it loses the keyboard focus.
class Textarea final : public Abstract::Widget {
public:
    Textarea(PropertyId id, HWND control) : control(control), id(id) {}

    void setEnabled(bool enabled) override;
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND control;
    PropertyId id;
    bool editing = false;
};

/// A time in milliseconds, as hours, minutes and seconds; each part is optional.
class TimeSpinner final : public Abstract::Widget {
public:
    TimeSpinner(PropertyId id, HWND page, int hoursEdit, int hoursSpin, int minutesEdit, int minutesSpin,
                int secondsEdit, int secondsSpin);
    ~TimeSpinner() override;

    void setEnabled(bool enabled) override;
    void setSpinnerPartEnabled(Utils::SpinnerPart part, bool enabled) override;
    /// Writes on every message of its controls, without comparing.
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT, WPARAM, LPARAM) override {}

private:
    ISpinnerControl* seconds = nullptr;
    ISpinnerControl* minutes = nullptr;
    ISpinnerControl* hours = nullptr;
    /// The fields of the present spinners.
    std::vector<HWND> edits;
    PropertyId id;
};

class Checkbox final : public Abstract::Widget {
public:
    Checkbox(PropertyId id, HWND window, int controlId) : controlId(controlId), window(window), id(id) {}

    void setEnabled(bool enabled) override;
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT, WPARAM, LPARAM) override {}

private:
    int controlId;
    HWND window;
    PropertyId id;
};

/// A one-line edit that stores its text on Enter, or when it has lost the focus.
class Textedit final : public Abstract::Widget {
public:
    Textedit(PropertyId id, HWND control, IMaxSettings& settings);
    ~Textedit() override;

    void setEnabled(bool enabled) override { edit->Enable(enabled); }
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void commit(TimeValue t);

    ICustEdit* edit;
    PropertyId id;
    IMaxSettings* settings;
};

/// The push button of the renderer's own dialogs.
class NonRolloutButton final : public Abstract::Widget {
public:
    NonRolloutButton(HWND dialog, int controlId, Function<void()> callback);
    ~NonRolloutButton() override;

    void setEnabled(bool enabled) override { button->Enable(enabled); }
    void updateSettings(IMaxSettings&, TimeValue) override {}
    void updateControl(IMaxSettings&, TimeValue) override {}
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ICustButton* button;
    Function<void()> callback;
};

} // namespace Tamrix
