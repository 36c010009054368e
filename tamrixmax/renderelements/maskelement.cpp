#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/elementclass.h"
#include "tamrixmax/renderelements/listaccessor.h"
#include "tamrixmax/renderelements/maskmaps.h"
#include "tamrixmaxshared/exclusions.h"
#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxshared/ui/includeexclude.h"

#include <host/parammap.h>

#include <array>
#include <map>
#include <optional>
#include <span>

namespace Tamrix {

namespace {

/// The mask's node lists and include flags.
using MaskAccessor = ListAccessor;
MaskAccessor maskAccessor;

struct MaskParam {
    enum : ParamID {
        MODE = 203,
        OBJECT_MONO = 204,
        OBJECT_MONO_ON = 205,
        MATERIAL_MONO = 206,
        MATERIAL_MONO_ON = 207,
        NODES_MONO = 208,
        NODES_MONO_ON = 209,
        OPERATION = 228,
        NODES_MONO_INCLUDE = 232,
        OBJECT_R = 500,
        OBJECT_R_ON = 510,
        MATERIAL_R = 520,
        MATERIAL_R_ON = 530,
        NODES_R = 540,
        NODES_R_ON = 550,
        NODES_R_INCLUDE = 560,
    };
};

enum class MaskMode { MONOCHROME = 0, RGB = 1 };
/// How the conditions of one set combine.
enum class MaskOperation { UNION = 0, INTERSECTION = 1 };

constexpr int IDD_MASK = 2267;
constexpr int OBJECT_ID_LIMIT = 9001;
constexpr int MATERIAL_ID_LIMIT = 9999;

/// The parameters of one condition set, and the controls of its row.
struct MaskRow {
    ParamID objectId;
    ParamID objectOn;
    ParamID materialId;
    ParamID materialOn;
    ParamID nodes;
    ParamID nodesOn;
    ParamID include;
    int pickButton;
    int listButton;
    int materialSpinner;
    int objectSpinner;
    int materialCheck;
    int objectCheck;
    int manualCheck;
};

constexpr MaskRow monoRow = {MaskParam::OBJECT_MONO,
                             MaskParam::OBJECT_MONO_ON,
                             MaskParam::MATERIAL_MONO,
                             MaskParam::MATERIAL_MONO_ON,
                             MaskParam::NODES_MONO,
                             MaskParam::NODES_MONO_ON,
                             MaskParam::NODES_MONO_INCLUDE,
                             2195,
                             2196,
                             2193,
                             2199,
                             2194,
                             2200,
                             2197};

constexpr MaskRow channelRow(const int c, const std::array<int, 7> controls) {
    const ParamID offset = ParamID(c);
    return {ParamID(MaskParam::OBJECT_R + offset),
            ParamID(MaskParam::OBJECT_R_ON + offset),
            ParamID(MaskParam::MATERIAL_R + offset),
            ParamID(MaskParam::MATERIAL_R_ON + offset),
            ParamID(MaskParam::NODES_R + offset),
            ParamID(MaskParam::NODES_R_ON + offset),
            ParamID(MaskParam::NODES_R_INCLUDE + offset),
            controls[0],
            controls[1],
            controls[2],
            controls[3],
            controls[4],
            controls[5],
            controls[6]};
}

/// The monochrome row, then red, green and blue.
constexpr MaskRow MASK_ROWS[] = {
    monoRow,
    channelRow(0, {2205, 2206, 2203, 2209, 2204, 2210, 2207}),
    channelRow(1, {2186, 2187, 2184, 2190, 2185, 2191, 2188}),
    channelRow(2, {2177, 2178, 2175, 2181, 2176, 2182, 2179}),
};

/// The rows of each mode.
constexpr std::span<const MaskRow> MONO_ROWS(MASK_ROWS, 1);
constexpr std::span<const MaskRow> CHANNEL_ROWS(MASK_ROWS + 1, 3);

constexpr const MCHAR* CHANNEL_NAMES[] = {u"R", u"G", u"B"};
constexpr const MCHAR* CHANNEL_WORDS[] = {u"r", u"g", u"b"};

MaskConditions readConditions(const IParamBlock2& block, const MaskRow& row, const bool isUnion, const TimeValue t) {
    MaskConditions set;
    set.isUnion = isUnion;
    set.objectId = block.GetInt(row.objectOn, t) ? block.GetInt(row.objectId, t) : -1;
    set.materialId = block.GetInt(row.materialOn, t) ? block.GetInt(row.materialId, t) : -1;
    if (block.GetInt(row.nodesOn, t)) {
        set.nodes = Utils::getExcludedNodes(&block, row.nodes, row.include);
    }
    return set;
}

class MaskElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams& params, RenderElementData& data) override {
        const TimeValue t = params.time;
        const bool monochrome = MaskMode(paramBlock->GetInt(MaskParam::MODE, t)) == MaskMode::MONOCHROME;
        const bool isUnion = MaskOperation(paramBlock->GetInt(MaskParam::OPERATION, t)) == MaskOperation::UNION;
        Stack<MaskConditions> sets;
        for (const MaskRow& row : monochrome ? MONO_ROWS : CHANNEL_ROWS) {
            sets.push(readConditions(*paramBlock, row, isUnion, t));
        }
        data.pass = RenderPass::MAP;
        data.overrideBackground = true;
        data.map = makeShared<MaskTexmap>(monochrome, std::move(sets));
    }
};

