#include "tamrixmax/renderelements/maskmaps.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tamrixlib/platform/systeminfo.h"
#include "tamrixmaxshared/contract/instancedata.h"

#include <engine/library.h>
#include <engine/resourcemanager.h>
#include <engine/shadecontext.h>

namespace Tamrix {

float MaskConditions::evaluate(const int hitMaterialId, const int hitObjectId, const INode* const hitNode) const {
    const bool hasNodes = !nodes.getNodes().isEmpty();
    const bool nodeMatches = hasNodes && nodes.isListed(hitNode) == nodes.isIncludeMode();
    if (materialId == -1 && !hasNodes && objectId == -1) {
        return 0.f;
    }
    if (isUnion) {
        // Switched-off IDs are compared too: a surface without an ID has -1 as well.
        return hitMaterialId == materialId || nodeMatches || hitObjectId == objectId ? 1.f : 0.f;
    }
    if ((materialId != -1 && materialId != hitMaterialId) || (hasNodes && !nodeMatches)) {
        return 0.f;
    }
    return objectId == -1 || objectId == hitObjectId ? 1.f : 0.f;
}

MaskTexmap::MaskTexmap(const bool monochrome, Stack<MaskConditions> sets)
    : monochrome(monochrome), sets(std::move(sets)) {
    TAMRIX_CHECK(this->sets.size() == (monochrome ? 1 : 3));
}

Rgb MaskTexmap::evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const {
    alpha = 1.f;
    if (context.getContextKind() != ContextKind::SURFACE) {
        return Rgb::BLACK.withAlpha(0.f);
    }
    const Abstract::InstanceData* const data = context.getInstanceData();
    const int objectId = data ? data->getObjectId() : 0;
    const int materialId = context.getMaterialGBufferId();
    const INode* const node = context.getNode();
    const auto evaluate = [&](const MaskConditions& set) { return set.evaluate(materialId, objectId, node); };
    if (monochrome) {
        const float value = evaluate(sets[0]);
        return Rgb(value).withAlpha(value);
    }
    return Rgb(evaluate(sets[0]), evaluate(sets[1]), evaluate(sets[2])).withAlpha(0.f);
}

float MaskTexmap::evalMono(IShadeContext&, MapEvalCache*, float&) const {
    TAMRIX_STOP();
}

Dir MaskTexmap::evalBump(IShadeContext&, MapEvalCache*) const {
    TAMRIX_STOP();
}

/// Each set's conditions, with its nodes named as the description names them. A node that it leaves out has no
/// surface there, but the node condition stays on.
Optional<XmlWriterNode> MaskTexmap::exportXml(IResourceManager& resources) const {
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"Mask").addAttribute(u"monochrome", monochrome ? u"1" : u"0");
    for (const MaskConditions& set : sets) {
        XmlWriterNode& written = element.addChild(u"set");
        written.addAttribute(u"materialId", set.materialId)
            .addAttribute(u"objectId", set.objectId)
            .addAttribute(u"union", set.isUnion ? u"1" : u"0");
        if (!set.nodes.getNodes().isEmpty()) {
            String numbers;
            for (INode* const node : set.nodes.getNodes()) {
                if (const Optional<String> reference = resources.referToNode(node)) {
                    numbers << (numbers.isEmpty() ? u"" : u" ") << *reference;
                }
            }
            written.addChild(set.nodes.isIncludeMode() ? u"include" : u"exclude", numbers);
        }
    }
    return element;
}

Rgb WireColorTexmap::evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const {
    alpha = 1.f;
    const auto* const data = context.getContextKind() == ContextKind::SURFACE
                                 ? dynamic_cast<const IMaxInstanceData*>(context.getInstanceData())
                                 : nullptr;
    return data ? data->getColor() : Rgb::BLACK.withAlpha(0.f);
}

float WireColorTexmap::evalMono(IShadeContext&, MapEvalCache*, float&) const {
    TAMRIX_STOP();
}

Dir WireColorTexmap::evalBump(IShadeContext&, MapEvalCache*) const {
    TAMRIX_STOP();
}

/// Scene files carry each instance's colour.
Optional<XmlWriterNode> WireColorTexmap::exportXml(IResourceManager&) const {
    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"WireColor");
    return element;
}

TextTexmap::TextTexmap() {
    shader.setText(u"Computer: " + getComputerName() + u", Tamrix " + Library::getLibVersion());
}

Rgb TextTexmap::evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const {
    alpha = 1.f;
    return shader.eval(context);
}

float TextTexmap::evalMono(IShadeContext&, MapEvalCache*, float&) const {
    TAMRIX_STOP();
}

Dir TextTexmap::evalBump(IShadeContext&, MapEvalCache*) const {
    TAMRIX_STOP();
}

/// It shows only in a pass of the plug-in's render.
Optional<XmlWriterNode> TextTexmap::exportXml(IResourceManager&) const {
    return {};
}

} // namespace Tamrix
