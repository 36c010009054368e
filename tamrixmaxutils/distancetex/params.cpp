#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmaxutils/distancetex/distancetex.h"
#include "tamrixmaxutils/distancetex/rollout.h"
#include "tamrixmaxutils/framework/classdescs.h"

#include <host/custcontrols.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/parammap.h>
#include <host/shape.h>
#include <windows/dialogtemplate.h>

namespace Tamrix {

namespace {

constexpr DWORD DISTANCE_TEX_BLOCK_VERSION = 20160808;

using Param = DistanceTexParam;
constexpr MapID MAIN = 0;

/// Takes what has a surface or a curve to measure the distance to: geometry, shapes, our lights and scatters.
class NodeValidator final : public PBValidator {
public:
    BOOL Validate(PB2Value&) override { TAMRIX_STOP(); }

    BOOL Validate(PB2Value& value, ReferenceMaker*, ParamID, int) override {
        auto* const node = dynamic_cast<INode*>(value.r);
        ::Object* const object = node ? node->EvalWorldState(GetCOREInterface()->GetTime(), TRUE).obj : nullptr;
        if (!object) {
            return FALSE;
        }
        return object->CanConvertToType(splineShapeClassID) || object->ClassID() == TAMRIX_LIGHT_CLASS_ID ||
               object->ClassID() == TAMRIX_SCATTER_CLASS_ID || object->SuperClassID() == GEOMOBJECT_CLASS_ID;
    }
};

NodeValidator nodeValidator;

/// The rollout follows every value and every change of the list: its caption counts the nodes.
class DistanceTexAccessor final : public PBAccessor {
public:
    void Set(PB2Value&, ReferenceMaker* const owner, ParamID, int, TimeValue) override { refresh(owner); }

