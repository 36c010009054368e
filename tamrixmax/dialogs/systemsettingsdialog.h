#pragma once

#include "tamrixmax/dialogs/maxdialog.h"

namespace Tamrix {

class Checkbox;
class ComboBox;
class Textedit;

/// The modal dialog of the settings that belong to the machine rather than to the scene. OK stores them and saves the
/// system settings file; a language chosen in it shows at once, and Cancel takes it back.
class SystemSettingsDialog final : public MaxDialog {
public:
    SystemSettingsDialog(HWND owner, IMaxSettings& settings);

    /// Shows the dialog and answers whether it was closed with OK.
    static bool run(HWND owner, IMaxSettings& settings);

    static Optional<Pixel>& lastPosition();

private:
    void onClose() override;
    void createControls() override;
    void onCommand(WPARAM wParam, LPARAM lParam) override;

    void applyEnableRules();
    void applyStoredLanguage();
    void onOk();
    void browseAutosaveFile();
    void openAutosaveFolder();
    void resetTitle();
    void showTitleHelp();
    String getEditText(int controlId) const;
    void setEditText(int controlId, const String& text);

    Checkbox* autosave = nullptr;
    Textedit* autosaveFile = nullptr;
    Checkbox* tooltipsOn = nullptr;
    ComboBox* language = nullptr;
    ComboBox* vfbType = nullptr;
    Textedit* vfbTitle = nullptr;
    Checkbox* customPreviews = nullptr;
};

} // namespace Tamrix
