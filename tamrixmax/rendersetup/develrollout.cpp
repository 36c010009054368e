#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/platform/systeminfo.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixlib/ui/shell.h"
#include "tamrixlib/utility/debugprint.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmax/maxapi/tamrixfp.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rendparamdlg.h"
#include "tamrixmax/rendersetup/rollouttable.h"
#include "tamrixmax/rendersetup/tabmanager.h"
#include "tamrixmaxshared/hoststate.h"

#include <engine/conf.h>
#include <engine/propertyids.h>
#include <engine/solvers.h>
#include <host/custcontrols.h>
#include <host/interface.h>
#include <windows/display.h>
#include <windows/window.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;
using Combo = Abstract::Rollout::ComboItem;

enum Control {
    IDC_ACCELERATION_STRUCTURE = 2006,
    IDC_ALPHA_ALWAYS_SOLID = 2014,
    IDC_EXIT_COLOR = 2034,
    IDC_LIGHTS_SOLVER = 2048,
    IDC_DEBUG_REPORT = 2055,
    IDC_SAVE_UI_SCREENSHOT = 2058,
    IDC_ENVIRO_DISTANCE_EDIT = 2087,
    IDC_ENVIRO_DISTANCE_SPIN = 2088,
    IDC_TEXMAP_FILTERING = 2090,
    IDC_MAX_NORMAL_DIFF_EDIT = 2110,
    IDC_MAX_NORMAL_DIFF_SPIN = 2111,
    IDC_BUMP_SHARPNESS_EDIT = 2113,
    IDC_BUMP_SHARPNESS_SPIN = 2115,
    IDC_SHADOW_SHIFT_EDIT = 2117,
    IDC_SHADOW_SHIFT_SPIN = 2119,
    IDC_SAMPLING_MODE = 2142,
    IDC_PORTAL_FRACTION_EDIT = 2152,
    IDC_PORTAL_FRACTION_SPIN = 2153,
    IDC_RANDOM_SAMPLER = 2165,
    IDC_RENDER_ENGINE = 2173,
    IDC_STRING_OPTIONS = 2336,
    IDC_EMBREE_LOW_MEMORY = 2350,
    IDC_EMBREE_QUALITY = 2351,
    IDC_EMBREE_PRECISE = 2352,
    IDC_MULTITHREADED_PARSING = 2356,
    IDC_HALF_FLOAT = 2430,
    IDC_LEGACY_COLOR_BALANCE = 2437,
    IDC_SHOW_FPS = 2438,
    IDC_HAIR_PLANES = 2439,
    IDC_MEASURE_FPS = 2440,
    IDC_EXPORT_RENDER = 2478,
    IDC_SAVE_DEFAULTS = 2479,
    IDC_OPEN_CONFIG_DIR = 2480,
    IDC_ENVIRO_SAMPLER = 2488,
    IDC_ADAPTIVITY = 2493,
    IDC_ADAPTIVITY_INTERVAL_EDIT = 2497,
    IDC_ADAPTIVITY_INTERVAL_SPIN = 2498,
    IDC_TEXTURE_BLUR_EDIT = 2520,
    IDC_TEXTURE_BLUR_SPIN = 2521,
    IDC_IR_SUBSAMPLING_EDIT = 2522,
    IDC_IR_SUBSAMPLING_SPIN = 2523,
    IDC_CURVE_SUBDIVS_EDIT = 2524,
    IDC_CURVE_SUBDIVS_SPIN = 2525,
    IDC_AUTO_BUMP = 13747,
};

constexpr int EMBREE = 2;
constexpr int FULL_DENOISING = 2;
constexpr int STRING_OPTIONS_LINES = 5;

constexpr int ERROR_TEST_CODE = 333333;
constexpr int WARNING_TEST_CODE = 666666;

constexpr Combo ACCELERATION_STRUCTURES[] = {{0, u"None (slooow)"}, {1, u"BVH full SAH"}, {2, u"Intel(r) Embree"}};
constexpr Combo TEXMAP_FILTERINGS[] = {{0, u"None"}, {1, u"All but opacity"}, {2, u"All"}};
constexpr Combo RANDOM_SAMPLERS[] = {{2, u"Per-pixel Xorshift128"}, {1, u"Per-pixel TEA"},
                                     {3, u"Per-pixel Xorshift*"},   {4, u"Stratified"},
                                     {5, u"New Improved"},          {6, u"Psycho"}};
