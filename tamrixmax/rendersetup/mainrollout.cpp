#include "tamrixlib/image/imageformats.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/dialogs/mtloverridedialog.h"
#include "tamrixmax/maxapi/tamrixfp.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/renderelements/lightmixsetup.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tamrixmaxshared/contract/materiallibrary.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/hoststate.h"
#include "tamrixmaxshared/ui/includeexclude.h"

#include <engine/fbwindow.h>
#include <engine/lightmixsetup.h>
#include <engine/propertyids.h>
#include <engine/solvers.h>
#include <host/custcontrols.h>
#include <host/interface.h>
#include <host/publishing.h>
#include <windows/display.h>
#include <windows/window.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;
using Combo = Abstract::Rollout::ComboItem;

enum Control {
    IDC_LIGHTMIX = 2225,
    IDC_RESET = 2224,
    IDC_SHOW_VFB = 2227,
    IDC_START_INTERACTIVE = 2347,
    IDC_MATERIAL_LIBRARY = 2534,
    IDC_PASS_LIMIT_EDIT = 2112,
    IDC_PASS_LIMIT_SPIN = 2114,
    IDC_HOURS_EDIT = 2116,
    IDC_HOURS_SPIN = 2118,
    IDC_MINUTES_EDIT = 2120,
    IDC_MINUTES_SPIN = 2121,
    IDC_SECONDS_EDIT = 2122,
    IDC_SECONDS_SPIN = 2123,
    IDC_NOISE_LIMIT_EDIT = 2484,
    IDC_NOISE_LIMIT_SPIN = 2518,
    IDC_RESUME_FILE = 2105,
    IDC_SAVE_TXR = 2073,
    IDC_RESUME_LAST = 2104,
    IDC_ONLY_ELEMENTS = 2490,
    IDC_HIDDEN_LIGHTS = 2170,
    IDC_MTL_OVERRIDE = 2136,
    IDC_MTL_OVERRIDE_MTL = 2140,
    IDC_PRESERVE = 13746,
    IDC_MTL_OVERRIDE_LIST = 2141,
    IDC_MTL_OVERRIDE_PICK = 2139,
    IDC_DENOISE_MODE = 2489,
    IDC_DENOISE_AMOUNT_EDIT = 2495,
    IDC_DENOISE_AMOUNT_SPIN = 2496,
    IDC_DENOISE_RADIUS_EDIT = 2482,
    IDC_DENOISE_RADIUS_SPIN = 2483,
    IDC_SELECTED_MODE = 2398,
    IDC_SELECTED_LIST_LABEL = 2399,
    IDC_SELECTED_ID_LABEL = 2400,
    IDC_SELECTED_ID_EDIT = 2485,
    IDC_SELECTED_ID_SPIN = 2486,
    IDC_SELECTED_LIST = 2487,
    IDC_SELECTED_PICK = 2511,
};

enum RenderSelected { SELECTED_DISABLED = 0, SELECTED_VIEWPORT = 1, SELECTED_OBJECT_ID = 2, SELECTED_LIST = 3 };
enum Denoise {
    DENOISE_NONE = 0,
    DENOISE_FIREFLIES = 1,
    DENOISE_HIGH_QUALITY = 2,
    DENOISE_GATHER = 3,
    DENOISE_FAST = 4
};

constexpr int MATERIAL_SLOT = 0;

constexpr Combo SELECTED_MODES[] = {{SELECTED_DISABLED, u"Disabled"},
                                    {SELECTED_LIST, u"Include/exclude list"},
                                    {SELECTED_VIEWPORT, u"Viewport selection"},
                                    {SELECTED_OBJECT_ID, u"Object GBuffer ID"}};
constexpr Combo DENOISE_MODES[] = {{DENOISE_NONE, u"None"},
                                   {DENOISE_FIREFLIES, u"Only firefly removal"},
                                   {DENOISE_FAST, u"Fast preview (NVIDIA)"},
                                   {DENOISE_HIGH_QUALITY, u"High quality"},
                                   {DENOISE_GATHER, u"Gather data for later"}};

constexpr int OBJECT_ID_CONTROLS[] = {IDC_SELECTED_ID_EDIT, IDC_SELECTED_ID_SPIN, IDC_SELECTED_ID_LABEL};
constexpr int LIST_CONTROLS[] = {IDC_SELECTED_LIST, IDC_SELECTED_PICK, IDC_SELECTED_LIST_LABEL};
/// Those that must wait for a running render to end.
constexpr int IDLE_COMMANDS[] = {IDC_RESUME_FILE, IDC_RESUME_LAST, IDC_START_INTERACTIVE, IDC_LIGHTMIX};