    void TabChanged(tab_changes, Tab<PB2Value>*, ReferenceMaker* const owner, ParamID, int, int) override {
        refresh(owner);
    }

private:
    static void refresh(ReferenceMaker* const owner) {
        if (const IParamBlock2* const block = owner ? owner->GetParamBlock(0) : nullptr) {
            block->GetDesc()->InvalidateUI();
        }
    }
};

DistanceTexAccessor distanceAccessor;
DistanceTexDlgProc distanceProc;

const char16_t* const SCALE_TOOLTIP =
    u"When used, both near and far distances will be multiplied by the color values in the Distance scale map. A "
    u"value of 1 (white) means near and far distances will be unchanged, while lower values will reduce both near and "
    u"far distances.\n\nUse this to add noise or variation to the distance calculations.";

using namespace Dlg;
// clang-format off
const DialogResource DIALOG(IDD_DISTANCE_TEX, {
    group(u"Node input", {
        label(u"Distance from:"),
        row({column({smallButton(IDC_DISTANCE_PICK, u"+"), smallButton(IDC_DISTANCE_REMOVE, u"-")}),
             param(Param::NODES)}),
        custButton(IDC_DISTANCE_EDIT_LIST, u"List...").fills(),
    }),
    paragraph(IDC_DISTANCE_SCATTER_WARNING,
              u"WARNING: Distance texture only uses first 5 million triangles from each scatter object.", 2)
        .hidden()
        .collapsing(),
    group(u"Output transform", {
        paramRow(Param::COLOR_NEAR, {param(Param::TEXMAP_NEAR), param(Param::TEXMAP_NEAR_ON)}),
        paramRow(Param::DISTANCE_NEAR),
        paramRow(Param::COLOR_FAR, {param(Param::TEXMAP_FAR), param(Param::TEXMAP_FAR_ON)}),
        paramRow(Param::DISTANCE_FAR),
        row({param(Param::USE_INSIDE), param(Param::COLOR_INSIDE), param(Param::TEXMAP_INSIDE),
             param(Param::TEXMAP_INSIDE_ON)}),
        paramRow(Param::DISTANCE_SCALE_TEXMAP, {param(Param::DISTANCE_SCALE_TEXMAP_ON)}),
    }),
});

const ParamRow PARAMS[] = {
    nodeParam(Param::NODES, u"nodes").table().validator(&nodeValidator).accessor(&distanceAccessor)
        .nodeListBox(MAIN, IDC_DISTANCE_NODE_LIST).caption(u"Distance from:"),
    alphaColorParam(Param::COLOR_NEAR, u"colorNear", {0.f, 0.f, 0.f, 1.f}).animatable()
        .colorSwatch(MAIN, 6340).caption(u"Color near:"),
    alphaColorParam(Param::COLOR_FAR, u"colorFar", {1.f, 1.f, 1.f, 1.f}).animatable()
        .colorSwatch(MAIN, 6348).caption(u"Color far:"),
    texmapParam(Param::TEXMAP_NEAR, u"texmapNear").subObject(0).texmapButton(MAIN, 6341),
    texmapParam(Param::TEXMAP_FAR, u"texmapFar").subObject(1).texmapButton(MAIN, 6350),
    worldParam(Param::DISTANCE_NEAR, u"distanceNear", 0.f).range(0, 10000000).animatable()
       .spinner(MAIN, 6344, 6346).caption(u"Distance near:")
        .tooltip(u"When any surface of any objects included in the 'Distance from' list is closer than this "
                 u"distance, Color/texmap near will be used. For distances between near and far, a blend between the "
                 u"near and far colors/texmaps will be used."),
    worldParam(Param::DISTANCE_FAR, u"distanceFar", 100.f).range(0, 10000000).animatable()
       .spinner(MAIN, 6354, 6355).caption(u"Distance far:")
        .tooltip(u"When all surfaces of any objects included in the 'Distance from' list are farther than this "
                 u"distance, Color/texmap far will be used. For distances between near and far, a blend between the "
                 u"near and far colors/texmaps will be used."),
    texmapParam(Param::DISTANCE_SCALE_TEXMAP, u"distanceScaleTexmap").subObject(2)
        .texmapButton(MAIN, 6362).caption(u"Distance scale:").tooltip(SCALE_TOOLTIP),
    boolParam(Param::TEXMAP_NEAR_ON, u"texmapNearOn", true).animatable()
        .checkBox(MAIN, 6342).caption(u" "),
    boolParam(Param::TEXMAP_FAR_ON, u"texmapFarOn", true).animatable()
        .checkBox(MAIN, 6352).caption(u" "),
    boolParam(Param::DISTANCE_SCALE_TEXMAP_ON, u"distanceScaleTexmapOn", true).animatable()
       .checkBox(MAIN, 6363).caption(u" ").tooltip(SCALE_TOOLTIP),
    alphaColorParam(Param::COLOR_INSIDE, u"colorInside", {1.f, 0.f, 0.f, 1.f}).animatable()
       .colorSwatch(MAIN, 6356),
    texmapParam(Param::TEXMAP_INSIDE, u"texmapInside").subObject(3)
        .texmapButton(MAIN, 6357),
    boolParam(Param::TEXMAP_INSIDE_ON, u"texmapInsideOn", true).animatable()
        .checkBox(MAIN, 6107).caption(u" "),
    boolParam(Param::USE_INSIDE, u"useInside").animatable().checkBox(MAIN, 6108)
        .caption(u"Color inside:")
        .tooltip(u"When checked, a different color/texmap will be applied for points that are 'inside' (based on the "
                 u"shading normal) the 'Distance from' objects. When unchecked, the same distance gradient as for "
                 u"outside objects will be used."),
    boolParam(Param::SCATTER_WARNING, u"scatterWarning").animatable().transient(),
};
// clang-format on

RegisteredClassDesc<DistanceTex> distanceClass(DISTANCE_TEX_CLASS_ID, TEXMAP_CLASS_ID, u"TamrixDistance",
                                               TEXMAP_CAT_3D);
ParamBlockDesc2 distanceBlock({.name = u"TamrixDistancePb",
                               .localName = u"Tamrix Distance Texmap Paramblock",
                               .classDesc = &distanceClass,
                               .version = DISTANCE_TEX_BLOCK_VERSION,
                               .rollouts = {{.id = MAIN,
                                             .dialogTemplate = IDD_DISTANCE_TEX,
                                             .title = u"Tamrix Distance Texmap",
                                             .proc = &distanceProc}}},
                              PARAMS);

} // namespace

} // namespace Tamrix
