#include "tamrixlib/io/xmlwriter.h"

#include <engine/rayswitchermap.h>
#include <engine/resourcemanager.h>
#include <engine/shadecontext.h>

namespace Tamrix {

const ColorOrMap& RaySwitcherMap::getValue(const RayKind kind) const {
    const Optional<ColorOrMap>& value = overrides[int(kind)];
    return value ? *value : defaultValue;
}

Rgb RaySwitcherMap::evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const {
    alpha = 1.f;
    return getValue(context.getRayKind()).evalColor(context, cache);
}

float RaySwitcherMap::evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const {
    alpha = 1.f;
    return getValue(context.getRayKind()).evalMono(context, cache);
}

Dir RaySwitcherMap::evalBump(IShadeContext& context, MapEvalCache* cache) const {
    const SharedPtr<Abstract::Map>& map = getValue(context.getRayKind()).map;
    return map ? map->evalBump(context, cache) : Dir::ZERO;
}

Optional<XmlWriterNode> RaySwitcherMap::exportXml(IResourceManager& resources) const {
    static constexpr const char16_t* ELEMENT_NAMES[RAY_KIND_COUNT] = {u"normal", u"reflect", u"refract", u"direct"};

    XmlWriterNode element(u"map");
    element.addAttribute(u"class", u"RaySwitch");
    for (int kind = 0; kind < RAY_KIND_COUNT; ++kind) {
        resources.exportColorOrMap(getValue(RayKind(kind)), element.addChild(ELEMENT_NAMES[kind]));
    }
    return element;
}

String RaySwitcherMap::getName() const {
    return u"Ray switcher";
}

} // namespace Tamrix
