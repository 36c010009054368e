#include "tamrixlib/containers/stringutils.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/platform/controlwrappers.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlib/ui/popupmenu.h"
#include "tamrixlib/ui/shell.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"
#include "tamrixmax/rendersetup/widgets.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/hoststate.h"
#include "tamrixmaxshared/lutfiles.h"

#include <engine/propertyids.h>
#include <host/custcontrols.h>
#include <host/interface.h>
#include <windows/controls.h>
#include <windows/window.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;
using RadioItem = Abstract::Rollout::RadioItem;

enum Control {
    IDC_WHITE_BALANCE_EDIT = 2037,
    IDC_WHITE_BALANCE_SPIN = 2038,
    IDC_CONTRAST_EDIT = 2039,
    IDC_CONTRAST_SPIN = 2040,
    IDC_EV_EDIT = 2041,
    IDC_EV_SPIN = 2042,
    IDC_HIGHLIGHTS_EDIT = 2043,
    IDC_HIGHLIGHTS_SPIN = 2044,
    IDC_FILMIC_HIGHLIGHTS_EDIT = 2047,
    IDC_FILMIC_HIGHLIGHTS_SPIN = 2474,
    IDC_FILMIC_SHADOWS_EDIT = 2475,
    IDC_FILMIC_SHADOWS_SPIN = 2476,
    IDC_F_STOP_EDIT = 2061,
    IDC_F_STOP_SPIN = 2062,
    IDC_ISO_EDIT = 2102,
    IDC_ISO_SPIN = 2103,
    IDC_SHUTTER_EDIT = 2124,
    IDC_SHUTTER_SPIN = 2125,
    IDC_COLOR_TINT = 2342,
    IDC_SIMPLE_EXPOSURE = 2369,
    IDC_PHOTOGRAPHIC_EXPOSURE = 2370,
    IDC_LUT_FILE = 2421,
    IDC_LUT_OPACITY_EDIT = 2422,
    IDC_LUT_OPACITY_SPIN = 2423,
    IDC_LUT_FOLDER = 2424,
    IDC_LUT_ENABLE = 2425,
    IDC_LUT_LOG = 2426,
    IDC_LUT_BUILTIN = 2427,
    IDC_SHARPEN_ENABLE = 2429,
    IDC_VIGNETTE_EDIT = 2443,
    IDC_VIGNETTE_SPIN = 2446,
    IDC_SHARPEN_RADIUS_EDIT = 2451,
    IDC_SHARPEN_RADIUS_SPIN = 2453,
    IDC_BLUR_RADIUS_EDIT = 2452,
    IDC_BLUR_RADIUS_SPIN = 2454,
    IDC_SATURATION_EDIT = 2471,
    IDC_SATURATION_SPIN = 2472,
    IDC_SHARPEN_AMOUNT_EDIT = 2473,
    IDC_SHARPEN_AMOUNT_SPIN = 2477,
};

enum Exposure { SIMPLE = 0, PHOTOGRAPHIC = 1 };

/// The folder on its button, shortened in the middle.
constexpr int FOLDER_CAPTION_LENGTH = 42;

const RadioItem* exposureItems() {
    static const RadioItem items[] = {
        {SIMPLE, IDC_SIMPLE_EXPOSURE,
         u"When using simple exposure mode, only the EV exposure parameter will be used to determine the image "
         u"brightness."},
        {PHOTOGRAPHIC, IDC_PHOTOGRAPHIC_EXPOSURE,
         u"When using photographic exposure mode, the image brightness will be computed from shutter speed, f-stop, "
         u"and ISO, just like in a real camera."},
    };
    return items;
}

Io::Path readLutFile(const IMaxSettings& settings, const TimeValue t) {
    return Io::Path(settings.get(Prop::LUT_PATH, t).asString());
}

using Utils::now;

