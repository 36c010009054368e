#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"
#include "tamrixmaxutils/framework/postload.h"
#include "tamrixmaxutils/triplanar/triplanartex.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD TRIPLANAR_TEX_BLOCK_VERSION = 20161028;
constexpr int IDD_TRIPLANAR_TEX = 6080;

using Param = TriplanarTexParam;
constexpr MapID MAIN = 0;

/// Maps made before the backside was mapped as the front keep their look, and the switch that keeps it.
void convertOldTriplanarTex(IParamBlock2& block, const DWORD savedVersion) {
    if (savedVersion < TRIPLANAR_TEX_BLOCK_VERSION) {
        block.SetValue(Param::FLIP_MAPPING_ON_BACKSIDE, 0, TRUE);
        block.SetValue(Param::SHOW_FLIP_MAPPING_UI, 0, TRUE);
    }
}

/// One map for all axes leaves the others' inputs out; only the reference space takes a node.
class TriplanarTexDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool ownAxes = !values.isOn(Param::ONLY_TEXMAP_X);
        return {
            {{Param::TEXMAP_Y, Param::TEXMAP_Z, Param::COLOR_Y, Param::COLOR_Z, Param::TEXMAP_Y_ON, Param::TEXMAP_Z_ON},
             ownAxes},
            {{Param::REFERENCE_NODE}, values.is(Param::SPACE, TriplanarSpace::REFERENCE_NODE)},
        };
    }

    void onPaint(const TimeValue t, IParamBlock2* const block, const HWND dialog) override {
        EnablingDlgProc::onPaint(t, block, dialog);
        Utils::setParamsVisible(block, {Param::FLIP_MAPPING_ON_BACKSIDE},
                                block->GetInt(Param::SHOW_FLIP_MAPPING_UI, t) != 0);
    }
};

TriplanarTexDlgProc triplanarProc;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_TRIPLANAR_TEX, {
    group(u"Input maps", {
        label(u"Colors/maps:"),
        row({label(u"X:"), param(Param::COLOR_X), param(Param::TEXMAP_X), param(Param::TEXMAP_X_ON)}),
        row({label(u"Y:"), param(Param::COLOR_Y), param(Param::TEXMAP_Y), param(Param::TEXMAP_Y_ON)}),
        row({label(u"Z:"), param(Param::COLOR_Z), param(Param::TEXMAP_Z), param(Param::TEXMAP_Z_ON)}),
        param(Param::ONLY_TEXMAP_X),
    }),
    group(u"Blending", {
        paramRow(Param::BLEND),
        row({label(u"Map:"), param(Param::TEXMAP_BLEND), param(Param::TEXMAP_BLEND_ON)}),
    }),
    group(u"UVW transform", {
        paramRow(Param::SPACE),
        paramRow(Param::REFERENCE_NODE),
        paramRow(Param::SCALE),
        paramRow(Param::OFFSET),
        paramRow(Param::ROTATION),
    }),
    param(Param::FLIP_MAPPING_ON_BACKSIDE),
});

