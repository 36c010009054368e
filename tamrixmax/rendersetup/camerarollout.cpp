#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/rendersetup/generatedrollout.h"
#include "tamrixmax/rendersetup/rollouttable.h"

#include <engine/propertyids.h>
#include <windows/display.h>
#include <windows/window.h>

namespace Tamrix {

namespace {

using Cell = RolloutCell;
using Combo = Abstract::Rollout::ComboItem;

enum Control {
    IDC_DOF_BLADES_EDIT = 2028,
    IDC_DOF_BLADES_SPIN = 2029,
    IDC_DOF_ROTATION_EDIT = 2030,
    IDC_DOF_ROTATION_SPIN = 2031,
    IDC_DOF_BOKEH_MAP = 2057,
    IDC_DOF_SENSOR_EDIT = 2059,
    IDC_DOF_SENSOR_SPIN = 2060,
    IDC_DOF_ENABLE = 2064,
    IDC_MB_GEOMETRY_SEGMENTS_EDIT = 2126,
    IDC_MB_GEOMETRY_SEGMENTS_SPIN = 2127,
    IDC_MB_TRANSFORM_SEGMENTS_EDIT = 2128,
    IDC_MB_TRANSFORM_SEGMENTS_SPIN = 2129,
    IDC_MB_FRAME_OFFSET_EDIT = 2130,
    IDC_MB_FRAME_OFFSET_SPIN = 2131,
    IDC_MB_CAMERA = 2132,
    IDC_MB_GEOMETRY = 2133,
    IDC_DOF_SHAPE = 2366,
    IDC_DOF_ROTATION_LABEL = 2367,
    IDC_DOF_BLADES_LABEL = 2368,
};

enum BokehShape { CIRCULAR = 0, BLADED = 1, CUSTOM = 2 };

constexpr int TEXTURE_SLOT = 2;
/// Shows radians as degrees.
constexpr float DEGREES = 0.017453292f;

constexpr Combo SHAPES[] = {{CIRCULAR, u"Circular"}, {BLADED, u"Bladed"}, {CUSTOM, u"Custom"}};
constexpr int BLADED_CONTROLS[] = {IDC_DOF_ROTATION_LABEL, IDC_DOF_BLADES_LABEL, IDC_DOF_ROTATION_EDIT,
                                   IDC_DOF_ROTATION_SPIN,  IDC_DOF_BLADES_EDIT,  IDC_DOF_BLADES_SPIN};

std::vector<RolloutGroup> layout() {
    return {
        {u"Depth of field",
         {{Cell::checkBox(Prop::DOF_USE, IDC_DOF_ENABLE, u"Enable", u"")},
          {Cell::spinner(Prop::DOF_SENSOR_WIDTH, IDC_DOF_SENSOR_EDIT, IDC_DOF_SENSOR_SPIN, u"Sensor width [mm]:",
                         u"This parameter affects the amount of the depth of field effect. Increasing this value "
                         u"increases the depth of field effect size. This is useful for matching other parameters and "
                         u"output to various real world cameras. \n\nTypical values are 36mm for a full-frame "
                         u"digital SLR and 25.1mm for an APS-C digital SLR.")},
          {Cell::combo(Prop::DOF_BOKEH_SHAPE, IDC_DOF_SHAPE, u"Shape:", SHAPES,
                       u"Sets the aperture shape that influences the out-of-focus blur called bokeh:\n\n"
                       u"-Circular: circular aperture.\n"
                       u"-Bladed: a polygonal aperture with a given number of sides (blades).\n"
                       u"-Custom: a custom aperture shape defined by a texmap.")},
          {Cell::map(RendererParam::DOF_BOKEH_TEXMAP, IDC_DOF_BOKEH_MAP, TEXTURE_SLOT,
                     u"A map inserted in this slot will be used as a custom aperture (bokeh) shape. Color textures "
                     u"can be used to fake chromatic aberration.")
               .overlaying(),
           Cell::spinner(Prop::DOF_BOKEH_BLADES, IDC_DOF_BLADES_EDIT, IDC_DOF_BLADES_SPIN, u"Blades:",
                         u"Number of blades used for the DoF bokeh shape.")
               .withLabel(IDC_DOF_BLADES_LABEL),
           Cell::spinner(Prop::DOF_BOKEH_ROTATION, IDC_DOF_ROTATION_EDIT, IDC_DOF_ROTATION_SPIN, u"Rotation [deg]:",
                         u"Rotational offset of the DoF bokeh shape.", -1.f, DEGREES)
               .withLabel(IDC_DOF_ROTATION_LABEL)}}},
        {u"Motion blur",
         {{Cell::checkBox(Prop::MB_USE_CAMERA, IDC_MB_CAMERA, u"Enable camera",
                          u"Enables motion blur due to camera movement. For a complete motion blur solution you need "
                          u"to enable geometry motion blur as well.")},
          {Cell::checkBox(Prop::MB_USE_GEOMETRY, IDC_MB_GEOMETRY, u"Enable geometry",
                          u"Enables motion blur due to the movement of scene geometry. For a complete motion blur "
                          u"solution you need to enable camera motion blur as well.")},
          {Cell::spinner(Prop::MB_FRAME_OFFSET, IDC_MB_FRAME_OFFSET_EDIT, IDC_MB_FRAME_OFFSET_SPIN, u"Frame offset:",
                         u"Offsets the time interval from which the motion blur effect is generated. The value is "
                         u"defined in frames, with 0 meaning that the center of the interval is exactly in the "
                         u"current frame, -1 meaning that the entire interval happens just before the current frame, "
                         u"and 1 meaning the entire interval happens just after the current frame.")},
          {Cell::spinner(Prop::MB_SEGMENTS_TRANSFORM, IDC_MB_TRANSFORM_SEGMENTS_EDIT, IDC_MB_TRANSFORM_SEGMENTS_SPIN,
                         u"Transform segments:",
                         u"Quality of the non-linear rigid (transformation) motion blur. Increasing this value "
                         u"increases the quality at the expense of some rendering speed and memory usage. Setting "
                         u"this value too low can result in movement stutter and/or artifacts.")},
          {Cell::spinner(Prop::MB_SEGMENTS_GEOMETRY, IDC_MB_GEOMETRY_SEGMENTS_EDIT, IDC_MB_GEOMETRY_SEGMENTS_SPIN,
                         u"Geometry segments:",
                         u"Quality of the non-linear non-rigid (deformation) motion blur. Increasing this value "
                         u"increases the quality at the expense of rendering speed and memory usage. Setting this "
                         u"value too low can result in movement stutter and/or artifacts.")}}},
    };
}

void showIfNeeded(const HWND control, const bool wanted) {
    if ((IsWindowVisible(control) != FALSE) != wanted) {
        ShowWindow(control, wanted ? SW_SHOW : SW_HIDE);
    }
}

class CameraRollout final : public GeneratedRollout {
public:
    CameraRollout(IMaxSettings& settings, const RolloutRow& row) : GeneratedRollout(settings, row, layout()) {}

