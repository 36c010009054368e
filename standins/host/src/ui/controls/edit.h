#pragma once

#include "standins/host/src/ui/controls/customcontrol.h"

#include <wx/textctrl.h>

namespace HostStandin {

class Edit final : public CustomControl<ICustEdit, wxTextCtrl> {
public:
    explicit Edit(const WindowsStandin::ViewRequest& request);

    void connect() override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::u16string text() const override;
    void setText(const std::u16string& text) override;

    void GetText(MSTR& text) const override { text = textOf(window()); }
    void SetText(const MCHAR* text) override { SetWindowTextW(window(), text); }
    BOOL HasFocus() override { return hasWindow() && control.HasFocus(); }

    /// Whether the user has typed something that is not entered yet.
    bool isBeingTyped() const { return hasNewText; }

    /// Gets WM_CUSTEDIT_ENTER before the parent does, and is enabled along with the field.
    HWND spinner = nullptr;

private:
    void enter();

    bool hasNewText = false;
};

} // namespace HostStandin