constexpr Combo RENDER_ENGINES[] = {
    {int(RenderEngine::PROGRESSIVE), u"Progressive"},       {int(RenderEngine::VCM), u"Bidir/VCM"},
    {int(RenderEngine::LIGHT_TRACER), u"Light Tracer"},     {int(RenderEngine::PPM), u"PPM"},
    {int(RenderEngine::SIMPLE_PT), u"Simple Path Tracing"}, {int(RenderEngine::VPL), u"VPL"}};
/// Users see only the first ones, developers all.
constexpr Combo LIGHT_SOLVERS[] = {
    {1, u"Select automatically"}, {6, u"Better Object-based"}, {5, u"Scalable"}, {4, u"Adaptive"}, {0, u"Combined"},
    {2, u"Object-based"},         {3, u"Photons-based"}};
constexpr int LIGHT_SOLVERS_SHOWN = 4;
constexpr Combo SAMPLING_MODES[] = {{int(LightSampling::LIGHTS_ONLY), u"Lights only"},
                                    {int(LightSampling::BSDF_ONLY), u"BSDF only"},
                                    {int(LightSampling::BOTH), u"MIS - both (best)"}};
constexpr Combo ENVIRO_SAMPLERS[] = {
    {0, u"Fast"}, {1, u"Precise"}, {2, u"FastCompensated"}, {3, u"NormalDep Compensated"}, {4, u"NormalDep non-comp"}};

/// Kept in scenes only for old ones, or computed and aliases: never a default of their own.
constexpr PropertyId NOT_SAVED_AS_DEFAULTS[] = {Prop::DR_SLAVE_ADDRESSES,
                                                Prop::DR_SLAVE_RESOLVED_NAMES,
                                                Prop::INTERACTIVE,
                                                Prop::IS_RESUMED,
                                                Prop::IS_BAKING,
                                                Prop::GI_CACHE_AFTER_RENDER,
                                                Prop::FULL_SHADING,
                                                Prop::LEGACY_GAMMA,
                                                Prop::PHOTOGRAPHIC_EXPOSURE,
                                                Prop::LEGACY_VFB_UPDATE_INTERVAL};

constexpr const char16_t* SCENE_FILTER = u"Tamrix scene (*.scn)|*.scn";

using Utils::mainWindow;

void reportTestMessages(Abstract::Rollout&) {
    reportError(ERROR_TEST_CODE, u"Dummy error message triggered by pressing the button in the development section.");
    reportWarning(WARNING_TEST_CODE,
                  u"Dummy warning message triggered by pressing the button in the development section.");
}

void saveUiScreenshots(Abstract::Rollout& rollout) {
    const Io::Path folder = Utils::dirSelectDlg(rollout.getHwnd(), u"Select a folder where to save screenshots", {});
    if (folder.isEmpty()) {
        return;
    }
    const TamrixMax* const renderer = TamrixMax::getActive();
    if (const TamrixRendParamDlg* const dialog = renderer ? renderer->getParamDialog() : nullptr) {
        dialog->getTabManager()->exportSettingsDocs(folder);
    }
}

void saveDefaults(Abstract::Rollout& rollout) {
    if (!Wx::showOkCancelDialog(mainWindow(), u"Confirmation",
                                u"Really save current Tamrix render settings as defaults?",
                                Wx::MessageDialogIcon::Question)) {
        return;
    }
    try {
        Conf::save(rollout.getSettings(), MaxEnvironment::getDefaultConfPath(), [](const PropertyId id) {
            return std::ranges::find(NOT_SAVED_AS_DEFAULTS, id) == std::end(NOT_SAVED_AS_DEFAULTS);
        });
    } catch (const Exception& exception) {
        Wx::showMessageDialog(mainWindow(), u"Error", u"There was a problem: " + String::fromUtf8(exception.what()),
                              Wx::MessageDialogIcon::Error, Wx::MessageDialogButton::OK);
    }
}

void openConfigFolder(Abstract::Rollout&) {
    Utils::openFolderUi(getDataFolder());
}

void exportAndRender(Abstract::Rollout&) {
    if (MaxEnvironment::get().isRenderRunning()) {
        return;
    }
    const Io::Path file = Utils::filenameSaveDlg(mainWindow(), u"Save as", SCENE_FILTER, FileSelect::OVERWRITE_PROMPT,
                                                 getDataFolder() / u"export.scn");
    if (file.isEmpty()) {
        return;
    }
    const auto fail = [](const String& text) {
        Wx::showMessageDialog(mainWindow(), u"Tamrix Error", text, Wx::MessageDialogIcon::Error,
                              Wx::MessageDialogButton::OK);
    };
    switch (getTamrixFp().exportScene(file.nativeStr(), true)) {
    case 1:
        fail(u"Error: Export path does not exist or is not writable.");
        break;
    case 2:
        fail(u"Error: Tamrix standalone executable not found.");
        break;
    default:
        break;
    }
}

