#include "tamrixmaxutils/hairmtl/hairmtl.h"

#include <host/paramblock.h>
#include <host/parammap.h>

namespace Tamrix {

namespace {

using namespace Dlg;
using Param = HairMtlParam;
using Slot = HairMtlSlot;

enum { IDD_HAIR_MTL_BASIC = 3200, IDD_HAIR_MTL_MAPS };

DialogItem mappedRow(const ParamID id, const MapSlot& slot) {
    return paramRow(id, {mapButton(slot)});
}

/// Keeps to the columns of the rows that have a small button.
DialogItem plainRow(const ParamID id) {
    return paramRow(id, {smallButton(IDC_STATIC).hidden()});
}

// clang-format off
const DialogResource BASIC_DIALOG(IDD_HAIR_MTL_BASIC, {
    group(u"Color", {
        plainRow(Param::LEVEL_TINT),
        mappedRow(Param::COLOR_TINT, Slot::TINT),
        mappedRow(Param::MELANIN, Slot::MELANIN),
        mappedRow(Param::TRANSMISSION, Slot::TRANSMISSION),
        mappedRow(Param::PHEOMELANIN, Slot::PHEOMELANIN),
        plainRow(Param::RANDOMIZE_MELANIN),
    }),
    group(u"Reflection", {
        group(u"Colored reflection", {
            mappedRow(Param::GLOSSINESS, Slot::GLOSSINESS),
            mappedRow(Param::COLORED_SPECULAR, Slot::COLORED_SPECULAR),
        }),
        group(u"Colorless reflection", {
            mappedRow(Param::COLORLESS_GLOSSINESS, Slot::COLORLESS_GLOSSINESS),
            mappedRow(Param::COLORLESS_SPECULAR, Slot::COLORLESS_SPECULAR),
        }),
        mappedRow(Param::SOFTNESS, Slot::SOFTNESS),
        mappedRow(Param::GLINT_STRENGTH, Slot::GLINT_STRENGTH),
        paramRow(Param::HIGHLIGHT_SHIFT, {label(u"deg.").width(30), mapButton(Slot::HIGHLIGHT_SHIFT)}),
        mappedRow(Param::IOR, Slot::IOR),
    }),
    group(u"Diffuse", {
        plainRow(Param::LEVEL_DIFFUSE),
        mappedRow(Param::COLOR_DIFFUSE, Slot::DIFFUSE),
    }),
    group(u"Opacity", {
        plainRow(Param::LEVEL_OPACITY),
        mappedRow(Param::COLOR_OPACITY, Slot::OPACITY),
    }),
    group(u"Advanced", {
        paramRow(Param::G_BUFFER_OVERRIDE),
        paramRow(Param::GI_SIMPLIFICATION),
    }),
});

const DialogResource MAPS_DIALOG(IDD_HAIR_MTL_MAPS, mapList({
    Slot::TINT, Slot::MELANIN, Slot::PHEOMELANIN, Slot::TRANSMISSION,
    Slot::GLOSSINESS, Slot::COLORED_SPECULAR, Slot::COLORLESS_GLOSSINESS, Slot::COLORLESS_SPECULAR,
    Slot::SOFTNESS, Slot::GLINT_STRENGTH, Slot::HIGHLIGHT_SHIFT, Slot::IOR,
    Slot::DIFFUSE, Slot::OPACITY, Slot::BUMP,
}));
// clang-format on

/// Hair has no rule that switches a control off: the procedures only run the small buttons.
class HairMtlDlgProc final : public SlotDlgProc {
public:
    HairMtlDlgProc() : SlotDlgProc(HAIR_MTL_SLOT_TABLE) {}
};

} // namespace

std::vector<RolloutDesc> describeHairMtlRollouts() {
    static HairMtlDlgProc basic, maps;
    return {
        {BASIC_ROLLOUT, IDD_HAIR_MTL_BASIC, u"Basic options", &basic},
        {MAPS_ROLLOUT, IDD_HAIR_MTL_MAPS, u"Maps", &maps},
    };
}

} // namespace Tamrix
