#include "tamrixmax/dialogs/systemsettingsdialog.h"

#include "tamrixlib/io/path.h"
#include "tamrixlib/platform/controlwrappers.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlib/ui/shell.h"
#include "tamrixlib/utility/translationtable.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/rendersetup/widgets.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/mtleditor.h"

#include <engine/propertydescriptor.h>
#include <engine/propertyids.h>
#include <engine/wxvfb.h>
#include <host/custcontrols.h>
#include <host/interface.h>
#include <windows/controls.h>
#include <windows/dialogs.h>

namespace Tamrix {
namespace {

enum : int {
    IDD_SYSTEM_SETTINGS = 2397,
    IDC_LOCK_HOST = 2106,
    IDC_THREADS = 2137,
    IDC_THREADS_SPIN = 2138,
    IDC_DEVEL = 2345,
    IDC_TOOLTIPS = 2388,
    IDC_LANGUAGE = 2415,
    IDC_CUSTOM_PREVIEWS = 2046,
    IDC_PREVIEW_QUALITY = 2134,
    IDC_PREVIEW_QUALITY_SPIN = 2135,
    IDC_INTERACTIVE_THREADS = 2372,
    IDC_INTERACTIVE_THREADS_SPIN = 2373,
    IDC_INTERACTIVE_MTL_EDITOR = 2343,
    IDC_AUTOSAVE = 2252,
    IDC_AUTOSAVE_INTERVAL = 2250,
    IDC_AUTOSAVE_INTERVAL_SPIN = 2251,
    IDC_KEPT_END = 2084,
    IDC_KEPT_END_SPIN = 2086,
    IDC_KEPT_DURING = 2247,
    IDC_KEPT_DURING_SPIN = 2248,
    IDC_AUTOSAVE_FILE = 2249,
    IDC_AUTOSAVE_BROWSE = 2235,
    IDC_AUTOSAVE_OPEN = 2236,
    IDC_VFB_INTERVAL = 2254,
    IDC_VFB_INTERVAL_SPIN = 2255,
    IDC_VFB_TYPE = 2253,
    IDC_VFB_TITLE = 2257,
    IDC_VFB_TITLE_RESET = 2512,
    IDC_VFB_TITLE_HELP = 2513,
    IDC_HISTORY_AUTOSAVE = 2494,
    IDC_HISTORY_SIZE = 2501,
    IDC_HISTORY_SIZE_SPIN = 2502,
};

constexpr int TAMRIX_VFB = 2;

using namespace Dlg;

// clang-format off
const DialogResource SYSTEM_SETTINGS_DIALOG(IDD_SYSTEM_SETTINGS, u"Tamrix System Settings", {
    row({
        column({
            group(u"System settings", {
                checkBox(IDC_LOCK_HOST, u"Lock 3ds Max during render"),
                row({label(u"# of threads (0 = unlim.):"), spinner(IDC_THREADS, IDC_THREADS_SPIN)}),
                checkBox(IDC_DEVEL, u"Enable devel/debug mode"),
            }),
            group(u"Tooltips", {
                checkBox(IDC_TOOLTIPS, u"Enable settings tooltips"),
                row({label(u"Language"), comboBox(IDC_LANGUAGE).fills()}),
            }),
            group(u"Material editor", {
                checkBox(IDC_CUSTOM_PREVIEWS, u"Custom previews"),
                row({label(u"Preview quality:"), spinner(IDC_PREVIEW_QUALITY, IDC_PREVIEW_QUALITY_SPIN)}),
            }),
            group(u"Interactive rendering", {
                row({label(u"# of threads override:"), spinner(IDC_INTERACTIVE_THREADS, IDC_INTERACTIVE_THREADS_SPIN)}),
                checkBox(IDC_INTERACTIVE_MTL_EDITOR, u"Enable material editor"),
            }),
        }).fills(),
        column({
            group(u"Output autosave", {
                checkBox(IDC_AUTOSAVE, u"Enable autosave"),
                row({label(u"Autosave interval:"), spinner(IDC_AUTOSAVE_INTERVAL, IDC_AUTOSAVE_INTERVAL_SPIN),
                     label(u"minutes")}),
                label(u"Number of images kept:"),
                row({label(u"On render end:"), spinner(IDC_KEPT_END, IDC_KEPT_END_SPIN)}),
                row({label(u"During render:"), spinner(IDC_KEPT_DURING, IDC_KEPT_DURING_SPIN)}),
                row({label(u"Filename:"), custEdit(IDC_AUTOSAVE_FILE).fills(), smallButton(IDC_AUTOSAVE_BROWSE, u"..."),
                     custButton(IDC_AUTOSAVE_OPEN, u"Open").width(50)}),
            }),
            group(u"VFB Settings", {
                row({label(u"Update interval [ms]:"), spinner(IDC_VFB_INTERVAL, IDC_VFB_INTERVAL_SPIN)}),
                row({label(u"Type:"), comboBox(IDC_VFB_TYPE).fills()}),
                row({label(u"Title:"), custEdit(IDC_VFB_TITLE).fills(), smallButton(IDC_VFB_TITLE_RESET, u"R"),
                     smallButton(IDC_VFB_TITLE_HELP, u"?")}),
            }),
            group(u"Render history and A/B comparison", {
                checkBox(IDC_HISTORY_AUTOSAVE, u"Automatic saving on render end"),
                row({label(u"Size on HDD (MB):"), spinner(IDC_HISTORY_SIZE, IDC_HISTORY_SIZE_SPIN)}),
            }),
        }).fills(),
    }),
    row({space().fills(), pushButton(IDOK, u"OK").width(80), pushButton(IDCANCEL, u"Cancel").width(80)}),
}, 620);
// clang-format on

const std::pair<std::uint64_t, const char16_t*> VFB_TYPES[] = {
    {0, u"None"},
    {1, u"Native 3ds Max VFB"},
    {2, u"Tamrix VFB"},
};

const char16_t* const THREADS_TOOLTIP =
    u"Number of cores to use for rendering. \n\nPositive values work in a straightforward way, value 0 will use all "
    u"system cores, value -1 will use all cores but 1, value -2 will use all but 2, etc.";
const char16_t* const INTERACTIVE_THREADS_TOOLTIP =
    u"Number of cores to use for interactive rendering. \n\nPositive values work in a straightforward way, value 0 "
    u"will "
    u"use all system cores, value -1 will use all cores but 1, value -2 will use all but 2, etc.";
const char16_t* const KEPT_TOOLTIP =
    u"Number of most recent (auto)saved image files kept on the hard drive. After reaching this number of files, older "
    u"images will start to get replaced with newer ones.";

} // namespace

SystemSettingsDialog::SystemSettingsDialog(const HWND owner, IMaxSettings& settings)
    : MaxDialog(owner, false, IDD_SYSTEM_SETTINGS, settings, &lastPosition()) {}

Optional<Pixel>& SystemSettingsDialog::lastPosition() {
    static Optional<Pixel> position;
    return position;
}

bool SystemSettingsDialog::run(const HWND owner, IMaxSettings& settings) {
    SystemSettingsDialog dialog(owner, settings);
    dialog.show();
    return dialog.getResult() == 1;
}

void SystemSettingsDialog::createControls() {
    addCheckbox(Prop::LOCK_HOST, IDC_LOCK_HOST,
                u"When enabled, the entire GUI of 3ds Max will be locked during rendering, except the VFB and render "
                u"progress dialog. This is the default behavior in other renderers that can occasionally prevent "
                u"crashes caused by modifying the scene while rendering.");
    addSpinner(Prop::NUM_THREADS, IDC_THREADS, IDC_THREADS_SPIN, THREADS_TOOLTIP);
    addCheckbox(Prop::DEVEL_ENABLE, IDC_DEVEL,
                u"Enabling this checkbox shows a new rollout in the Performance tab with truly experimental, "
                u"unfinished, and debug features. Use at your own risk!");
    tooltipsOn =
        &addCheckbox(Prop::TOOLTIPS_ENABLE, IDC_TOOLTIPS, u"Enables the render settings tooltips (such as this one).");
    language = &addComboBox(Prop::LANGUAGE, IDC_LANGUAGE, TranslationTable::getInstance().getLanguageList(), u"");
    customPreviews = &addCheckbox(Prop::MTL_EDITOR_CUSTOM, IDC_CUSTOM_PREVIEWS,
                                  u"When checked, previews in the material editor will use Tamrix's own material "
                                  u"editor preview scene. When unchecked, the native 3ds Max one will be used.");
    addSpinner(Prop::MTL_EDITOR_QUALITY, IDC_PREVIEW_QUALITY, IDC_PREVIEW_QUALITY_SPIN,
               u"Quality of the material editor previews.\n\nHigher quality provides less noisy "
               u"previews albeit in a longer time.");
    addSpinner(Prop::INTERACTIVE_NUM_THREADS, IDC_INTERACTIVE_THREADS, IDC_INTERACTIVE_THREADS_SPIN,
               INTERACTIVE_THREADS_TOOLTIP);
    addCheckbox(Prop::INTERACTIVE_MTL_EDITOR, IDC_INTERACTIVE_MTL_EDITOR,
                u"Enables rendering of material editor shaderballs during interactive rendering.");
    autosave = &addCheckbox(Prop::AUTOSAVE_ENABLE, IDC_AUTOSAVE,
                            u"When checked, automatic saving of rendering output is enabled. Useful for comparisons, "
                            u"and for backups in case 3ds Max crashes.");
    addSpinner(Prop::AUTOSAVE_INTERVAL, IDC_AUTOSAVE_INTERVAL, IDC_AUTOSAVE_INTERVAL_SPIN,
               u"The interval with which the render output is autosaved during rendering. The value is in minutes.");
    addSpinner(Prop::AUTOSAVE_COUNT_END, IDC_KEPT_END, IDC_KEPT_END_SPIN, KEPT_TOOLTIP);
    addSpinner(Prop::AUTOSAVE_COUNT, IDC_KEPT_DURING, IDC_KEPT_DURING_SPIN, KEPT_TOOLTIP);
    autosaveFile = &addTextedit(Prop::AUTOSAVE_FILENAME, IDC_AUTOSAVE_FILE,
                                u"The output path for autosaving of render output to the hard drive during rendering.");
    addNonRolloutButton(
        IDC_AUTOSAVE_BROWSE, [this] { browseAutosaveFile(); }, u"");
    addNonRolloutButton(
        IDC_AUTOSAVE_OPEN, [this] { openAutosaveFolder(); }, u"");
    addSpinner(Prop::VFB_UPDATE_INTERVAL, IDC_VFB_INTERVAL, IDC_VFB_INTERVAL_SPIN,
               u"The interval (in milliseconds) at which the VFB is periodically updated.\n\nDecreasing this value "
               u"gives more fluid feedback at the expense of processing power that could otherwise be spent on the "
               u"rendering itself.\n\nWhen the VFB refreshing takes too much of the rendering time, Tamrix will "
               u"adaptively lengthen this interval to up to 5 times of the set value to maintain adequate rendering "
               u"speed.");
    vfbType = &addComboBox(Prop::VFB_TYPE, IDC_VFB_TYPE, VFB_TYPES,
                           u"Sets the frame buffer type used for rendering.\n\n- Tamrix VFB: Tamrix's own customized "
                           u"frame buffer with extra functionality (recommended).\n- Native 3ds Max VFB: Use the "
                           u"default \"scanline\" VFB.\n- None: Do not display any VFB (the image still gets saved if "
                           u"file output is configured).");
    vfbTitle = &addTextedit(Prop::VFB_TITLE, IDC_VFB_TITLE, u"Title for the Tamrix VFB window.");
    addNonRolloutButton(
        IDC_VFB_TITLE_RESET, [this] { resetTitle(); }, u"");
    addNonRolloutButton(
        IDC_VFB_TITLE_HELP, [this] { showTitleHelp(); }, u"");
    addCheckbox(Prop::VFB_HISTORY_AUTOSAVE, IDC_HISTORY_AUTOSAVE,
                u"If enabled, then a new item will be added to the render history in the Tamrix VFB after each render "
                u"ends. If disabled, items will only be added manually via the button in the VFB.");
    addSpinner(Prop::VFB_HISTORY_MAX_SIZE, IDC_HISTORY_SIZE, IDC_HISTORY_SIZE_SPIN,
               u"Maximum size in megabytes of the folder that holds the render history. If the size of all stored "
               u"items exceeds this limit, then oldest renders will get automatically removed.");

    for (const auto& [property, widget] : getWidgetsByProperty()) {
        if (property != Prop::LANGUAGE) {
            widget->updateControl(getSettings(), 0);
        }
    }
    WinApi::ComboBoxWrapper(GetDlgItem(getHwnd(), IDC_LANGUAGE))
        .setSelectedString(getSettings().get(Prop::LANGUAGE, 0).asString());
    applyEnableRules();
}

void SystemSettingsDialog::applyEnableRules() {
    const HWND window = getHwnd();
    const bool autosaveOn = IsDlgButtonChecked(window, IDC_AUTOSAVE) == BST_CHECKED;
    for (const Prop::Id id :
         {Prop::AUTOSAVE_COUNT, Prop::AUTOSAVE_COUNT_END, Prop::AUTOSAVE_FILENAME, Prop::AUTOSAVE_INTERVAL}) {
        enableProperty(std::int16_t(id), autosaveOn);
    }
    enableControl(IDC_AUTOSAVE_BROWSE, autosaveOn);
    enableControl(IDC_AUTOSAVE_OPEN, autosaveOn);

    const bool tooltips = IsDlgButtonChecked(window, IDC_TOOLTIPS) == BST_CHECKED;
    enableProperty(Prop::LANGUAGE, tooltips);
    setTooltipsEnabled(tooltips);

    const String chosen = language->getSelectedString();
    if (!chosen.isEmpty()) {
        TranslationTable& table = TranslationTable::getInstance();
        if (table.getCurrentLanguage() != chosen) {
            table.switchLanguage(chosen);
        }
        relocalizeTooltips();
    }

    const bool history = vfbType->getSelectedData() == TAMRIX_VFB;
    enableProperty(Prop::VFB_HISTORY_AUTOSAVE, history);
    enableProperty(Prop::VFB_HISTORY_MAX_SIZE, history);
}

void SystemSettingsDialog::applyStoredLanguage() {
    const String stored = getSettings().get(Prop::LANGUAGE, 0).asString();
    TranslationTable& table = TranslationTable::getInstance();
    if (stored != table.getCurrentLanguage()) {
        table.switchLanguage(stored);
    }
}

void SystemSettingsDialog::onOk() {
    IMaxSettings& settings = getSettings();
    const bool storedCustom = settings.get(Prop::MTL_EDITOR_CUSTOM, 0).asBool();
    const float storedQuality = settings.get(Prop::MTL_EDITOR_QUALITY, 0).asFloat();
    const bool custom = IsDlgButtonChecked(getHwnd(), IDC_CUSTOM_PREVIEWS) == BST_CHECKED;
    ISpinnerControl* const quality = GetISpinner(GetDlgItem(getHwnd(), IDC_PREVIEW_QUALITY_SPIN));
    const float shownQuality = quality->GetFVal();
    ReleaseISpinner(quality);
    const bool previewsChange = custom != storedCustom || shownQuality != storedQuality;

    for (const auto& [property, widget] : getWidgetsByProperty()) {
        if (property != Prop::LANGUAGE) {
            widget->updateSettings(settings, 0);
        }
    }
    if (previewsChange) {
        Utils::refreshMtlEditorSlots();
    }

    const String chosen = language->getSelectedString();
    if (!chosen.isEmpty() && chosen != settings.get(Prop::LANGUAGE, 0).asString()) {
        settings.set(Prop::LANGUAGE, chosen);
        Wx::showMessageDialog(getHwnd(), u"Tooltip language changed",
                              u"You have changed the tooltip language. Some of the tooltips will reflect this change "
                              u"immediately, but you will have to restart 3ds Max to make sure all tooltips use the "
                              u"newly set language.",
                              Wx::MessageDialogIcon::Warning, Wx::MessageDialogButton::OK);
    }
    applyStoredLanguage();
    MaxEnvironment::get().saveSystemSettings();
    close(true);
}

void SystemSettingsDialog::onCommand(const WPARAM wParam, LPARAM) {
    switch (LOWORD(wParam)) {
    case IDOK:
        onOk();
        break;
    case IDCANCEL:
        onClose();
        break;
    case IDC_AUTOSAVE:
    case IDC_VFB_TYPE:
    case IDC_TOOLTIPS:
    case IDC_LANGUAGE:
        applyEnableRules();
        break;
    default:
        break;
    }
}

void SystemSettingsDialog::onClose() {
    applyStoredLanguage();
    close(false);
}

String SystemSettingsDialog::getEditText(const int controlId) const {
    ICustEdit* const edit = GetICustEdit(GetDlgItem(getHwnd(), controlId));
    MSTR text;
    edit->GetText(text);
    ReleaseICustEdit(edit);
    return String(text.data());
}

void SystemSettingsDialog::setEditText(const int controlId, const String& text) {
    ICustEdit* const edit = GetICustEdit(GetDlgItem(getHwnd(), controlId));
    edit->SetText(text.cStr());
    ReleaseICustEdit(edit);
}

void SystemSettingsDialog::browseAutosaveFile() {
    const Io::Path proposed(getEditText(IDC_AUTOSAVE_FILE));
    const Io::Path chosen = Utils::filenameSaveDlg(GetCOREInterface()->GetMAXHWnd(), u"Save as",
                                                   u"Tamrix EXR images (*.txr)|*.txr", {}, proposed);
    if (!chosen.isEmpty()) {
        setEditText(IDC_AUTOSAVE_FILE, chosen.nativeStr());
    }
}

void SystemSettingsDialog::openAutosaveFolder() {
    Utils::openFolderUi(Io::Path(getEditText(IDC_AUTOSAVE_FILE)).parentDirectory());
}

void SystemSettingsDialog::showTitleHelp() {
    const String help = String(u"Special sequences that are replaced with statistics/info:\n\n") +
                        getVfbTitlePlaceHolderHelp(u"\t", u"\t", u"\n");
    Wx::showMessageDialog(getHwnd(), u"Help", help, Wx::MessageDialogIcon::Information, Wx::MessageDialogButton::OK);
}

void SystemSettingsDialog::resetTitle() {
    if (Wx::showOkCancelDialog(getHwnd(), u"Tamrix", u"Do you really want to reset VFB title?",
                               Wx::MessageDialogIcon::Question)) {
        setEditText(IDC_VFB_TITLE, PropertyDescriptor::get(Prop::VFB_TITLE)->defaultValue.asString());
    }
}

} // namespace Tamrix