/// The LUT file: a button with its folder, which chooses a file anywhere, "< Built-in", and the files of that folder.
class LutFilesWidget final : public Abstract::Widget {
public:
    LutFilesWidget(Abstract::Rollout& rollout, int folderId, int builtinId, int comboId);

    void setEnabled(const bool enabled) override {
        combo.enable(enabled);
        folderButton->setEnabled(enabled);
        builtinButton->setEnabled(enabled);
    }

    void onMessage(const UINT message, const WPARAM wParam, LPARAM) override {
        picked = message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE;
    }

    /// Only a file that the user picks is stored: the list shows its first file also for a stored file that it lacks.
    void updateSettings(IMaxSettings& settings, const TimeValue t) override {
        if (!std::exchange(picked, false) || combo.getItemCount() == 0) {
            return;
        }
        const int index = combo.getSelectedIndex();
        if (index < 0 || index >= lutFiles.size()) {
            return;
        }
        const String chosen = lutFiles[index].nativeStr();
        if (chosen != settings.get(Prop::LUT_PATH, t).asString()) {
            settings.set(Prop::LUT_PATH, chosen);
        }
    }

    void updateControl(IMaxSettings& settings, const TimeValue t) override {
        const Io::Path file = readLutFile(settings, t);
        const Io::Path folder = file.parentDirectory();
        if (folder != listedFolder || combo.getItemCount() == 0) {
            list(folder);
        }
        if (combo.getItemCount() == 0) {
            return;
        }
        combo.setSelectedIndex(0);
        for (std::int64_t i = 0; i < lutFiles.size(); ++i) {
            if (lutFiles[i] == file) {
                combo.setSelectedIndex(int(i));
                break;
            }
        }
    }

    bool hasFiles() const { return !lutFiles.isEmpty(); }

private:
    void list(const Io::Path& folder) {
        lutFiles = listLutFiles(folder);
        listedFolder = folder;
        combo.clearItems();
        const String caption = Str::ellipsize(folder.nativeStr(), FOLDER_CAPTION_LENGTH, EllipsisPosition::MIDDLE);
        static_cast<Button*>(folderButton)->getButton().SetText(caption.cStr());
        for (const Io::Path& file : lutFiles) {
            combo.addItem(file.fileName(Io::Path::SplitFlag::WITHOUT_EXTENSION));
        }
    }

    Abstract::Widget* folderButton = nullptr;
    Abstract::Widget* builtinButton = nullptr;
    Stack<Io::Path> lutFiles;
    Io::Path listedFolder;
    WinApi::ComboBoxWrapper combo;
    /// Whether the message before `updateSettings` was a choice of the user.
    bool picked = false;
};

class PostProcessingRollout final : public GeneratedRollout {
public:
    PostProcessingRollout(IMaxSettings& settings, const RolloutRow& row);

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        const bool dof = readBool(Prop::DOF_USE);
        const bool motionBlur = readBool(Prop::MB_USE_GEOMETRY) || readBool(Prop::MB_USE_CAMERA);
        const bool photographic = readInt(Prop::EXPOSURE_TYPE) == PHOTOGRAPHIC;
        return {
            {{Prop::ISO}, photographic},
            {{Prop::F_STOP}, photographic || dof},
            {{Prop::SHUTTER_SPEED}, photographic || motionBlur},
            {{Prop::EXPOSURE_EV}, !photographic},
            {{Prop::LUT_PATH, Prop::LUT_OPACITY, Prop::LUT_CONVERT_TO_LOG}, readBool(Prop::LUT_ENABLE)},
            {{Prop::SHARPENING_AMOUNT, Prop::SHARPENING_RADIUS, Prop::BLURRING_RADIUS},
             readBool(Prop::SHARPENING_BLURRING_ENABLE)},
        };
    }

    LutFilesWidget& lutWidget() const { return *lut; }
    /// For the buttons of the LUT widget, which come before it.
    Abstract::Widget& addOwnButton(const int controlId, Command command, const bool rightClick, const String& tooltip) {
        return addButton(controlId, std::move(command), rightClick, tooltip);
    }

