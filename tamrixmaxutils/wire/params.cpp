#include "tamrixmaxutils/framework/classdescs.h"
#include "tamrixmaxutils/framework/enablingdlgproc.h"
#include "tamrixmaxutils/wire/wiretex.h"

#include <host/parammap.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD WIRE_TEX_BLOCK_VERSION = 1983712;
constexpr int IDD_WIRE_TEX = 5608;

using Param = WireTexParam;
constexpr MapID MAIN = 0;

/// The colours and widths of edges and corners count only while they are shown, and only the widths of the chosen
/// measure. The widths switch their arrows only.
class WireTexDlgProc final : public EnablingDlgProc {
    std::vector<Rule> getRules(const BlockValues& values) const override {
        const bool edges = values.isOn(Param::EDGES_ON);
        const bool vertices = values.isOn(Param::VERTICES_ON);
        const bool inPixels = values.is(Param::WIDTH_MODE, WireWidthMode::PIXELS);
        return {
            {{Param::EDGE_COLOR, Param::ALL_EDGES}, edges},
            {{Param::VERTEX_COLOR}, vertices},
            {{arrowsOf(Param::EDGE_WIDTH_PIXELS)}, edges && inPixels},
            {{arrowsOf(Param::VERTEX_WIDTH_PIXELS)}, vertices && inPixels},
            {{arrowsOf(Param::EDGE_WIDTH_WORLD)}, edges && !inPixels},
            {{arrowsOf(Param::VERTEX_WIDTH_WORLD)}, vertices && !inPixels},
        };
    }
};

WireTexDlgProc wireProc;

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_WIRE_TEX, {
    paramRow(Param::BASE_COLOR, {param(Param::BASE_MAP), param(Param::BASE_MAP_ON)}),
    row({param(Param::ALL_EDGES), param(Param::WIDTH_MODE, int(WireWidthMode::WORLD_UNITS)),
         param(Param::WIDTH_MODE, int(WireWidthMode::PIXELS))}),
    row({param(Param::EDGES_ON), param(Param::EDGE_COLOR), param(Param::EDGE_WIDTH_WORLD),
         param(Param::EDGE_WIDTH_PIXELS)}),
    row({param(Param::VERTICES_ON), param(Param::VERTEX_COLOR), param(Param::VERTEX_WIDTH_WORLD),
         param(Param::VERTEX_WIDTH_PIXELS)}),
    paramRow(Param::FALLOFF),
});

const ParamRow PARAMS[] = {
    alphaColorParam(Param::BASE_COLOR, u"baseColor", {0.5f, 0.5f, 0.5f, 1.f}).animatable().colorSwatch(MAIN, 5567)
        .caption(u"Base color:"),
    alphaColorParam(Param::VERTEX_COLOR, u"vertexColor", {1.f, 1.f, 1.f, 1.f}).animatable().colorSwatch(MAIN, 5568),
    alphaColorParam(Param::EDGE_COLOR, u"edgeColor", {0.f, 0.f, 0.f, 1.f}).animatable().colorSwatch(MAIN, 5566),
    floatParam(Param::EDGE_WIDTH_PIXELS, u"edgeWidthPixels", 0.3f).localName(u"edgesWidthPixels").range(0, 99)
        .animatable().spinner(MAIN, 5571, 5572),
    worldParam(Param::EDGE_WIDTH_WORLD, u"edgeWidthWorld", 1.f).localName(u"edgesWidthWorldUnits")
        .range(0, INFINITE_FLOAT).animatable().spinner(MAIN, 5577, 5578),
    intParam(Param::WIDTH_MODE, u"widthMode").range(0, 1).animatable()
        .radioButtons(MAIN, {{5559, u"Pixels", int(WireWidthMode::PIXELS)},
                             {5563, u"World units", int(WireWidthMode::WORLD_UNITS)}})
        .tooltip(u"Determines the way the thickness of edge/vertex coloring is computed.\n\n-\"World\" means all "
                 u"edges/vertices are the same width, measured in the world units.\n\n-\"Pixels\" means the width "
                 u"changes so it is always projected to the same number of pixels in the resulting image."),
    boolParam(Param::ALL_EDGES, u"allEdges").animatable().checkBox(MAIN, 5565).caption(u"All edges")
        .tooltip(u"Shows all edges, including the hidden triangle mesh edges in quad/ngon geometry."),
    boolParam(Param::EDGES_ON, u"edgesOn", true).animatable().checkBox(MAIN, 5569).caption(u"Edges"),
    boolParam(Param::VERTICES_ON, u"verticesOn").animatable().checkBox(MAIN, 5570).caption(u"Vertices"),
    floatParam(Param::VERTEX_WIDTH_PIXELS, u"vertexWidthPixels", 0.3f).range(0, 99).animatable()
        .spinner(MAIN, 5573, 5574),
    worldParam(Param::VERTEX_WIDTH_WORLD, u"vertexWidthWorld", 1.f).localName(u"vertexWidthWorldUnits")
        .range(0, INFINITE_FLOAT).animatable().spinner(MAIN, 5575, 5576),
    texmapParam(Param::BASE_MAP, u"baseMap").localName(u"baseTexmap").subObject(0).texmapButton(MAIN, 5749),
    boolParam(Param::BASE_MAP_ON, u"baseMapOn", true).animatable().checkBox(MAIN, 5950).caption(u" "),
    floatParam(Param::FALLOFF, u"falloff").range(0, 1).animatable().spinner(MAIN, 5580, 5582).caption(u"Falloff:")
        .tooltip(u"Nonzero values create a gradient between the edge/vertex color and the base color."),
};
// clang-format on

RegisteredClassDesc<WireTex> wireClass(WIRE_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixWire", TEXMAP_CAT_3D);
ParamBlockDesc2 wireBlock(
    {.name = u"TamrixWirePb",
     .localName = u"Wire tex paramblock",
     .classDesc = &wireClass,
     .version = WIRE_TEX_BLOCK_VERSION,
     .rollouts = {{.id = MAIN, .dialogTemplate = IDD_WIRE_TEX, .title = u"Tamrix Wire Texmap", .proc = &wireProc}}},
    PARAMS);

} // namespace

} // namespace Tamrix