using Utils::mainWindow;

bool isRendering() {
    return MaxEnvironment::get().isRenderRunning();
}

void showError(const String& text) {
    Wx::showMessageDialog(mainWindow(), u"Tamrix Error", text, Wx::MessageDialogIcon::Error,
                          Wx::MessageDialogButton::OK);
}

void showVfb(Abstract::Rollout&) {
    getTamrixFp().showVfb(true);
}

void startInteractive(Abstract::Rollout&) {
    getTamrixFp().startInteractive();
}

void setupLightMix(Abstract::Rollout& rollout) {
    if (!isRendering()) {
        launchLightMixSetupDialog(makeShared<MaxLightMixSetup>(), rollout.getHwnd());
    }
}

void openMaterialLibrary(Abstract::Rollout&) {
    FPInterface* const library = findMaterialLibrary();
    if (!library) {
        showError(u"Material Library is not installed.");
        return;
    }
    // The library tells the user itself when it cannot show its browser.
    FPParams show{FPValue(TYPE_BOOL, true)};
    FPValue result;
    library->Invoke(MaterialLibraryFn::SHOW_BROWSER_IF_POSSIBLE, result, &show);
}

void resetSettings(Abstract::Rollout& rollout) {
    if (Wx::showOkCancelDialog(mainWindow(), u"Tamrix confirmation", u"Really reset all Tamrix render settings?",
                               Wx::MessageDialogIcon::Question)) {
        static_cast<MaxSettings&>(rollout.getSettings()).resetToDefaults();
    }
}

void resumeFromFile(Abstract::Rollout&) {
    if (isRendering()) {
        return;
    }
    const Io::Path file = Utils::filenameOpenDlg(mainWindow(), u"Select file", getTamrixExrFileDialogFilter(), {});
    if (!file.isEmpty()) {
        getTamrixFp().loadAndResume(file.nativeStr());
    }
}

void saveTxr(Abstract::Rollout&) {
    const Io::Path file = Utils::filenameSaveDlg(mainWindow(), u"Save as", getTamrixExrFileDialogFilter(),
                                                 FileSelect::OVERWRITE_PROMPT, {});
    if (file.isEmpty()) {
        return;
    }
    // The script function reports nothing itself, so a failure would otherwise pass for a saved file.
    if (getTamrixFp().dumpVfb(file.nativeStr()) != 0) {
        showError(u"The render could not be saved to the file \"" + file.nativeStr() + u"\".");
    }
}

void resumeLastRender(Abstract::Rollout&) {
    if (!isRendering()) {
        getTamrixFp().resumeRender();
    }
}

void editOverrideList(Abstract::Rollout& rollout) {
    Utils::editIncludeExcludeList(rollout.getSettings().getPblock(), RendererParam::MTL_OVERRIDE_EXCLUDE,
                                  Prop::MTL_OVERRIDE_INCLUDE_MODE);
}

void editSelectedList(Abstract::Rollout& rollout) {
    Utils::editIncludeExcludeList(rollout.getSettings().getPblock(), RendererParam::RENDER_SELECTED_LIST,
                                  Prop::RENDER_SELECTED_INCLUDE_MODE);
}

void showOverrideDialog(Abstract::Rollout& rollout);

Cell button(const int id, const char16_t* caption, void (*command)(Abstract::Rollout&), const char16_t* tooltip) {
    return Cell::button(id, caption, command).withTooltip(tooltip);
}