class MaskDlgProc final : public DlgProcBase {
    void onInitDialog(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        auto& buttons = open[dialog];
        for (int i = 0; i < int(std::size(MASK_ROWS)); ++i) {
            const MaskRow& row = MASK_ROWS[i];
            buttons[i].emplace(dialog, row.listButton, row.pickButton, block, row.nodes, row.include,
                               Utils::PickModeButton::Mode::ADD_SELECTION);
        }
    }

    void onCommand(TimeValue, IParamBlock2*, const HWND dialog, const WPARAM command, LPARAM) override {
        for (std::optional<Utils::IncludeExcludeButtons>& buttons : open[dialog]) {
            if (buttons && buttons->onCommand(command)) {
                return;
            }
        }
    }

    void onPaint(TimeValue, IParamBlock2* const block, const HWND dialog) override {
        const bool monochrome = MaskMode(block->GetInt(MaskParam::MODE)) == MaskMode::MONOCHROME;
        auto& buttons = open[dialog];
        for (int i = 0; i < int(std::size(MASK_ROWS)); ++i) {
            const MaskRow& row = MASK_ROWS[i];
            const bool active = (i == 0) == monochrome;
            Utils::setParamsEnabled(block, {row.objectId, row.objectOn, row.materialId, row.materialOn, row.nodesOn},
                                    active);
            if (buttons[i]) {
                buttons[i]->setEnabled(active);
                buttons[i]->updateCaption();
            }
        }
    }

    void onDestroy(TimeValue, IParamBlock2*, const HWND dialog) override { open.erase(dialog); }

    std::map<HWND, std::array<std::optional<Utils::IncludeExcludeButtons>, std::size(MASK_ROWS)>> open;
} maskProc;

