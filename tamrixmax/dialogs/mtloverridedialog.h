#pragma once

#include "tamrixmax/dialogs/maxdialog.h"

namespace Tamrix {

/// The modeless dialog in which the user chooses which kinds of scene materials the material override leaves alone.
/// Each box writes its setting at once.
class MaterialOverrideDialog final : public MaxDialog {
public:
    MaterialOverrideDialog(HWND owner, IMaxSettings& settings);
    ~MaterialOverrideDialog() override;

    /// Shows the stored choices, then runs `onChange`.
    void updateFromSettings();
    /// "Preserve [Light, Glass]", or "Preserve..." when nothing is kept.
    String getSummaryText() const;

    /// Runs after every change of a choice, and after `updateFromSettings`.
    Function<void()> onChange;

    /// The place of the last window, shared by every dialog of this class.
    static Optional<Pixel>& lastPosition();

private:
    void onClose() override;
    void createControls() override;
    void onCommand(WPARAM wParam, LPARAM lParam) override;
};

} // namespace Tamrix