std::vector<RolloutGroup> layout() {
    return {
        {u"",
         {{button(IDC_SHOW_VFB, u"Show VFB", showVfb, u"Displays the last rendered framebuffer."),
           button(IDC_START_INTERACTIVE, u"Start interactive", startInteractive,
                  u"Starts an interactive rendering session in the Tamrix VFB. To use a docked VFB, change one of the "
                  u"3ds Max viewports to \"Extended->Tamrix Interactive\".")},
          {button(IDC_LIGHTMIX, u"Setup LightMix", setupLightMix,
                  u"Automatically creates separate LightSelect render elements for all scene light groups. This sets "
                  u"up the LightMix with just a single click, although you might want to remove groups you do not "
                  u"want to edit afterwards, to improve performance and memory usage."),
           button(IDC_MATERIAL_LIBRARY, u"Open Material Library", openMaterialLibrary,
                  u"Opens Material Library browser window, if it is supported and installed.")},
          {button(IDC_RESET, u"Reset settings", resetSettings,
                  u"Resets all Tamrix render settings to their default values.")}}},
        {u"Progressive rendering limits",
         {{Cell::spinner(Prop::PASS_LIMIT, IDC_PASS_LIMIT_EDIT, IDC_PASS_LIMIT_SPIN, u"Pass limit:",
                         u"Number of passes after which the rendering will stop. Use this option to render until a "
                         u"wanted amount of brute force work is performed.\n\nSet to 0 to disable the limit and "
                         u"render until either time or noise limit is reached, or the render is manually stopped.\n\n"
                         u"Note: Each pass performs one antialiasing sample per pixel and a variable number of "
                         u"secondary samples set by the GI vs. AA balance parameter.")},
          {Cell::timeSpinner(Prop::TIME_LIMIT, IDC_HOURS_EDIT, IDC_HOURS_SPIN, IDC_MINUTES_EDIT, IDC_MINUTES_SPIN,
                             IDC_SECONDS_EDIT, IDC_SECONDS_SPIN, u"Time limit:",
                             u"The time after which the rendering will stop (hours, minutes, seconds). Use this option "
                             u"to render for an exactly specified amount of time (with no guarantees of image "
                             u"quality).\n\nSet to 0:0:0 to disable the limit and render until either passes or "
                             u"noise limit is reached, or the render is manually stopped.")},
          {Cell::spinner(Prop::NOISE_LIMIT, IDC_NOISE_LIMIT_EDIT, IDC_NOISE_LIMIT_SPIN, u"Noise level limit:",
                         u"Sets the target error (noise level) at which rendering stops. Use this option to render "
                         u"until a wanted image quality is reached (with no guarantee of processing time needed).\n\n"
                         u"Set to 0 to disable the limit and render until either time or pass limit is reached, or "
                         u"the render is manually stopped.\n\nNote: Only available when adaptivity is used (it is on "
                         u"by default).")}}},
        {u"Save/Resume rendering",
         {{button(IDC_RESUME_FILE, u"Resume from file...", resumeFromFile,
                  u"Resumes rendering from a file previously saved with the \"Save TXR\" function."),
           button(IDC_SAVE_TXR, u"Save TXR...", saveTxr,
                  u"Saves the current render output to the hard drive with additional data, so that the rendering can "
                  u"be resumed later or opened with the Tamrix Image Editor. Can be used any time after starting "
                  u"rendering at least once in the current 3ds Max session.")},
          {button(IDC_RESUME_LAST, u"Resume last render", resumeLastRender,
                  u"Resumes the last rendering in this session.")}}},
        {u"Render overrides",
         {{Cell::checkBox(Prop::ONLY_ELEMENTS, IDC_ONLY_ELEMENTS, u"Render only masks (disable shading)",
                          u"When checked, only render elements which are not dependent on the beauty pass (such as "
                          u"masks and normals) will be rendered. This makes the rendering process almost instant.")},
          {Cell::checkBox(Prop::RENDER_HIDDEN_LIGHTS, IDC_HIDDEN_LIGHTS, u"Render hidden lights",
                          u"When checked, even hidden lights in the scene will be rendered.")},
          {Cell::checkBox(Prop::MTL_OVERRIDE_ENABLED, IDC_MTL_OVERRIDE, u"Mtl. override:",
                          u"When checked, all scene materials will be overriden with a single specified material."),
           Cell::map(RendererParam::MTL_OVERRIDE, IDC_MTL_OVERRIDE_MTL, MATERIAL_SLOT, u"")},
          {button(IDC_PRESERVE, u"Preserve", showOverrideDialog,
                  u"Chooses the kinds of scene materials that the material override leaves as they are."),
           button(IDC_MTL_OVERRIDE_LIST, u"Exclude/Include...", editOverrideList,
                  u"Exclude/Include list of scene objects for the material override function."),
           Cell::pick(RendererParam::MTL_OVERRIDE_EXCLUDE, IDC_MTL_OVERRIDE_PICK,
                      u"Adds the currently selected objects to the Exclude/Include list.")}}},
        {u"Denoising",
         {{Cell::combo(Prop::DENOISE_MODE, IDC_DENOISE_MODE, u"Denoise Mode:", DENOISE_MODES,
                       u"Post-render image denoising. If enabled, the beauty element will be replaced after rendering "
                       u"with its denoised version. You can then use the 'Denoise Blend' option to interactively "
                       u"control strength of the effect. There are 3 denoising options available:\n\n"
                       u"- Firefly removal only: a fast filter that just removes very bright pixels from the image "
                       u"(created by any source - noise, caustics, sun reflections, etc.)\n"
                       u"- Fast preview (NVIDIA): very fast denoiser which also denoises the image during rendering, "
                       u"not just at the end. Not suitable for denoising animations. Available only on NVIDIA GPUs "
                       u"when the optional 'NVIDIA AI Denoiser' Tamrix component has been installed.\n"
                       u"- High quality: a more memory and CPU intensive filter that removes all random noise from "
                       u"the image, creating a noise-free image considerably faster than waiting for the rendering to "
                       u"converge.\n\nThere is also an option to just gather data for later processing via the "
                       u"Tamrix Image Editor. For this to work, the image must be saved as a Tamrix EXR (.txr).")},
          {Cell::spinner(Prop::DENOISE_AMOUNT, IDC_DENOISE_AMOUNT_EDIT, IDC_DENOISE_AMOUNT_SPIN, u"Denoise Amount:",
                         u"Mixing coefficient between the original (noisy) and processed (non-noisy) image. It allows "
                         u"fine-tuning the effect strength to find the sweetspot between preserving the finest "
                         u"details and removing excessive noise.\n\nThis parameter can be changed interactively "
                         u"after render.")},
          {Cell::spinner(Prop::DENOISE_RADIUS, IDC_DENOISE_RADIUS_EDIT, IDC_DENOISE_RADIUS_SPIN, u"Denoise Radius:",
                         u"Controls the blurring radius of the 'Full denoising' filter. Increasing the value can "
                         u"prevent splotches when denoising extremely noisy images, and lowering it can prevent loss "
                         u"of details, but the default value usually works best.\n\nNote: This parameter must be set "
                         u"before rendering - it cannot be changed interactively after rendering like the Denoise "
                         u"amount.")}}},
        {u"Render selected",
         {{Cell::combo(Prop::RENDER_SELECTED_MODE, IDC_SELECTED_MODE, u"Mode:", SELECTED_MODES,
                       u"An extension to 3ds Max 'Area to render: Selected' feature. Render a cutout region of only "
                       u"some scene objects while keeping indirect shading contribution of the others.\n\nWhen 'Clear "
                       u"VFB between renders' is ON, this feature will render a cutout of the selection against a "
                       u"black background with alpha channel - useful for quick fixes. When 'Clear VFB between "
                       u"renders' is OFF, this feature will render a cutout on top of the previous render - useful "
                       u"for rapid re-rendering individual objects when tweaking their materials.\n\nThe mode "
                       u"selector sets how the selection is defined - it can be the current selection in viewport, "
                       u"an include/exclude list, or a specific object GBuffer ID.")},
          // The list and the object id take turns in one place.
          {Cell::text(IDC_SELECTED_LIST_LABEL, u"List:"),
           button(IDC_SELECTED_LIST, u"Exclude/Include...", editSelectedList,
                  u"Exclude/Include list of scene objects for the Render Selected function."),
           Cell::pick(RendererParam::RENDER_SELECTED_LIST, IDC_SELECTED_PICK,
                      u"Adds the currently selected objects to the Render Selected list."),
           Cell::spinner(Prop::RENDER_SELECTED_OBJECT_ID, IDC_SELECTED_ID_EDIT, IDC_SELECTED_ID_SPIN, u"Object ID:",
                         u"")
               .withLabel(IDC_SELECTED_ID_LABEL)
               .overlaying()}}},
    };
}

