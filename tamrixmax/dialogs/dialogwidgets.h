#pragma once

#include "tamrixmax/dialogs/widget.h"

#include <engine/propertyids.h>

class ICustButton;
class ICustEdit;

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

} // namespace Tamrix