    void updateEnableStates() override {
        GeneratedRollout::updateEnableStates();
        onPaint();
    }

    std::vector<Utils::EnablingRule> getEnablingRules() const override {
        const bool dof = readBool(Prop::DOF_USE);
        const int shape = readInt(Prop::DOF_BOKEH_SHAPE);
        return {
            {{Prop::MB_SEGMENTS_TRANSFORM, Prop::MB_SEGMENTS_GEOMETRY, Prop::MB_FRAME_OFFSET},
             readBool(Prop::MB_USE_GEOMETRY) || readBool(Prop::MB_USE_CAMERA)},
            {{Prop::DOF_BOKEH_SHAPE, Prop::DOF_SENSOR_WIDTH}, dof},
            {{Prop::DOF_BOKEH_BLADES, Prop::DOF_BOKEH_ROTATION}, dof && shape == BLADED},
            {{RendererParam::DOF_BOKEH_TEXMAP}, dof && shape == CUSTOM},
        };
    }

    void onPaint() override {
        const int shape = readInt(Prop::DOF_BOKEH_SHAPE);
        for (const int id : BLADED_CONTROLS) {
            showIfNeeded(GetDlgItem(getHwnd(), id), shape == BLADED);
        }
        showIfNeeded(GetDlgItem(getHwnd(), IDC_DOF_BOKEH_MAP), shape == CUSTOM);
    }
};

} // namespace

Abstract::Rollout* makeCameraRollout(const RolloutContext& context, const RolloutRow& row) {
    return new CameraRollout(context.renderer.getSettings(), row);
}

} // namespace Tamrix