RolloutCell command(const int controlId, const char16_t* caption, void (*run)(Abstract::Rollout&),
                    const char16_t* tooltip) {
    RolloutCell cell = Cell::button(controlId, caption, run);
    cell.tooltip = tooltip;
    return cell;
}

std::vector<RolloutGroup> layout() {
    // A scene from a developer may hold a solver that users are not offered; it then shows as well.
    const int offeredLightSolvers = Utils::isDevelopmentEnviro() ? int(std::size(LIGHT_SOLVERS)) : LIGHT_SOLVERS_SHOWN;
    return {
        {u"Basic configuration",
         {{command(IDC_DEBUG_REPORT, u"[DEBUG] Do Assert/Error", reportTestMessages,
                   u"This button just tests the functionality of error messages in the debug (assert) builds, you "
                   u"can ignore it in stable builds."),
           command(IDC_SAVE_UI_SCREENSHOT, u"Save UI screenshot", saveUiScreenshots,
                   u"Saves screenshots of the entire Tamrix UI to the selected folder. This can be useful for example "
                   u"when doing tutorials.")},
          {command(IDC_SAVE_DEFAULTS, u"Save defaults...", saveDefaults,
                   u"Sets the current scene settings as the default."),
           command(IDC_OPEN_CONFIG_DIR, u"Open config dir", openConfigFolder,
                   u"Opens the config/working directory of Tamrix.")},
          {command(IDC_EXPORT_RENDER, u"Export+Render", exportAndRender,
                   u"Exports scene data for rendering in the Tamrix Standalone application + renders it (assuming "
                   u"the Tamrix executable is present in the exported-to folder).")},
          {Cell::combo(Prop::RENDER_ENGINE, IDC_RENDER_ENGINE, u"Render engine:", RENDER_ENGINES,
                       u"Which render engine will be used. Currently, only the Progressive engine is considered "
                       u"production ready, supports all of the features, and performs optimally.\n\nThe other render "
                       u"engines are just for testing and debugging.")},
          {Cell::combo(Prop::TEXMAP_FILTERING, IDC_TEXMAP_FILTERING, u"Texmap filtering:", TEXMAP_FILTERINGS, u"")},
          {Cell::combo(Prop::RANDOM_SAMPLER, IDC_RANDOM_SAMPLER, u"Random sampler:", RANDOM_SAMPLERS, u"")},
          {Cell::color(Prop::EXIT_COLOR, IDC_EXIT_COLOR, u"Exit Color",
                       u"Color returned by rays that exceed maximum depth.")},
          {Cell::checkBox(Prop::ALPHA_ALWAYS_SOLID, IDC_ALPHA_ALWAYS_SOLID, u"All objects have solid alpha",
                          u"When enabled, this option forces the alpha channel of all materials to be completely "
                          u"solid (white), regardless of the material properties. When disabled, some material "
                          u"features, such as refraction, will show as gray in the Alpha channel.")},
          {Cell::checkBox(Prop::MULTITHREADED_PARSING, IDC_MULTITHREADED_PARSING, u"Multithreaded parsing",
                          u"When enabled, the parsing of the 3ds Max scene will be done using multiple threads. This "
                          u"speeds up the parsing process.")},
          {Cell::checkBox(Prop::LEGACY_COLOR_BALANCE, IDC_LEGACY_COLOR_BALANCE, u"Use legacy 1.5 Color balance",
                          u"Reverts Tamrix tone mapping to the original 1.5 version, where white balance was applied "
                          u"at the end of the chain, resulting in blueish tint when combined with highlight "
                          u"compression.\n\nIt exists only so that old scenes keep their look.")}}},
        {u"Adaptivity and denoising",
         {{Cell::checkBox(Prop::ADAPTIVITY_ENABLE, IDC_ADAPTIVITY, u"Enable adaptivity",
                          u"Can be used to enable or disable adaptivity. In real production settings, there is never "
                          u"a reason to disable adaptivity. Note that to use the 'Noise level limit', adaptivity must "
                          u"be turned on.")},
          {Cell::spinner(Prop::ADAPTIVITY_INTERVAL, IDC_ADAPTIVITY_INTERVAL_EDIT, IDC_ADAPTIVITY_INTERVAL_SPIN,
                         u"Adaptivity recalc. (passes):", u"")},
          {Cell::spinner(Prop::DENOISE_TEXTURE_BLUR, IDC_TEXTURE_BLUR_EDIT, IDC_TEXTURE_BLUR_SPIN,
                         u"Denoising textures blur:", u"")}}},
        {u"Interactive Rendering",
         {{Cell::spinner(Prop::INTERACTIVE_SUBSAMPLING, IDC_IR_SUBSAMPLING_EDIT, IDC_IR_SUBSAMPLING_SPIN,
                         u"IR Subsampling:", u"")},
          {Cell::checkBox(Prop::INTERACTIVE_SHOW_FPS, IDC_SHOW_FPS, u"FPS Counter", u""),
           Cell::checkBox(Prop::INTERACTIVE_MEASURE_FPS, IDC_MEASURE_FPS, u"Benchmarking", u"")}}},
        {u"Hair rendering",
         {{Cell::checkBox(Prop::HAIR_PLANES, IDC_HAIR_PLANES, u"Render as planes",
                          u"When enabled, hairs are rendered as planes facing camera with finite subdivision steps.\n\n"
                          u"Unchecking this gives better close-ups of hair, at a slower speed.")},
          {Cell::spinner(Prop::HAIR_SUBDIVISIONS, IDC_CURVE_SUBDIVS_EDIT, IDC_CURVE_SUBDIVS_SPIN, u"Curve subdivs:",
                         u"")}}},
        {u"Lights",
         {{Cell::combo(Prop::LIGHTS_SOLVER, IDC_LIGHTS_SOLVER, u"Solver:", LIGHT_SOLVERS, u"", offeredLightSolvers)},
          {Cell::combo(Prop::LIGHTS_SAMPLING_MODE, IDC_SAMPLING_MODE, u"Sampling mode:", SAMPLING_MODES, u"")},
          {Cell::combo(Prop::LIGHTS_ENVIRO_SAMPLER, IDC_ENVIRO_SAMPLER, u"Enviro sampler:", ENVIRO_SAMPLERS, u"")},
          {Cell::spinner(Prop::LIGHTS_PORTAL_FRACTION, IDC_PORTAL_FRACTION_EDIT, IDC_PORTAL_FRACTION_SPIN,
                         u"Portal frac.:", u"")}}},
        {u"Ray tracing core",
         {{Cell::combo(Prop::ACCELERATION_STRUCTURE, IDC_ACCELERATION_STRUCTURE, u"Acc. structure:",
                       ACCELERATION_STRUCTURES, u"")},
          {Cell::spinner(Prop::MAX_NORMAL_DIFFERENCE, IDC_MAX_NORMAL_DIFF_EDIT, IDC_MAX_NORMAL_DIFF_SPIN,
                         u"Max normal diff:", u"")},
          {Cell::worldSpinner(Prop::ENVIRO_DISTANCE, IDC_ENVIRO_DISTANCE_EDIT, IDC_ENVIRO_DISTANCE_SPIN,
                              u"Enviro distance:",
                              u"This parameter sets a finite environment 'depth' for Tamrix volumetric effects.\n\n"
                              u"Volumetric effects of rays that leave the scene are computed only up to this "
                              u"distance, so that a global volume material does not block the environment "
                              u"completely. 0 means no limit.")}}},
        {u"Embree",
         {{Cell::checkBox(Prop::EMBREE_HIGH_QUALITY, IDC_EMBREE_QUALITY, u"Quality", u""),
           Cell::checkBox(Prop::EMBREE_PRECISE, IDC_EMBREE_PRECISE, u"Precise", u""),
           Cell::checkBox(Prop::EMBREE_LOW_MEMORY, IDC_EMBREE_LOW_MEMORY, u"Low Memory", u"")}}},
        {u"Terminator handling",
         {{Cell::spinner(Prop::TERMINATOR_SHADOW_SHIFT, IDC_SHADOW_SHIFT_EDIT, IDC_SHADOW_SHIFT_SPIN, u"Shadow shift:",
                         u"Controls the amount of shading normal terminator reduction by shadow shifting. Use 0 for "
                         u"full terminator removal and 1 for disabling the effect (allowing terminators).")},
          {Cell::spinner(Prop::TERMINATOR_BUMP_SHARPNESS, IDC_BUMP_SHARPNESS_EDIT, IDC_BUMP_SHARPNESS_SPIN,
                         u"Bump sharpness:",
                         u"Controls the amount of bump mapping terminator reduction. Use 0 to disable this (allowing "
                         u"terminators).")}}},
        {u"Bloom and Glare",
         {{Cell::checkBox(Prop::BLOOM_GLARE_HALF_FLOAT, IDC_HALF_FLOAT, u"Use 16-bit floats (EXPERIMENTAL)",
                          u"Enables the use of 16 - bit floating point values during the computation of the Bloom "
                          u"and Glare effects.\n\nIt is about 20 % faster, and experimental.")}}},
        {u"Displacement",
         {{Cell::checkBox(Prop::DISPLACEMENT_AUTO_BUMP, IDC_AUTO_BUMP, u"Apply automatic bump",
                          u"If enabled, the displacement map is used as a bump on top of the displaced geometry, so "
                          u"that details finer than the tessellation still show in the shading.")}}},
    };
}

