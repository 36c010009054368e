#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"
#include "tamrixmaxutils/uvwrandomizer/uvwrandomizertex.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD UVW_RANDOMIZER_TEX_BLOCK_VERSION = 20170617;
constexpr int IDD_UVW_RANDOMIZER_TEX = 6353;

using Param = UvwRandomizerTexParam;
using Mode = MapRandomizer::Mode;
constexpr MapID MAIN = 0;

constexpr const char16_t* STEP_TOOLTIP =
    u"Using non-zero step restricts the possible random rotations/translations/scales to just multiples of the value. "
    u"This can be used for example to randomly rotate texture only by multiples of 90 degrees.";

/// The ID modes take no seed, which greys its arrows and leaves its field; a locked V scale is the U scale.
class UvwRandomizerTexDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const Mode mode = values.as<Mode>(Param::MODE);
        const bool seeded =
            mode == Mode::PRIMITIVE || mode == Mode::MATERIAL || mode == Mode::INSTANCE || mode == Mode::MESH_ELEMENT;
        return {
            {{arrowsOf(Param::SEED)}, seeded},
            {{Param::V_SCALE_FROM, Param::V_SCALE_TO, Param::V_SCALE_STEP}, !values.isOn(Param::LOCK_SCALE)},
        };
    }
};

UvwRandomizerTexDlgProc randomizerProc;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_UVW_RANDOMIZER_TEX, {
    paramRow(Param::INPUT),
    paramRow(Param::MODE),
    paramRow(Param::SEED),
    row({space(), label(u"From:"), label(u"To:"), label(u"Step:")}),
    row({label(u"U offset:"), param(Param::U_OFFSET_FROM), param(Param::U_OFFSET_TO), param(Param::U_OFFSET_STEP)}),
    row({label(u"V offset:"), param(Param::V_OFFSET_FROM), param(Param::V_OFFSET_TO), param(Param::V_OFFSET_STEP)}),
    row({label(u"W rotation:"), param(Param::W_ROTATION_FROM), param(Param::W_ROTATION_TO),
         param(Param::W_ROTATION_STEP)}),
    row({label(u"U scale:"), param(Param::U_SCALE_FROM), param(Param::U_SCALE_TO), param(Param::U_SCALE_STEP)}),
    row({label(u"V scale:"), param(Param::V_SCALE_FROM), param(Param::V_SCALE_TO), param(Param::V_SCALE_STEP)}),
    row({space(), param(Param::LOCK_SCALE)}),
});

const ParamRow PARAMS[] = {
    intParam(Param::MODE, u"mode", int(Mode::INSTANCE)).range(0, 6).animatable()
        .comboBox(MAIN, 6568, {{u"Primitive", int(Mode::PRIMITIVE)}, {u"Material", int(Mode::MATERIAL)},
                               {u"Instance", int(Mode::INSTANCE)}, {u"Material ID", int(Mode::MATERIAL_ID)},
                               {u"Material GBuffer ID", int(Mode::MATERIAL_GBUFFER_ID)},
                               {u"Object GBuffer ID", int(Mode::OBJECT_GBUFFER_ID)},
                               {u"Mesh Element", int(Mode::MESH_ELEMENT)}})
        .caption(u"Mode:"),
    intParam(Param::SEED, u"seed").range(0, 9999).animatable().spinner(MAIN, 6570, 6572).caption(u"Seed:"),
    texmapParam(Param::INPUT, u"input").subObject(0).texmapButton(MAIN, 6600).caption(u"Input:"),
    floatParam(Param::U_OFFSET_FROM, u"U offset from").localName(u"U from").range(-INFINITE_FLOAT, INFINITE_FLOAT)
        .animatable().spinner(MAIN, 6574, 6576),
    floatParam(Param::U_OFFSET_TO, u"U offset to").localName(u"U to").range(-INFINITE_FLOAT, INFINITE_FLOAT)
        .animatable().spinner(MAIN, 6578, 6580),
    floatParam(Param::U_OFFSET_STEP, u"U offset step").localName(u"U step").range(0, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 6582, 6584).tooltip(STEP_TOOLTIP),
    floatParam(Param::V_OFFSET_FROM, u"V offset from").localName(u"V from").range(-INFINITE_FLOAT, INFINITE_FLOAT)
        .animatable().spinner(MAIN, 6586, 6590),
    floatParam(Param::V_OFFSET_TO, u"V offset to").localName(u"V to").range(-INFINITE_FLOAT, INFINITE_FLOAT)
        .animatable().spinner(MAIN, 6588, 6591),
    floatParam(Param::V_OFFSET_STEP, u"V offset step").localName(u"V step").range(0, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 6592, 6593).tooltip(STEP_TOOLTIP),
    angleParam(Param::W_ROTATION_FROM, u"W rotation from").localName(u"W from")
        .range(-INFINITE_FLOAT, INFINITE_FLOAT).animatable().spinner(MAIN, 6594, 6596),
    angleParam(Param::W_ROTATION_TO, u"W rotation to").localName(u"W to").range(-INFINITE_FLOAT, INFINITE_FLOAT)
        .animatable().spinner(MAIN, 6595, 6597),
    angleParam(Param::W_ROTATION_STEP, u"W rotation step").localName(u"W step").range(0, INFINITE_FLOAT)
        .animatable().spinner(MAIN, 6598, 6599).tooltip(STEP_TOOLTIP),
    percentParam(Param::U_SCALE_FROM, u"U scale from", 1.f).range(-INFINITE_FLOAT, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 6601, 6603),
    percentParam(Param::U_SCALE_TO, u"U scale to", 1.f).range(-INFINITE_FLOAT, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 6602, 6604),
    percentParam(Param::U_SCALE_STEP, u"U scale step").range(0, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 6605, 6606).tooltip(STEP_TOOLTIP),
    percentParam(Param::V_SCALE_FROM, u"V scale from", 1.f).range(-INFINITE_FLOAT, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 6607, 6609),
    percentParam(Param::V_SCALE_TO, u"V scale to", 1.f).range(-INFINITE_FLOAT, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 6608, 6610),
    percentParam(Param::V_SCALE_STEP, u"V scale step").range(0, INFINITE_FLOAT).animatable()
        .spinner(MAIN, 6611, 6612).tooltip(STEP_TOOLTIP),
    boolParam(Param::LOCK_SCALE, u"lock scale").localName(u"Lock scale").animatable().checkBox(MAIN, 6613)
        .caption(u"Same as U"),
};
// clang-format on

RegisteredClassDesc<UvwRandomizerTex> randomizerClass(UVW_RANDOMIZER_TEX_CLASS_ID, TEXMAP_CLASS_ID,
                                                      u"TamrixUvwRandomizer", TEXMAP_CAT_2D);
ParamBlockDesc2 randomizerBlock({.name = u"UvwRandomizerTexPb",
                                 .localName = u"UvwRandomizerTex paramblock",
                                 .classDesc = &randomizerClass,
                                 .version = UVW_RANDOMIZER_TEX_BLOCK_VERSION,
                                 .rollouts = {{.id = MAIN,
                                               .dialogTemplate = IDD_UVW_RANDOMIZER_TEX,
                                               .title = u"Tamrix UvwRandomizer Texmap",
                                               .proc = &randomizerProc}}},
                                PARAMS);

} // namespace

} // namespace Tamrix