void showIfNeeded(const HWND control, const bool wanted) {
    if ((IsWindowVisible(control) != FALSE) != wanted) {
        ShowWindow(control, wanted ? SW_SHOW : SW_HIDE);
    }
}

/// "General Settings": when a render stops, denoising, the scene overrides, and the commands of a render.
class MainRollout final : public GeneratedRollout {
public:
    MainRollout(TamrixMax& renderer, const RolloutRow& row)
        : GeneratedRollout(renderer.getSettings(), row, layout()), renderer(&renderer) {}

    ~MainRollout() override { overrideDialog.reset(); }

    MaterialOverrideDialog& getOverrideDialog() const { return *overrideDialog; }

    void updateEnableStates() override {
        GeneratedRollout::updateEnableStates();
        overrideDialog->updateFromSettings();

        IParamBlock2* const block = getSettings().getPblock();
        setCaption(IDC_MTL_OVERRIDE_LIST,
                   Utils::getIncludeExcludeCaption(block, RendererParam::MTL_OVERRIDE_EXCLUDE,
                                                   Prop::MTL_OVERRIDE_INCLUDE_MODE, u"object", u"objects"));
        setCaption(IDC_SELECTED_LIST,
                   Utils::getIncludeExcludeCaption(block, RendererParam::RENDER_SELECTED_LIST,
                                                   Prop::RENDER_SELECTED_INCLUDE_MODE, u"object", u"objects"));
        onPaint();
    }

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        const bool overriding = readBool(Prop::MTL_OVERRIDE_ENABLED);
        const bool progressive = RenderEngine(readInt(Prop::RENDER_ENGINE)) == RenderEngine::PROGRESSIVE;
        const bool denoising = progressive && getSettings().get(Prop::FULL_SHADING).asBool();
        const int denoise = readInt(Prop::DENOISE_MODE);
        return {
            {{RendererParam::MTL_OVERRIDE, Utils::dialogItem(IDC_PRESERVE), Utils::dialogItem(IDC_MTL_OVERRIDE_LIST),
              Utils::dialogItem(IDC_MTL_OVERRIDE_PICK)},
             overriding},
            {{Prop::NOISE_LIMIT}, denoising && readBool(Prop::ADAPTIVITY_ENABLE)},
            {{Prop::DENOISE_MODE}, denoising},
            {{Prop::DENOISE_RADIUS}, denoising && denoise == DENOISE_HIGH_QUALITY},
            {{Prop::DENOISE_AMOUNT}, denoising && denoise != DENOISE_NONE && denoise != DENOISE_GATHER},
        };
    }

    void onPaint() override {
        const bool rendering = isRendering();
        for (const int id : IDLE_COMMANDS) {
            enableControl(id, !rendering);
        }
        enableControl(IDC_SHOW_VFB, canShowVfb(rendering));

        const int mode = getSettings().get(Prop::RENDER_SELECTED_MODE).asInt();
        for (const int id : OBJECT_ID_CONTROLS) {
            showIfNeeded(GetDlgItem(getHwnd(), id), mode == SELECTED_OBJECT_ID);
        }
        for (const int id : LIST_CONTROLS) {
            showIfNeeded(GetDlgItem(getHwnd(), id), mode == SELECTED_LIST);
        }
        if (mode != SELECTED_LIST) {
            // Ends a pick that the hidden button may still have going.
            enableControl(IDC_SELECTED_PICK, false);
            enableControl(IDC_SELECTED_PICK, true);
        }
    }