std::vector<ParamRow> maskParams() {
    std::vector<ParamRow> rows = {
        intParam(MaskParam::MODE, u"mode", int(MaskMode::MONOCHROME))
            .range(0, 1)
            .animatable()
            .radioButtons(ELEMENT_ROLLOUT, {{2211, u"Monochromatic mode:", int(MaskMode::MONOCHROME)},
                                            {2212, u"RGB mode:", int(MaskMode::RGB)}}),
        intParam(MaskParam::OPERATION, u"operation", int(MaskOperation::UNION))
            .localName(u"multipleConditionsMixing")
            .range(0, 1)
            .animatable()
            .comboBox(
                ELEMENT_ROLLOUT, 2201,
                {{u"Union (OR)", int(MaskOperation::UNION)}, {u"Intersection (AND)", int(MaskOperation::INTERSECTION)}})
            .caption(u"Multiple conditions mixing:"),
    };
    const auto addRow = [&](const MaskRow& row, const MSTR prefix, const MSTR word) {
        const MSTR localPrefix = word == u"" ? MSTR(u"mono") : word;
        rows.push_back(intParam(row.objectId, u"object" + prefix, 0)
                           .localName(localPrefix + u"ObjectGBuffer")
                           .range(0, OBJECT_ID_LIMIT)
                           .animatable()
                           .spinner(ELEMENT_ROLLOUT, row.objectSpinner - 1, row.objectSpinner)
                           .spinScale(1.f)
                           .caption(u" "));
        rows.push_back(boolParam(row.objectOn, u"object" + prefix + u"On", false)
                           .localName(localPrefix + u"ObjectGBufferUse")
                           .animatable()
                           .checkBox(ELEMENT_ROLLOUT, row.objectCheck)
                           .caption(u"Object GBuf ID:"));
        rows.push_back(intParam(row.materialId, u"material" + prefix, 0)
                           .localName(localPrefix + u"MaterialGBuffer")
                           .range(0, MATERIAL_ID_LIMIT)
                           .animatable()
                           .spinner(ELEMENT_ROLLOUT, row.materialSpinner - 1, row.materialSpinner)
                           .spinScale(1.f)
                           .caption(u" "));
        rows.push_back(boolParam(row.materialOn, u"material" + prefix + u"On", false)
                           .localName(localPrefix + u"MaterialGBufferUse")
                           .animatable()
                           .checkBox(ELEMENT_ROLLOUT, row.materialCheck)
                           .caption(u"Material GBuf ID:"));
        rows.push_back(nodeParam(row.nodes, u"nodes" + prefix)
                           .table()
                           .localName(localPrefix + u"ManualSelection")
                           .accessor(&maskAccessor));
        rows.push_back(boolParam(row.nodesOn, u"nodes" + prefix + u"On", false)
                           .localName(localPrefix + u"ManualSelectionUse")
                           .animatable()
                           .checkBox(ELEMENT_ROLLOUT, row.manualCheck)
                           .caption(u"Manual selection:"));
        rows.push_back(boolParam(row.include, u"nodes" + prefix + u"IncludeMod", true)
                           .localName(localPrefix + u"ManualSelectionIncludeMode")
                           .animatable()
                           .resetDefault()
                           .accessor(&maskAccessor));
    };
    addRow(MONO_ROWS[0], u"Mono", u"");
    for (std::size_t c = 0; c < CHANNEL_ROWS.size(); ++c) {
        addRow(CHANNEL_ROWS[c], CHANNEL_NAMES[c], CHANNEL_WORDS[c]);
    }
    return rows;
}

DialogItem maskRowItems(const MaskRow& row, const MCHAR* const caption) {
    return Dlg::group(caption, {
                                   Dlg::row({Dlg::param(row.objectOn), Dlg::param(row.objectId)}),
                                   Dlg::row({Dlg::param(row.materialOn), Dlg::param(row.materialId)}),
                                   Dlg::row({Dlg::param(row.nodesOn), Dlg::smallButton(row.pickButton, u"+"),
                                             Dlg::custButton(row.listButton, u"List...")}),
                               });
}

// clang-format off
const DialogResource MASK_DIALOG(IDD_MASK, {
    Dlg::param(MaskParam::MODE),
    Dlg::paramRow(MaskParam::OPERATION),
    maskRowItems(MASK_ROWS[0], u"Monochromatic"),
    maskRowItems(MASK_ROWS[1], u"R channel"),
    maskRowItems(MASK_ROWS[2], u"G channel"),
    maskRowItems(MASK_ROWS[3], u"B channel"),
});
// clang-format on

ElementClass<MaskElement> maskClass({u"TMasking_Mask", {0x65ad627c, 0x68853451}, RenderPass::MAP},
                                    {u"maskPb", u"Mask PB", IDD_MASK, u"Tamrix Mask element", &maskProc}, maskParams());

} // namespace

ClassDesc& Catalogue::mask = maskClass.desc;

} // namespace Tamrix
