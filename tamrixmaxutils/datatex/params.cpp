#include "tamrixmaxshared/ui/dlgprocbase.h"
#include "tamrixmaxutils/datatex/datatex.h"
#include "tamrixmaxutils/framework/classdescs.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD DATA_TEX_BLOCK_VERSION = 1983712;
constexpr int IDD_DATA_TEX = 5234;
constexpr MapID MAIN = 0;

using Mode = DataTexMode;

using namespace Dlg;
const DialogResource DIALOG(IDD_DATA_TEX, {paramRow(DataTexParam::MODE), label(u"Mostly just debugging stuff")});

// clang-format off
const ParamRow PARAMS[] = {
    intParam(DataTexParam::MODE, u"mode", Mode::WIRE_COLOR).range(0, DATA_TEX_MODE_COUNT - 1).animatable()
        .comboBox(MAIN, {{u"[DEBUG] Primitive type", Mode::PRIMITIVE_TYPE},
                         {u"[DEBUG] Material type", Mode::MATERIAL_TYPE},
                         {u"[DEBUG] BSDF type", Mode::BSDF_TYPE},
                         {u"[DEBUG] DUVW", Mode::DUVW},
                         {u"[DEBUG] Abs(DUVW)", Mode::ABS_DUVW},
                         {u"[DEBUG] Pixel:world ratio", Mode::PIXEL_WORLD_RATIO},
                         {u"[DEBUG] Tangent", Mode::TANGENT},
                         {u"Wire color", Mode::WIRE_COLOR},
                         {u"World position", Mode::WORLD_POSITION},
                         {u"Shading normal", Mode::SHADING_NORMAL},
                         {u"Geometry normal", Mode::GEOMETRY_NORMAL},
                         {u"Dot product shading", Mode::DOT_PRODUCT},
                         {u"Z-depth", Mode::Z_DEPTH},
                         {u"Backside hit", Mode::BACKSIDE_HIT},
                         {u"Instance ID", Mode::INSTANCE_ID},
                         {u"Material ID", Mode::MATERIAL_ID},
                         {u"Primitive ID", Mode::PRIMITIVE_ID},
                         {u"Object Space Normal", Mode::OBJECT_SPACE_NORMAL},
                         {u"Object Gradient", Mode::OBJECT_GRADIENT}})
        .caption(u"Mode:"),
};
// clang-format on

RegisteredClassDesc<DataTex> dataClass(DATA_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixData", TEXMAP_CAT_2D);
ParamBlockDesc2 dataBlock({.name = u"TamrixDataTexCd",
                           .localName = u"DataTex paramblock",
                           .classDesc = &dataClass,
                           .version = DATA_TEX_BLOCK_VERSION,
                           .rollouts = {{.id = MAIN,
                                         .dialogTemplate = IDD_DATA_TEX,
                                         .title = u"Tamrix Data Visualization Texmap",
                                         .proc = Utils::emptyDlgProc()}}},
                          PARAMS);

} // namespace

} // namespace Tamrix