protected:
    void createControls() override {
        GeneratedRollout::createControls();
        auto widget = std::make_unique<LutFilesWidget>(*this, IDC_LUT_FOLDER, IDC_LUT_BUILTIN, IDC_LUT_FILE);
        lut = widget.get();
        addWidget(std::move(widget), {Prop::LUT_PATH}, {IDC_LUT_FILE}, {});
    }

private:
    LutFilesWidget* lut = nullptr;
};

void chooseLutFile(Abstract::Rollout& rollout, const bool leftClick) {
    auto& own = static_cast<PostProcessingRollout&>(rollout);
    IMaxSettings& settings = rollout.getSettings();
    if (!leftClick) {
        if (!own.lutWidget().hasFiles()) {
            return;
        }
        const Utils::PopupMenuItem items[] = {
            {u"Open current LUT in folder",
             [&settings] { Utils::openFileInFolder(Io::Path(settings.get(Prop::LUT_PATH).asString())); }}};
        Utils::doPopupMenu(ArrayView<const Utils::PopupMenuItem>(items), rollout.getHwnd());
        return;
    }
    const Io::Path current = readLutFile(settings, now());
    const Io::Path chosen = Utils::filenameOpenDlg(GetCOREInterface()->GetMAXHWnd(), u"Select file",
                                                   u"LUT files (*.cube, *.3dl)|*.cube;*.3dl", current);
    if (!chosen.isEmpty()) {
        settings.set(Prop::LUT_PATH, chosen.nativeStr());
        own.lutWidget().updateControl(settings, now());
    }
}

void useBuiltinLuts(Abstract::Rollout& rollout, bool) {
    IMaxSettings& settings = rollout.getSettings();
    settings.set(Prop::LUT_PATH, MaxSettings::getDefaultLutFile().nativeStr());
    settings.set(Prop::LUT_CONVERT_TO_LOG, false);
    static_cast<PostProcessingRollout&>(rollout).lutWidget().updateControl(settings, now());
}

LutFilesWidget::LutFilesWidget(Abstract::Rollout& rollout, const int folderId, const int builtinId, const int comboId)
    : combo(GetDlgItem(rollout.getHwnd(), comboId)) {
    auto& own = static_cast<PostProcessingRollout&>(rollout);
    folderButton = &own.addOwnButton(folderId, chooseLutFile, true, {});
    builtinButton = &own.addOwnButton(builtinId, useBuiltinLuts, false, u"Open the LUTs bundled with Tamrix.");
}