const ParamRow PARAMS[] = {
    boolParam(Param::ONLY_TEXMAP_X, u"onlyTexmapX", true).animatable().checkBox(MAIN, 6374)
        .caption(u"Use map X for all axes")
        .tooltip(u"If this is checked, the same texture is projected in the X, Y and Z axis - this is the texture "
                 u"defined in the Map X input."),
    texmapParam(Param::TEXMAP_X, u"texmapX").subObject(0).texmapButton(MAIN, 6125)
        .tooltip(u"The texture to project in the X axis. If 'Use map for all axes' is checked, this is the texture "
                 u"used for X, Y, and Z."),
    texmapParam(Param::TEXMAP_Y, u"texmapY").subObject(1).texmapButton(MAIN, 6126)
        .tooltip(u"The texture to project onto the object in the Y axis (only has an effect when 'Use map for all "
                 u"axes' is unchecked)."),
    texmapParam(Param::TEXMAP_Z, u"texmapZ").subObject(2).texmapButton(MAIN, 6127)
        .tooltip(u"The texture to project onto the object in the Z axis (only has an effect when 'Use map for all "
                 u"axes' is unchecked)."),
    floatParam(Param::BLEND, u"blend", 0.5f).range(0, 1).animatable().spinner(MAIN, 6128, 6131).caption(u"Amount:")
        .tooltip(u"Controls the blending between the projected maps. Higher values give a softer blend with a less "
                 u"visible seam but potential blurring, while lower values give a sharper transition between the "
                 u"maps. This value is overidden if a Blend map is used."),
    texmapParam(Param::TEXMAP_BLEND, u"texmapBlend").subObject(3).texmapButton(MAIN, 6376)
        .tooltip(u"Maps the blending value (from 0 to 1, like the Blend parameter) so that it varies across the "
                 u"object. Note that this map will use UV mapping from the object (unless you pass it through its "
                 u"own Triplanar mapping node)."),
    boolParam(Param::TEXMAP_BLEND_ON, u"texmapBlendOn", true).animatable().checkBox(MAIN, 6375).caption(u" "),
    intParam(Param::SPACE, u"space").range(0, 2).animatable()
        .comboBox(MAIN, 6378, {{u"Local space", int(TriplanarSpace::LOCAL)}, {u"World space", int(TriplanarSpace::WORLD)},
                               {u"Reference node space", int(TriplanarSpace::REFERENCE_NODE)}})
        .caption(u"Mapping space:")
        .tooltip(u"Specifies how to get X/Y/Z axes for mapping.\n\nLocal space will cause each object to use its own "
                 u"pivot. If an object is copied or rotated, the mapping will 'stick' to each object (stay locked)."
                 u"\n\nWorld space will use the same axes for all objects, and will disregard object rotation - "
                 u"mapping will stay locked to world coordinates and will 'flow' over the object surface when it is "
                 u"rotated.\n\nReference node is similar to Local space, only a different Reference node will be used "
                 u"to control it. Useful with helper objects."),
    worldParam(Param::SCALE, u"scale", 100.f).range(9.9999997e-07f, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 6129, 6132).caption(u"Scale:")
        .tooltip(u"Controls the scale of the mapping. The input value is the side length of the texture in world "
                 u"units - larger values will give less repeats of a texture and vice versa."),
    point3Param(Param::OFFSET, u"offset").range(-INFINITE_FLOAT, INFINITE_FLOAT).animatable()
        .dimension(ParamDimension::WORLD).spinners(MAIN, {6130, 6133, 6134, 6135, 6136, 6137})
        .caption(u"Offset X/Y/Z:"),
    point3Param(Param::ROTATION, u"rotation").range(-INFINITE_FLOAT, INFINITE_FLOAT).animatable()
        .dimension(ParamDimension::ANGLE).spinners(MAIN, {6138, 6139, 6140, 6141, 6142, 6143})
        .caption(u"Rotate X/Y/Z:"),
    nodeParam(Param::REFERENCE_NODE, u"referenceNode").pickNodeButton(MAIN, 6377).caption(u"Reference node:")
        .tooltip(u"If Reference node space is selected, this is the object used to control the mapping. Rotating the "
                 u"reference object will rotate the mapping on other objects."),
    alphaColorParam(Param::COLOR_X, u"colorX", {1.f, 0.f, 0.f, 1.f}).animatable().colorSwatch(MAIN, 6144),
    alphaColorParam(Param::COLOR_Y, u"colorY", {0.f, 1.f, 0.f, 1.f}).animatable().colorSwatch(MAIN, 6198),
    alphaColorParam(Param::COLOR_Z, u"colorZ", {0.f, 0.f, 1.f, 1.f}).animatable().colorSwatch(MAIN, 6199),
    boolParam(Param::TEXMAP_X_ON, u"texmapXOn", true).animatable().checkBox(MAIN, 6562).caption(u" "),
    boolParam(Param::TEXMAP_Y_ON, u"texmapYOn", true).animatable().checkBox(MAIN, 6564).caption(u" "),
    boolParam(Param::TEXMAP_Z_ON, u"texmapZOn", true).animatable().checkBox(MAIN, 6566).caption(u" "),
    boolParam(Param::FLIP_MAPPING_ON_BACKSIDE, u"flipMappingOnBackside").localName(u"Flip mapping on the backside")
        .animatable().checkBox(MAIN, 6379).caption(u"Legacy mapping on backside")
        .tooltip(u"Enables legacy behavior where the mapping on the backside of a plane will be flipped with respect "
                 u"to mapping on the frontside.\n\nThis switch is present only in TamrixTriplanar maps created prior "
                 u"to Tamrix 2 and is present only so that old scenes load and render the same."),
    boolParam(Param::SHOW_FLIP_MAPPING_UI, u"showFlipMappingUi").animatable().invisible(),
};
// clang-format on

RegisteredClassDesc<TriplanarTex> triplanarClass(TRIPLANAR_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixTriplanar",
                                                 TEXMAP_CAT_3D);
ParamBlockDesc2 triplanarBlock({.name = u"TamrixTriplanarPb",
                                .localName = u"Tamrix Triplanar Texmap Paramblock",
                                .classDesc = &triplanarClass,
                                .version = TRIPLANAR_TEX_BLOCK_VERSION,
                                .rollouts = {{.id = MAIN,
                                              .dialogTemplate = IDD_TRIPLANAR_TEX,
                                              .title = u"Tamrix Triplanar Texmap",
                                              .proc = &triplanarProc}}},
                               PARAMS);

} // namespace

IOResult TriplanarTex::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldTriplanarTex);
    return TexmapTemplate::Load(load);
}

} // namespace Tamrix
