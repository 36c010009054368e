#include "tamrixmaxshared/contract/cameramod.h"
#include "tamrixmaxutils/camera/rollouts.h"
#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"
#include "tests/support/host/rollouts.h"
#include "tests/tamrixmaxutils/camera/cameratest.h"

#include <windows/desktoprecords.h>
#include <windows/display.h>
#include <windows/window.h>

#include <set>

using namespace Tamrix;
using testing::ElementsAre;

namespace Testing {
namespace {

class CameraRollouts : public CameraTest {
protected:
    /// A change, and all the parameters that it enables and disables.
    struct Step {
        const char* change;
        std::set<ParamID> enabled;
        std::set<ParamID> disabled = {};
    };

    void expectSteps(const Rollouts& ui, const IParamBlock2& shown, const std::vector<Step>& steps) {
        const auto findEnabled = [&] {
            std::set<ParamID> ids;
            for (const ParamDef& def : shown.GetDesc()->ParamDefs()) {
                if (def.ui.type != TYPE_NO_CONTROL && ui.param(def.ID).isEnabled()) {
                    ids.insert(def.ID);
                }
            }
            return ids;
        };
        const auto without = [](std::set<ParamID> ids, const std::set<ParamID>& others) {
            std::erase_if(ids, [&](const ParamID id) { return others.contains(id); });
            return ids;
        };
        std::set<ParamID> before = findEnabled();
        for (const auto& [change, enabled, disabled] : steps) {
            script(change);
            const std::set<ParamID> after = findEnabled();
            EXPECT_EQ(without(after, before), enabled) << change;
            EXPECT_EQ(without(before, after), disabled) << change;
            before = after;
        }
    }
};

TEST_F(CameraRollouts, ControlsAreEnabledWhileTheirValuesCount) {
    const Rollouts ui(cameraNode());
    EXPECT_EQ(ui.titles().size(), 10u);
    EXPECT_THAT(ui.closedAtFirst(), ElementsAre(u"Bokeh", u"Tone Mapping", u"Postprocessing", u"Projection & VR",
                                                u"Distortion", u"Environment & Clipping"));
    EXPECT_FALSE(ui.param(CameraParam::USE_LEGACY_TILT_SHIFT).isVisible());
    block().SetValue(CameraParam::SHOW_LEGACY_UI, 0, TRUE);
    EXPECT_TRUE(ui.param(CameraParam::USE_LEGACY_TILT_SHIFT).isVisible());

    using P = CameraParam;
    // clang-format off
    expectSteps(ui, block(), {
        {"c.fovSource = 1", {P::FOCAL_LENGTH}, {P::FOV}},
        {"c.exposureSource = 1", {P::SIMPLE_EXPOSURE}, {P::ISO, P::SHUTTER_PARAM, P::SHUTTER_SPEED}},
        {"c.enableCameraMb = on", {P::SHUTTER_PARAM, P::SHUTTER_SPEED, P::SHUTTER_OFFSET}},
        {"c.shutterParam = 1", {P::SHUTTER_ANGLE}, {P::SHUTTER_SPEED}},
        {"c.shutterParam = 2", {P::MBLUR_DURATION}, {P::SHUTTER_ANGLE}},
        {"c.overrideFocusDistance = on", {P::FOCUS_SOURCE, P::FOCUS_DISTANCE}},
        {"c.dofOverrideSource = 1", {P::FOCUS_NODE}, {P::FOCUS_DISTANCE}},
        {"c.enableDof = on", {P::OVERRIDE_BOKEH, P::BOKEH_CENTER_BIAS, P::BOKEH_VIGNETTING, P::BOKEH_ANISOTROPY}},
        {"c.overrideBokeh = on; c.bokehType = 1", {P::BOKEH_TYPE, P::BOKEH_BLADE_COUNT, P::BOKEH_ROTATION}},
        {"c.bokehType = 2", {P::BOKEH_MAP, P::BOKEH_MAP_AFFECTS_EXPOSURE}, {P::BOKEH_BLADE_COUNT, P::BOKEH_ROTATION}},
        {"c.autoVerticalTilt = on", {}, {P::VERTICAL_TILT}},
        {"c.overrideToneMapping = on; c.enableToneMapping = off", {P::ENABLE_TONE_MAPPING}},
        {"c.enableToneMapping = on", {P::HIGHLIGHT_COMPRESSION, P::COLOR_TINT, P::WHITE_BALANCE, P::CONTRAST,
                                      P::SATURATION, P::FILMIC_HIGHLIGHTS, P::FILMIC_SHADOWS, P::VIGNETTE}},
        {"c.overrideLut = on", {P::ENABLE_LUT, P::LUT_FILENAME, P::LUT_OPACITY}},
        {"c.overrideBloomGlare = on; c.enableBloomGlare = off", {P::ENABLE_BLOOM_GLARE}},
        {"c.overrideSharpening = on",
         {P::ENABLE_SHARPENING, P::SHARPENING_AMOUNT, P::SHARPENING_RADIUS, P::BLURRING_RADIUS}},
        {"c.distortionType = 2", {P::DISTORTION_MAP}, {P::DISTORTION_AMOUNT}},
        {"c.enableClipping = on", {P::CLIPPING_NEAR, P::CLIPPING_FAR, P::SHOW_CLIP_RANGE}},
        {"c.enableVr = on", {P::VR_EYE_SEPARATION, P::VR_FRONT_OFFSET, P::VR_CONVERGENCE_SOURCE}},
        {"c.vrConvergenceDistanceSource = 1", {P::VR_CONVERGENCE_DISTANCE}},
        {"c.projection = 2", {}, {P::FOV_SOURCE, P::FOCAL_LENGTH, P::ENABLE_DOF, P::OVERRIDE_FOCUS, P::FOCUS_SOURCE,
                                  P::FOCUS_NODE, P::OVERRIDE_BOKEH, P::BOKEH_TYPE, P::BOKEH_MAP, P::BOKEH_CENTER_BIAS,
                                  P::BOKEH_MAP_AFFECTS_EXPOSURE, P::BOKEH_VIGNETTING, P::BOKEH_ANISOTROPY}},
        {"c.projection = 3", {P::CYLINDRICAL_FOV}, {P::ENABLE_VR, P::VR_EYE_SEPARATION, P::VR_FRONT_OFFSET,
                                                    P::VR_CONVERGENCE_SOURCE, P::VR_CONVERGENCE_DISTANCE}},
        {"c.projection = 0", {P::ORTHO_VIEW_SIZE}, {P::CYLINDRICAL_FOV}},
    });
    // clang-format on
}

TEST_F(CameraRollouts, NoControlButThoseThatTheRulesNameIsEverDisabled) {
    const Rollouts ui(cameraNode());
    // Every rule's condition is false, but for the distortion's two, of which one always holds.
    script("c.projection = 0; c.exposureSource = 1; c.autoVerticalTilt = on; c.distortionType = 2");
    using P = CameraParam;
    // clang-format off
    const ParamID singles[] = {
        P::FOCAL_LENGTH, P::FOV, P::ISO, P::SHUTTER_SPEED, P::SHUTTER_ANGLE, P::MBLUR_DURATION, P::SHUTTER_OFFSET,
        P::ENABLE_DOF, P::OVERRIDE_FOCUS, P::FOCUS_DISTANCE, P::FOCUS_NODE,
        P::OVERRIDE_BOKEH, P::BOKEH_BLADE_COUNT, P::BOKEH_ROTATION, P::BOKEH_MAP, P::BOKEH_MAP_AFFECTS_EXPOSURE,
        P::BOKEH_CENTER_BIAS, P::BOKEH_VIGNETTING, P::BOKEH_ANISOTROPY,
        P::VERTICAL_TILT,
        P::ENABLE_TONE_MAPPING, P::HIGHLIGHT_COMPRESSION, P::COLOR_TINT, P::WHITE_BALANCE, P::CONTRAST, P::SATURATION,
        P::FILMIC_HIGHLIGHTS, P::FILMIC_SHADOWS, P::VIGNETTE, P::ENABLE_LUT, P::LUT_FILENAME, P::LUT_OPACITY,
        P::ENABLE_BLOOM_GLARE, P::BLOOM_INTENSITY, P::GLARE_INTENSITY, P::BLOOM_GLARE_THRESHOLD,
        P::BLOOM_GLARE_COLOR_INTENSITY, P::BLOOM_GLARE_COLOR_SHIFT, P::GLARE_STREAK_COUNT, P::GLARE_ROTATION,
        P::GLARE_STREAK_BLUR, P::ENABLE_SHARPENING, P::SHARPENING_AMOUNT, P::SHARPENING_RADIUS, P::BLURRING_RADIUS,
        P::ENABLE_VR, P::VR_EYE_SEPARATION, P::VR_FRONT_OFFSET, P::VR_CONVERGENCE_DISTANCE, P::CYLINDRICAL_FOV,
        P::DISTORTION_AMOUNT,
        P::CLIPPING_NEAR, P::CLIPPING_FAR, P::SHOW_CLIP_RANGE,
    };
    const std::pair<ParamID, int> radioGroups[] = {
        {P::FOV_SOURCE, 2}, {P::SHUTTER_PARAM, 3}, {P::FOCUS_SOURCE, 2}, {P::BOKEH_TYPE, 3},
        {P::VR_CONVERGENCE_SOURCE, 3},
    };
    // clang-format on
    // A spinner is found by its arrows.
    std::set<HWND> named;
    for (const ParamID id : singles) {
        named.insert(ui.param(id).window);
    }
    for (const auto& [radios, count] : radioGroups) {
        for (int button = 0; button < count; ++button) {
            named.insert(ui.param(radios, button).window);
        }
    }
    for (const int id : {IDC_VISIBILITY_LIST, IDC_VISIBILITY_PICK, IDC_LUT_LIST}) {
        named.insert(ui.control(id).window);
    }

    std::vector<HWND> windows;
    for (const MSTR& title : ui.titles()) {
        EnumChildWindows(
            ui.page(title),
            [](const HWND window, const LPARAM list) -> BOOL {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&windows));
    }
    // Each of them is off, and nothing else is: neither a spinner's field nor a caption.
    for (const HWND window : windows) {
        WCHAR text[100] = {};
        GetWindowTextW(window, text, 100);
        EXPECT_EQ(IsWindowEnabled(window) == FALSE, named.contains(window))
            << "control " << GetDlgCtrlID(window) << " \"" << MSTR(text).ToUTF8() << '"';
    }
    EXPECT_TRUE(ui.field(P::ISO).isEnabled());
    EXPECT_TRUE(ui.control(u"Color tint:").isEnabled());
}

TEST_F(CameraRollouts, TheModifiersControlsAlsoFollowTheRenderersExposure) {
    const IParamBlock2& values = *addModifier().GetParamBlock(0);
    const Rollouts ui(cameraNode());
    EXPECT_EQ(ui.titles().size(), 6u);

    using P = CameraModParam;
    // Only the spinners' arrows follow the switches; white balance greys its field instead.
    for (const ParamDef& def : values.GetDesc()->ParamDefs()) {
        if (def.ui.type == TYPE_SPINNER) {
            EXPECT_EQ(ui.field(def.ID).isEnabled(), def.ID != P::WHITE_BALANCE) << def.int_name.ToUTF8();
        }
    }
    EXPECT_TRUE(ui.param(P::WHITE_BALANCE).isEnabled());
    script("m.overrideToneMapping = on");
    EXPECT_TRUE(ui.field(P::WHITE_BALANCE).isEnabled());
    // clang-format off
    expectSteps(ui, values, {
        {"m.useOverrideFocus = on", {P::FOCUS_DISTANCE}},
        {"m.overrideDofOff = on", {}, {P::USE_OVERRIDE_FOCUS, P::FOCUS_DISTANCE}},
        {"m.overrideSimpleExposure = on", {P::SIMPLE_EXPOSURE}},
        {"r.colormap_exposureType = 1; m.iso = 200", {P::ISO}, {P::OVERRIDE_SIMPLE_EXPOSURE, P::SIMPLE_EXPOSURE}},
        {"m.vrEnable = on", {P::VR_EYE_SEPARATION, P::VR_FRONT_OFFSET, P::VR_CONVERGENCE_SOURCE}},
        {"m.useTypeOverride = on", {P::TYPE_OVERRIDE}},
        {"m.typeOverride = 3", {P::CYLINDER_HEIGHT},
         {P::ENABLE_VR, P::VR_EYE_SEPARATION, P::VR_FRONT_OFFSET, P::VR_CONVERGENCE_SOURCE}},
        {"m.bloomGlareOverride = on; m.bloomGlareEnabled = off", {P::ENABLE_BLOOM_GLARE}},
        {"m.overrideVignette = on", {P::VIGNETTE_INTENSITY}},
        {"m.overrideSharpening = on",
         {P::ENABLE_SHARPENING, P::SHARPENING_AMOUNT, P::SHARPENING_RADIUS, P::BLURRING_RADIUS}},
    });
    // clang-format on
}

TEST_F(CameraRollouts, EachRolloutExplainsItsParametersInTooltips) {
    using P = CameraParam;
    const std::pair<const char16_t*, std::vector<ParamID>> rollouts[] = {
        {u"Viewport display", {P::SHOW_HORIZON_LINE, P::ICON_SIZE}},
        {u"Photographic parameters",
         {P::EXPOSURE_SOURCE, P::FOV, P::SENSOR_WIDTH, P::ZOOM_FACTOR, P::ISO, P::F_STOP, P::SHUTTER_PARAM,
          P::SHUTTER_SPEED, P::SHUTTER_ANGLE, P::MBLUR_DURATION, P::SHUTTER_OFFSET, P::OVERRIDE_VISIBILITY}},
        {u"DOF & Motion Blur", {P::ENABLE_CAMERA_MB, P::ENABLE_GEOMETRY_MB, P::OVERRIDE_FOCUS, P::FOCUS_NODE}},
        {u"Bokeh",
         {P::OVERRIDE_BOKEH, P::BOKEH_TYPE, P::BOKEH_BLADE_COUNT, P::BOKEH_ROTATION, P::BOKEH_MAP,
          P::BOKEH_MAP_AFFECTS_EXPOSURE, P::BOKEH_CENTER_BIAS, P::BOKEH_VIGNETTING, P::BOKEH_ANISOTROPY}},
        {u"Tilt & Shift", {P::AUTO_VERTICAL_TILT, P::USE_LEGACY_TILT_SHIFT}},
        {u"Tone Mapping",
         {P::OVERRIDE_TONE_MAPPING, P::HIGHLIGHT_COMPRESSION, P::WHITE_BALANCE, P::COLOR_TINT, P::CONTRAST,
          P::SATURATION, P::FILMIC_HIGHLIGHTS, P::FILMIC_SHADOWS, P::VIGNETTE, P::OVERRIDE_LUT, P::LUT_OPACITY}},
        {u"Postprocessing",
         {P::OVERRIDE_BLOOM_GLARE, P::BLOOM_INTENSITY, P::GLARE_INTENSITY, P::BLOOM_GLARE_THRESHOLD,
          P::BLOOM_GLARE_COLOR_INTENSITY, P::BLOOM_GLARE_COLOR_SHIFT, P::GLARE_STREAK_COUNT, P::GLARE_ROTATION,
          P::GLARE_STREAK_BLUR, P::OVERRIDE_SHARPENING, P::SHARPENING_AMOUNT, P::SHARPENING_RADIUS,
          P::BLURRING_RADIUS}},
        {u"Projection & VR",
         {P::PROJECTION, P::ORTHO_VIEW_SIZE, P::ENABLE_VR, P::VR_EYE_SEPARATION, P::VR_FRONT_OFFSET,
          P::VR_CONVERGENCE_DISTANCE, P::VR_CONVERGENCE_SOURCE}},
        {u"Distortion", {P::DISTORTION_AMOUNT, P::DISTORTION_MAP}},
        {u"Environment & Clipping",
         {P::ENABLE_CLIPPING, P::CLIPPING_NEAR, P::CLIPPING_FAR, P::ENVIRO_NEAR, P::ENVIRO_FAR}},
    };
    const Rollouts ui(cameraNode());
    int count = 0;
    for (const auto& [title, params] : rollouts) {
        for (const ParamID id : params) {
            EXPECT_NE(ui.param(id).tooltip(), u"") << MSTR(title).ToUTF8() << ", parameter " << id;
            ++count;
        }
    }
    EXPECT_EQ(count, 67);
    EXPECT_EQ(ui.param(P::FOV).tooltip(), u"Horizontal perspective FOV in degrees.");
    EXPECT_EQ(ui.param(P::ENVIRO_NEAR).tooltip(), ui.param(P::ENVIRO_FAR).tooltip());
}

TEST_F(CameraRollouts, ControlsCarryTheirDialogIds) {
    // A spinner is found by its spin control.
    struct Control {
        ParamID param;
        int index;
        int id;
    };
    const auto expectIds = [](const Rollouts& ui, const IParamBlock2& block, const std::vector<Control>& controls) {
        for (const auto& [param, index, id] : controls) {
            EXPECT_EQ(ui.param(param, index).window, ui.control(id).window)
                << "parameter " << param << ", control " << id;
        }
        for (const ParamDef& def : block.GetDesc()->ParamDefs()) {
            EXPECT_THAT(def.ui.controlIds, testing::Not(testing::Contains(0))) << "parameter " << def.ID;
        }
    };
    {
        using P = CameraParam;
        const Rollouts ui(cameraNode());
        expectIds(ui, block(),
                  {{P::TARGETED, 0, 6640},
                   {P::SHOW_CONE, 0, 6645},
                   {P::TARGET_DISTANCE, 0, 6643},
                   {P::EXPOSURE_SOURCE, 1, 6866},
                   {P::EXPOSURE_SOURCE, 2, 5287},
                   {P::FOV, 0, 5277},
                   {P::VR_CONVERGENCE_SOURCE, 1, 6696},
                   {P::COLOR_TINT, 0, 6717},
                   {P::BOKEH_MAP, 0, 6690},
                   {P::LUT_FILENAME, 0, 5019},
                   {P::FOCUS_NODE, 0, 6110},
                   {P::DISTORTION_TYPE, 1, 6849},
                   {P::SHOW_CLIP_RANGE, 0, 6262},
                   {P::GLARE_STREAK_BLUR, 0, 6804}});
        EXPECT_NO_THROW(ui.control(6088)) << "the target distance's edit field";
    }
    using P = CameraModParam;
    const IParamBlock2& values = *addModifier().GetParamBlock(0);
    const Rollouts ui(cameraNode());
    expectIds(ui, values,
              {{P::ISO, 0, 5146},
               {P::TYPE_OVERRIDE, 0, 5149},
               {P::VR_CONVERGENCE_SOURCE, 2, 6254},
               {P::COLOR_TINT, 0, 5987},
               {P::VIGNETTE_INTENSITY, 0, 6256},
               {P::CONTRAST, 0, 5159}});
    EXPECT_NO_THROW(ui.control(5806)) << "the contrast's edit field";
}

TEST_F(CameraRollouts, TheLutListOffersTheTablesBesideTheCurrentOne) {
    const std::string folder = newScratchFolder();
    for (const char* name : {"/warm sun.cube", "/warm.3dl", "/warm.cube", "/notes.txt"}) {
        writeRealFile(folder + name, "");
    }
    const Rollouts ui(cameraNode());
    EXPECT_TRUE(ui.control(IDC_LUT_LIST).items().empty());
    EXPECT_EQ(ui.control(IDC_LUT_FILE).text(), u"Select File");

    script("c.overrideLut = on; c.lutFilename = \"" + folder + "/warm.3dl\"");
    EXPECT_THAT(ui.control(IDC_LUT_LIST).items(),
                testing::UnorderedElementsAre(u"warm sun.cube", u"warm.3dl", u"warm.cube"));
    EXPECT_EQ(ui.control(IDC_LUT_LIST).text(), u"warm.3dl");
    EXPECT_EQ(ui.control(IDC_LUT_FILE).text().data()[0], u'/');

    ui.control(IDC_LUT_LIST).choose(u"warm sun.cube");
    EXPECT_EQ(script("c.lutFilename == \"" + folder + "/warm sun.cube\""), "true");
    theHold.Undo();
    EXPECT_EQ(ui.control(IDC_LUT_LIST).text(), u"warm.3dl");
}

TEST_F(CameraRollouts, NodesArePickedForTheFocusAndTheVisibilityList) {
    script("Box name:\"Subject\"; c.overrideFocusDistance = on; c.dofOverrideSource = 1");
    const Rollouts ui(cameraNode());
    EXPECT_TRUE(ui.control(IDC_FOCUS_NODE).pick(node(u"Subject")));
    EXPECT_EQ(block().GetINode(CameraParam::FOCUS_NODE), &node(u"Subject"));
    {
        WindowsStandin::ScriptedUser user;
        user.willChoose(u"Reset node");
        ui.control(IDC_FOCUS_NODE).rightClick();
    }
    EXPECT_EQ(block().GetINode(CameraParam::FOCUS_NODE), nullptr);

    EXPECT_FALSE(ui.control(IDC_VISIBILITY_PICK).isEnabled());
    ui.param(CameraParam::OVERRIDE_VISIBILITY).click();
    EXPECT_TRUE(ui.control(IDC_VISIBILITY_PICK).pick(node(u"Subject")));
    EXPECT_EQ(ui.control(IDC_VISIBILITY_LIST).text(), u"1 object excluded...");
}

} // namespace
} // namespace Testing
