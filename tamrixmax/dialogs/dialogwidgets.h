#pragma once

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/platform/controlwrappers.h"
#include "tamrixmax/dialogs/widget.h"

#include <engine/propertyids.h>

class ICustButton;
class ICustEdit;
class ISpinnerControl;

namespace Tamrix {

/// A Win32 check box bound to a Bool setting.
class Checkbox final : public Abstract::Widget {
public:
    Checkbox(PropertyId propertyId, HWND window, int controlId);

    void setEnabled(bool enabled) override;
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT, WPARAM, LPARAM) override {}

private:
    int controlId;
    HWND window;
    PropertyId propertyId;
};

/// A custom edit bound to a String setting. On a rollout it stores its text on Enter; on a dialog when the dialog asks.
class Textedit final : public Abstract::Widget {
public:
    /// `control` is the edit's window.
    Textedit(PropertyId propertyId, HWND control, IMaxSettings& settings);
    ~Textedit() override;

    void setEnabled(bool enabled) override;
    /// Only while the edit has no keyboard focus.
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    /// Writes the text when it differs from the stored one.
    void commit(TimeValue t);

    ICustEdit* edit;
    PropertyId propertyId;
    IMaxSettings* settings;
};

/// The push button of the renderer's own dialogs: runs its callback on a click. It has no setting.
class NonRolloutButton final : public Abstract::Widget {
public:
    NonRolloutButton(HWND dialog, int controlId, Function<void()> callback);
    ~NonRolloutButton() override;

    void setEnabled(bool enabled) override;
    void updateSettings(IMaxSettings&, TimeValue) override {}
    void updateControl(IMaxSettings&, TimeValue) override {}
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ICustButton* button;
    Function<void()> callback;
};

/// A drop-down list bound to an Int setting through the items' values.
class ComboBox final : public Abstract::Widget {
public:
    struct Item {
        std::uint64_t value;
        const char16_t* label;
    };

    /// Replaces the list by the items, in their order.
    ComboBox(PropertyId propertyId, HWND page, int controlId, ArrayView<const Item> items);

    void setEnabled(bool enabled) override { combo.enable(enabled); }
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    /// Selects the first item of the stored value, or else the first item.
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT, WPARAM, LPARAM) override {}

    std::uint64_t getSelectedData() const { return combo.getSelectedData(); }
    String getSelectedString() const { return combo.getSelectedString(); }

private:
    WinApi::ComboBoxWrapper combo;
    PropertyId propertyId;
};

/// An edit field with arrows, bound to an Int or Float setting. It takes its limits and default from the setting's
/// description, and shows the stored value divided by the scale.
class Spinner final : public Abstract::Widget {
public:
    /// A step of -1 scales the step with the value.
    Spinner(PropertyId propertyId, HWND page, int editId, int spinId, double scale, bool worldUnits,
            IMaxSettings& settings, float step);
    ~Spinner() override;

    void setEnabled(bool enabled) override;
    void updateSettings(IMaxSettings& settings, TimeValue t) override;
    void updateControl(IMaxSettings& settings, TimeValue t) override;
    void onMessage(UINT, WPARAM, LPARAM) override {}

private:
    ISpinnerControl* spinner;
    bool isInt = false;
    double scale;
    HWND edit;
    PropertyId propertyId;
};

} // namespace Tamrix
