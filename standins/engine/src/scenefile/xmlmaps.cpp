#include "standins/engine/src/scenefile/xmlmaps.h"

#include "standins/engine/src/scenefile/maps/factories.h"
#include "standins/engine/src/scenefile/maps/strandmaps.h"
#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/xmlreader.h"

#include <engine/scenefile.h>

namespace Tamrix::SceneFile {
namespace {

using MakeMap = SharedPtr<Abstract::Map> (*)(const XmlReaderNode&, const MapReading&);

/// Spelt alike but for case, "Mix" and "mix" are two classes; any other is looked up without regard to case, for
/// descriptions spell some of them either way.
const std::pair<const char16_t*, MakeMap> CASED_MAP_CLASSES[] = {{u"mix", makeLayerMixMap}};
const std::pair<const char16_t*, MakeMap> MAP_CLASSES[] = {
    {u"Solid", make<SolidMap>},
    {u"Texture", makeTextureMap},
    {u"checker", makeCheckerMap},
    {u"Mix", makeMixMap},
    {u"ToneMap", makeToneMapMap},
    {u"Sky", makeSkyMap},
    {u"Channel", makeChannelMap},
    {u"Interpolation", makeInterpolationMap},
    {u"gradient", makeGradientMap},
    {u"Falloff", makeFalloffMap},
    {u"Fresnel", makeFresnelMap},
    {u"Curve", makeCurveMap},
    {u"Noise", makeNoiseMap},
    {u"ColorCorrectMap", makeColorCorrectMap},
    {u"Wire", makeWireMap},
    {u"Data", makeDataMap},
    {u"AmbientOcclusion", makeAmbientOcclusionMap},
    {u"RaySwitcher", makeRaySwitchMap},
    {u"RaySwitch", makeRaySwitchMap},
    {u"MultiMap", makeMultiMapMap},
    {u"Normal", makeNormalMap},
    {u"RoundEdges", makeRoundEdgesMap},
    {u"UvwRandomizer", makeUvwRandomizerMap},
    {u"Mask", makeMaskMap},
    {u"hairStrand", readStrandValueMap},
    {u"hairStrandColor", readStrandColorMap},
    {u"WireColor", makeWireColorMap},
};

/// The map of one element, by its class.
SharedPtr<Abstract::Map> readOneMap(const XmlReaderNode& element, const MapReading& reading) {
    const String className = attribute(element, u"class");
    MapReading inner = reading;
    if (const XmlReaderNode* uvMap = element.getChild(u"uvMap")) {
        // The host's solid coordinates name a frame; its planar ones, and the engine's, a mapping.
        const Optional<String> mode = childText(*uvMap, u"mode");
        if (!mode || (!isWord(*mode, u"local") && !isWord(*mode, u"world"))) {
            inner.coordinates = readMapping(*uvMap);
        }
        inner.solid = readPlacement(*uvMap);
    }
    for (const auto& [name, makeMap] : CASED_MAP_CLASSES) {
        if (className == name) {
            return withHostBump(element, makeMap(element, inner), inner);
        }
    }
    for (const auto& [name, makeMap] : MAP_CLASSES) {
        if (className.equalsIgnoringCase(name)) {
            return withHostBump(element, makeMap(element, inner), inner);
        }
    }
    if (!reading.drawnRed) {
        fail(element, u"the map class \"" + className + u"\" cannot be rendered here");
    }
    reading.drawnRed->push(describePlace(element) + u": the map class \"" + className + u"\" is drawn in red");
    return makeShared<SolidMap>(Rgb(1.f, 0.f, 0.f, 1.f));
}

} // namespace

Optional<String> childText(const XmlReaderNode& element, const String& name) {
    const XmlReaderNode* const child = element.getChild(name);
    return child ? Optional<String>(child->getValue()) : Optional<String>();
}

String describePlace(const XmlReaderNode& element) {
    String place = element.getName();
    for (const XmlReaderNode* parent = element.getParent(); parent && parent->getParent();
         parent = parent->getParent()) {
        place = parent->getName() + u'/' + place;
    }
    return place;
}

void fail(const XmlReaderNode& element, const String& what) {
    throw Exception(describePlace(element) + u": " + what);
}

SharedPtr<Abstract::Map> readXmlMap(const XmlReaderNode& element, const MapReading& reading) {
    bool readsEdgeTables = false;
    MapReading inner = reading;
    inner.readsEdgeTables = &readsEdgeTables;
    SharedPtr<Abstract::Map> map = readOneMap(element, inner);
    if (readsEdgeTables) {
        if (auto* const described = dynamic_cast<XmlMap*>(map.get())) {
            described->setReadsEdgeTables();
        }
        if (reading.readsEdgeTables) {
            *reading.readsEdgeTables = true;
        }
    }
    return map;
}

SharedPtr<Abstract::Map> readMap(const XmlReaderNode& element, const Io::Path& folder) {
    return readXmlMap(element, {.folder = folder,
                                .coordinates = {},
                                .solid = {},
                                .sun = nullptr,
                                .drawnRed = nullptr,
                                .nodeCount = 0,
                                .nodeOf = nullptr,
                                .readsEdgeTables = nullptr});
}

} // namespace Tamrix::SceneFile
