#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/multimaptex/multimaptex.h"
#include "tamrixmaxutils/multimaptex/rollout.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD MULTI_MAP_TEX_BLOCK_VERSION = 1983712;
constexpr MapID MAIN = 0;

using Param = MultiMapTexParam;
using Ids = MultiMapRollout;

/// A new mode relabels the rows.
class MultiMapAccessor final : public PBAccessor {
public:
    void Set(PB2Value&, ReferenceMaker* const owner, const ParamID id, int, TimeValue) override {
        if (id == Param::MODE) {
            owner->GetParamBlock(0)->GetDesc()->InvalidateUI();
        }
    }
};

MultiMapAccessor modeAccessor;

std::vector<int> rowIds(const int first) {
    std::vector<int> ids;
    for (int row = 0; row < Ids::ROW_COUNT; ++row) {
        ids.push_back(first + row);
    }
    return ids;
}

std::vector<int> frequencyIds() {
    std::vector<int> ids;
    for (int row = 0; row < Ids::ROW_COUNT; ++row) {
        ids.push_back(Ids::IDC_ROW_FREQUENCY_EDIT + row);
        ids.push_back(Ids::IDC_ROW_FREQUENCY_SPIN + row);
    }
    return ids;
}

DialogItems slotRows() {
    using namespace Dlg;
    DialogItems rows = {row({label(u"Color"), label(u"Frequency"), label(u"Map slots")})};
    for (int r = 0; r < Ids::ROW_COUNT; ++r) {
        rows.push_back(row({label(Ids::IDC_ROW_LABEL + r, std::u16string((toStr(r) + u":").view())),
                            param(Param::COLORS, r), param(Param::FREQUENCY, r), param(Param::TEXMAPS, r)}));
    }
    return rows;
}

DialogItems dialogItems() {
    using namespace Dlg;
    DialogItems items = {
        paramRow(Param::MODE),
        custButton(Ids::IDC_BATCH_LOAD, u"Batch load textures..."),
        paramRow(Param::ITEMS),
        paramRow(Param::HUE_RANDOM, {label(u"%")}),
        paramRow(Param::MIX_AMOUNT, {label(u"%")}),
        paramRow(Param::GAMMA_RANDOM, {label(u"%")}),
        paramRow(Param::BLUR_MULTIPLIER),
        paramRow(Param::SEED),
    };
    for (DialogItem& row : slotRows()) {
        items.push_back(std::move(row));
    }
    items.push_back(label(Ids::IDC_NOTE, u"NOTE: further colors/maps are accessible via MAXScript."));
    return items;
}

const DialogResource DIALOG(IDD_MULTI_MAP_TEX, dialogItems());

MultiMapTexDlgProc multiMapProc;

// clang-format off
const ParamRow PARAMS[] = {
    intParam(Param::MODE, u"mode", MultiMapMode::MATERIAL_ID).range(0, 6).animatable().accessor(&modeAccessor)
        .comboBox(MAIN, {{u"Primitive", MultiMapMode::PRIMITIVE}, {u"Material", MultiMapMode::MATERIAL},
                         {u"Instance", MultiMapMode::INSTANCE}, {u"Material ID", MultiMapMode::MATERIAL_ID},
                         {u"Material GBuffer ID", MultiMapMode::MATERIAL_GBUFFER_ID},
                         {u"Object GBuffer ID", MultiMapMode::OBJECT_GBUFFER_ID},
                         {u"Mesh Element", MultiMapMode::MESH_ELEMENT}})
        .caption(u"Mode:"),
    intParam(Param::ITEMS, u"items", 6).localName(u"numberOfItems").range(1, MULTI_MAP_SLOT_COUNT).animatable()
        .spinner(MAIN).caption(u"Item count:"),
    texmapParam(Param::TEXMAPS, u"texmaps").localName(u"Texmaps").table(MULTI_MAP_SLOT_COUNT).subAnim()
        .control(TYPE_TEXMAPBUTTON, MAIN, rowIds(Ids::IDC_ROW_MAP)),
    colorParam(Param::COLORS, u"colors").localName(u"Colors").table(MULTI_MAP_SLOT_COUNT).animatable()
        .control(TYPE_COLORSWATCH, MAIN, rowIds(Ids::IDC_ROW_COLOR)),
    percentParam(Param::MIX_AMOUNT, u"mixAmount", 0.f).range(0, 100).animatable().spinner(MAIN)
        .caption(u"Mix amount:")
        .tooltip(u"Non-zero values enable random tinting of the colors. When enabled, the output color is randomly "
                 u"mixed with the average color computed from all input slots."),
    intParam(Param::SEED, u"seed", 0).localName(u"randomSeed").range(0, 9999).animatable().spinner(MAIN)
        .caption(u"Seed:"),
    percentParam(Param::HUE_RANDOM, u"hueRandom", 0.f).range(0, 100).animatable().spinner(MAIN)
        .caption(u"Hue random:")
        .tooltip(u"Controls randomization of the resulting color hue. The value specifies the max distance from the "
                 u"original hue (in a range of 0-100%). 0 disables randomization and 100% means that the hue is fully "
                 u"randomized."),
    floatParam(Param::FREQUENCY, u"frequency", 1.f).localName(u"Frequencies").table(MULTI_MAP_SLOT_COUNT)
        .range(0, 999).animatable().spinners(MAIN, frequencyIds()),
    percentParam(Param::GAMMA_RANDOM, u"gammaRandom", 0.f).range(0, 100).animatable().spinner(MAIN)
        .caption(u"Gamma random:")
        .tooltip(u"Adds additional randomization of midtones (gamma) to the result. 0% disables this randomization "
                 u"and 100% applies the maximum reasonable gamma randomization."),
    floatParam(Param::BLUR_MULTIPLIER, u"blurMultiplier", 1.f).localName(u"Blur multiplier").range(0, 100)
        .animatable().spinner(MAIN).caption(u"Blur multipier:")
        .tooltip(u"Multiplies each individual map blurring by this value (so 0 will turn off all blurring "
                 u"(filtering), and 1 will leave it untouched)."),
};
// clang-format on

RegisteredClassDesc<MultiMapTex> multiMapClass(MULTI_MAP_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixMultiMap",
                                               TEXMAP_CAT_COMP);
ParamBlockDesc2 multiMapBlock({.name = u"MultiMapTexPb",
                               .localName = u"MultiMapTex paramblock2",
                               .classDesc = &multiMapClass,
                               .version = MULTI_MAP_TEX_BLOCK_VERSION,
                               .rollouts = {{.id = MAIN,
                                             .dialogTemplate = IDD_MULTI_MAP_TEX,
                                             .title = u"Tamrix Multi Texmap",
                                             .proc = &multiMapProc}}},
                              PARAMS);

} // namespace

} // namespace Tamrix