/// Puts the label before the control, wherever the control lies.
void labelControl(DialogItems& items, const int controlId, const char16_t* label) {
    for (DialogItem& item : items) {
        if (item.kind == DialogItem::Kind::CONTROL && item.id == controlId) {
            item = Dlg::row({Dlg::label(label), item});
            return;
        }
        labelControl(item.children, controlId, label);
    }
}

/// Expert and experimental settings, shown only while the development mode is on.
class DevelRollout final : public GeneratedRollout {
public:
    DevelRollout(IMaxSettings& settings, const RolloutRow& row, TabManager& tabs)
        : GeneratedRollout(settings, row, layout()), tabs(&tabs) {}

    TabManager& getTabManager() const { return *tabs; }

    /// The string options stand in their own group, before the displacement's; the swatch has a label.
    DialogTemplate getTemplate() const override {
        DialogTemplate page = GeneratedRollout::getTemplate();
        labelControl(page.items, IDC_EXIT_COLOR, u"Exit color:");
        page.items.insert(page.items.end() - 1,
                          Dlg::group(u"String options", {Dlg::textArea(IDC_STRING_OPTIONS, STRING_OPTIONS_LINES)}));
        return page;
    }

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        const bool progressive = RenderEngine(readInt(Prop::RENDER_ENGINE)) == RenderEngine::PROGRESSIVE;
        const bool samplesLights = LightSampling(readInt(Prop::LIGHTS_SAMPLING_MODE)) != LightSampling::BSDF_ONLY;
        return {
            {{Prop::ALPHA_ALWAYS_SOLID, Prop::LIGHTS_SAMPLING_MODE}, progressive},
            {{Prop::LIGHTS_SOLVER, Prop::LIGHTS_PORTAL_FRACTION}, progressive && samplesLights},
            {{Prop::EMBREE_HIGH_QUALITY, Prop::EMBREE_PRECISE, Prop::EMBREE_LOW_MEMORY},
             readInt(Prop::ACCELERATION_STRUCTURE) == EMBREE},
            {{Prop::ADAPTIVITY_ENABLE}, readBool(Prop::FULL_SHADING) && progressive},
            {{Prop::ADAPTIVITY_INTERVAL}, progressive && readBool(Prop::ADAPTIVITY_ENABLE)},
            {{Prop::DENOISE_TEXTURE_BLUR}, progressive && readInt(Prop::DENOISE_MODE) == FULL_DENOISING},
        };
    }

    /// Nothing is exported while a render runs.
    void onPaint() override {
        const BOOL idle = !MaxEnvironment::get().isRenderRunning();
        const HWND button = GetDlgItem(getHwnd(), IDC_EXPORT_RENDER);
        if (IsWindowEnabled(button) != idle) {
            ICustButton* const custom = GetICustButton(button);
            custom->Enable(idle);
            ReleaseICustButton(custom);
        }
    }

protected:
    void createControls() override {
        GeneratedRollout::createControls();
        addTextarea(Prop::STRING_OPTIONS, IDC_STRING_OPTIONS);
        // The stage cannot run without the processor's conversions of half floats.
        if (!getCpuFeatures().has(CpuFeatures::F16C)) {
            EnableWindow(GetDlgItem(getHwnd(), IDC_HALF_FLOAT), FALSE);
        }
    }

private:
    TabManager* tabs;
};

} // namespace

Abstract::Rollout* makeDevelRollout(const RolloutContext& context, const RolloutRow& row) {
    return new DevelRollout(context.renderer.getSettings(), row, context.tabs);
}

} // namespace Tamrix
