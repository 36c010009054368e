#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/shadecontext.h>

namespace Tamrix::SceneFile {
namespace {

/// Another value for each kind of ray: the plug-in's map names its four values "base", "reflect", "refract" and
/// "direct", each a map; the engine's names them "normal", "reflect", "refract" and "direct", each a map or a colour.
class RaySwitchMap final : public XmlMap {
public:
    RaySwitchMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        const bool isEngines = attribute(element, u"class").equalsIgnoringCase(u"RaySwitch");
        const char16_t* const names[RAY_KIND_COUNT] = {isEngines ? u"normal" : u"base", u"reflect", u"refract",
                                                       u"direct"};
        for (int kind = 0; kind < RAY_KIND_COUNT; ++kind) {
            const XmlReaderNode* const value = element.getChild(names[kind]);
            if (!value) {
                fail(element, u"a ray switch needs \"" + String(names[kind]) + u"\"");
            }
            if (const XmlReaderNode* const map = value->getChild(u"map")) {
                values[kind] = readXmlMap(*map, reading);
            } else if (isEngines) {
                values[kind] = makeShared<SolidMap>(readVector(element, names[kind], Rgb()).withAlpha(1.f));
            } else {
                fail(*value, u"\"" + String(names[kind]) + u"\" holds no map");
            }
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return valueFor(context).evalColor(context, cache, alpha);
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        return valueFor(context).evalMono(context, cache, alpha);
    }

    Dir evalBump(IShadeContext& context, MapEvalCache* cache) const override {
        return valueFor(context).evalBump(context, cache);
    }

private:
    const Abstract::Map& valueFor(const IShadeContext& context) const {
        const int kind = int(context.getRayKind());
        return *values[kind >= 0 && kind < RAY_KIND_COUNT ? kind : 0];
    }

    SharedPtr<Abstract::Map> values[RAY_KIND_COUNT];
};

} // namespace

SharedPtr<Abstract::Map> makeRaySwitchMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<RaySwitchMap>(element, reading);
}

} // namespace Tamrix::SceneFile