protected:
    void createControls() override {
        overrideDialog = std::make_unique<MaterialOverrideDialog>(getHwnd(), getSettings());
        overrideDialog->onChange = [this] { setCaption(IDC_PRESERVE, overrideDialog->getSummaryText()); };
        GeneratedRollout::createControls();
    }

private:
    bool canShowVfb(const bool rendering) const {
        if (rendering && renderer->getFbWindow().getType() == VfbType::DOCKED) {
            return false;
        }
        switch (VfbType(getSettings().get(Prop::VFB_TYPE).asInt())) {
        case VfbType::NONE:
            return false;
        case VfbType::NATIVE:
            return GetCOREInterface()->GetLastRenderedImage() != nullptr;
        case VfbType::WX:
            return true;
        case VfbType::DOCKED:
            // The docked window shows in its viewport; there is nothing else to show.
            return false;
        }
        return false;
    }

    void setCaption(const int controlId, const String& caption) const {
        ICustButton* const button = GetICustButton(GetDlgItem(getHwnd(), controlId));
        button->SetText(caption.cStr());
        ReleaseICustButton(button);
    }

    TamrixMax* renderer;
    std::unique_ptr<MaterialOverrideDialog> overrideDialog;
};

void showOverrideDialog(Abstract::Rollout& rollout) {
    static_cast<MainRollout&>(rollout).getOverrideDialog().show();
}

} // namespace

Abstract::Rollout* makeMainRollout(const RolloutContext& context, const RolloutRow& row) {
    return new MainRollout(context.renderer, row);
}

} // namespace Tamrix