std::vector<RolloutGroup> layout() {
    static const char16_t* const exposureCaptions[] = {u"Use simple exposure"};
    static const char16_t* const photographicCaptions[] = {u"Use photographic exposure"};
    const ArrayView<const RadioItem> exposures(exposureItems(), 2);
    return {
        // The two kinds of exposure exclude each other, so their buttons share a frame.
        {u"Tone mapping",
         {{Cell::radioButton(IDC_SIMPLE_EXPOSURE, exposureCaptions[0]),
           Cell::radioButton(IDC_PHOTOGRAPHIC_EXPOSURE, photographicCaptions[0])},
          {Cell::radio(Prop::EXPOSURE_TYPE, exposures, {})},
          {Cell::spinner(Prop::EXPOSURE_EV, IDC_EV_EDIT, IDC_EV_SPIN, u"Exposure (EV):",
                         u"Used only with the simple exposure mode. Positive values increase exposure, negative values "
                         u"decrease it. Can be interactively changed during/after rendering.")},
          {Cell::spinner(Prop::HIGHLIGHT_COMPRESSION, IDC_HIGHLIGHTS_EDIT, IDC_HIGHLIGHTS_SPIN, u"Highlight compress:",
                         u"Compresses highlights in the image to reduce/remove burned-out areas. Increasing the value "
                         u"removes burned-out areas, decreasing it amplifies highlights. \n\nBeware that values other "
                         u"than default result in NONLINEAR output. So when composing render elements together, this "
                         u"value must be 1.0 to get correct results.")},
          {Cell::spinner(Prop::WHITE_BALANCE, IDC_WHITE_BALANCE_EDIT, IDC_WHITE_BALANCE_SPIN, u"White balance [K]:",
                         u"Sets the white balance point using Kelvin temperature, often used in photography.")},
          {Cell::text(IDC_STATIC, u"Color tint:"),
           Cell::color(Prop::COLOR_TINT, IDC_COLOR_TINT, u"Color tint",
                       u"Sets the overall color tint of the scene. The entire image is multiplied by this color. This "
                       u"can be used both to add and remove color tint from the image.\n\nTo add tint, just select "
                       u"the color of the tint directly. To remove tint from any rendered object, pick its color using "
                       u"the 'pick inverse' eyedropper in Tamrix Improved Color Picker.")},
          {Cell::spinner(Prop::CONTRAST, IDC_CONTRAST_EDIT, IDC_CONTRAST_SPIN, u"Contrast:",
                         u"Values greater than 1 increase the image contrast, values below 1 decrease it. \n\nBeware "
                         u"that values other than default result in NONLINEAR output. So when composing render "
                         u"elements together, this value must be 1.0 to get correct results.")},
          {Cell::spinner(Prop::SATURATION, IDC_SATURATION_EDIT, IDC_SATURATION_SPIN, u"Saturation:",
                         u"Positive values increase image saturation, negative values decrease it. \n\nBeware that "
                         u"values other than default result in NONLINEAR output. So when composing render elements "
                         u"together, this value must be 0.0 to get correct results.")},
          {Cell::spinner(Prop::FILMIC_HIGHLIGHTS, IDC_FILMIC_HIGHLIGHTS_EDIT, IDC_FILMIC_HIGHLIGHTS_SPIN,
                         u"Filmic highlights:",
                         u"Applies filmic tone mapping to bright regions of the image, resulting in subtle highlight "
                         u"compression without loss of color saturation.\n\nBeware that values other than default "
                         u"result in NONLINEAR output. So when composing render elements together, this value must be "
                         u"0.0 to get correct results.")},
          {Cell::spinner(Prop::FILMIC_SHADOWS, IDC_FILMIC_SHADOWS_EDIT, IDC_FILMIC_SHADOWS_SPIN, u"Filmic shadows:",
                         u"Applies filmic tone mapping to dark regions of the image, resulting in increased "
                         u"richness/saturation of shadows. \n\nBeware that values other than default result in "
                         u"NONLINEAR output. So when composing render elements together, this value must be 0.0 to get "
                         u"correct results.")},
          {Cell::spinner(Prop::VIGNETTE_INTENSITY, IDC_VIGNETTE_EDIT, IDC_VIGNETTE_SPIN, u"Vignette intensity:",
                         u"Simulates real world camera vignette by darkening the edges of the image. Values greater "
                         u"than 0.0 increase the area affected by the vignette.")}}},
        {u"Basic photographic settings",
         {{Cell::spinner(Prop::SHUTTER_SPEED, IDC_SHUTTER_EDIT, IDC_SHUTTER_SPIN, u"Shutter speed [1/s]:",
                         u"This parameter affects the image exposure (when using photographic exposure) and length of "
                         u"the motion blur effect. The input value is reciprocal of the result, so to set shutter "
                         u"speed to 1/125 s, input 125. Longer exposure times increase exposure and motion blur "
                         u"length, and vice versa.\n\nStandard values used in photography are: 1, 1/2, 1/8, 1/15, "
                         u"1/25, 1/30, 1/50, 1/60, 1/125, 1/150, 1/250, 1/500, 1/1000.")},
          {Cell::spinner(Prop::ISO, IDC_ISO_EDIT, IDC_ISO_SPIN, u"ISO:",
                         u"This parameter affects image exposure when photographic exposure is turned on. Increasing "
                         u"this value increases exposure and vice versa.\n\nStandard values used in photography are: "
                         u"50,  100,  200,  400,  800,  1600,  3200.")},
          {Cell::spinner(Prop::F_STOP, IDC_F_STOP_EDIT, IDC_F_STOP_SPIN, u"F-stop:",
                         u"This parameter affects the depth of field effect and image exposure (when using "
                         u"photographic exposure). Decreasing this value increases the exposure and the depth of "
                         u"field effect amount, and vice versa.\n\nStandard values used in photography are: 0.7,  1,  "
                         u"1.4,  2,  2.8,  4,  5.6,  8,  11,  16,  22,  32.")}}},
        {u"LUT",
         {{Cell::checkBox(Prop::LUT_ENABLE, IDC_LUT_ENABLE, u"Enable",
                          u"Enable the Look-up table (LUT) color transform. This allows quickly changing the overall "
                          u"look of the image by applying one of many ready-made LUTs."),
           Cell::checkBox(Prop::LUT_CONVERT_TO_LOG, IDC_LUT_LOG, u"Input LUT is in Log color space",
                          u"Check if the selected LUT file is designed for Log cameras. None of the Tamrix bundled "
                          u"LUTs need this, but if your LUT gives you washed-out result, you should enable this "
                          u"checkbox.")},
          {Cell::text(IDC_STATIC, u"Folder:"),
           Cell::button(IDC_LUT_FOLDER, u"Select Folder", nullptr).boundByTheRollout(),
           Cell::button(IDC_LUT_BUILTIN, u"< Built-in", nullptr).boundByTheRollout()},
          {Cell::combo(Prop::LUT_PATH, IDC_LUT_FILE, u"Filename:", {}, u"").boundByTheRollout()},
          {Cell::spinner(Prop::LUT_OPACITY, IDC_LUT_OPACITY_EDIT, IDC_LUT_OPACITY_SPIN, u"Opacity:",
                         u"Sets the opacity of the LUT transform. Value 0.0 does not change the result at all, while "
                         u"the default value 1.0 applies the full color transform according to the selected LUT file. "
                         u"\n\nBeware that values other than zero result in NONLINEAR output. So when composing "
                         u"render elements together, this value must be 0.0 to get correct results.")}}},
        {u"Sharpening/Blurring",
         {{Cell::checkBox(Prop::SHARPENING_BLURRING_ENABLE, IDC_SHARPEN_ENABLE, u"Enable",
                          u"Enables post-processing sharpening and/or blurring of the image.\n\nNote: All "
                          u"sharpening/blurring controls can be interactively changed during/after rendering.")},
          {Cell::spinner(Prop::SHARPENING_RADIUS, IDC_SHARPEN_RADIUS_EDIT, IDC_SHARPEN_RADIUS_SPIN, u"Sharpen radius:",
                         u"Sets the pixel radius used during sharpening. Higher values lead to more extensive "
                         u"sharpening.")},
          {Cell::spinner(Prop::SHARPENING_AMOUNT, IDC_SHARPEN_AMOUNT_EDIT, IDC_SHARPEN_AMOUNT_SPIN, u"Sharpen amount:",
                         u"Applies sharpening to the image. Increasing this amount leads to a sharper image, while "
                         u"setting the amount to zero switches off this filter.")},
          {Cell::spinner(Prop::BLURRING_RADIUS, IDC_BLUR_RADIUS_EDIT, IDC_BLUR_RADIUS_SPIN, u"Blur radius:",
                         u"Sets the pixel radius used during blurring. Higher values lead to a greater blurring "
                         u"effect.")}}},
    };
}

PostProcessingRollout::PostProcessingRollout(IMaxSettings& settings, const RolloutRow& row)
    : GeneratedRollout(settings, row, layout()) {}

} // namespace

Abstract::Rollout* makePostProcessingRollout(const RolloutContext& context, const RolloutRow& row) {
    return new PostProcessingRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
