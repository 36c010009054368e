#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"
#include "standins/engine/src/scenefile/numbers.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/aoshader.h>
#include <engine/shadecontext.h>

namespace Tamrix::SceneFile {
namespace {

/// How much of the hemisphere above the point the scene hides within a distance, which a map within may scale. The
/// surfaces that hide are those of every node but the ones that "includeExclude" lists as "excluded", only those that
/// it lists as "included", only those of the point's own node ("Same") or only those of the others ("Other").
class AmbientOcclusionMap final : public MonoXmlMap {
public:
    AmbientOcclusionMap(const XmlReaderNode& element, const MapReading& reading) : MonoXmlMap(element) {
        const float samples = readFloat(element, u"samples", float(shader.sampleCount));
        if (!(samples >= 1.f && samples <= float(MAX_SAMPLES)) || samples != std::floor(samples)) {
            fail(element, u"the samples must be a whole number from 1 to " + toStr(MAX_SAMPLES));
        }
        shader.sampleCount = int(samples);
        shader.rayConcentration = readFloat(element, u"concentration", shader.rayConcentration);
        shader.colorExponent = readFloat(element, u"spread", shader.colorExponent);
        if (!(shader.rayConcentration >= 0.f) || !(shader.colorExponent > 0.f)) {
            fail(element, u"the concentration must be 0 or more and the spread above 0");
        }
        const float normalMode = readFloat(element, u"normalMode", 0.f);
        if (normalMode != 0.f && normalMode != 1.f && normalMode != 2.f) {
            fail(element, u"unknown normal mode");
        }
        shader.normalMode = AoShader::NormalMode(int(normalMode));
        const Rgb offset = readVector(element, u"directionOffset", Rgb(0.f));
        shader.directionOffset = Dir(offset.r, offset.g, offset.b);
        maxDistance = readFloat(element, u"maxDistance", 0.f);
        if (const XmlReaderNode* const mapped = innerMap(element, u"mappedDistance")) {
            distance = readXmlMap(*mapped, reading);
        }
        using enum AoShader::ExcludeMode;
        const std::pair<const char16_t*, AoShader::ExcludeMode> modes[] = {
            {u"List", LIST}, {u"Same", SAME}, {u"Other", OTHER}};
        shader.excludeMode = readWord(element, u"excludeMode", modes, u"exclusion", LIST);
        if (const XmlReaderNode* const list = element.getChild(u"includeExclude")) {
            shader.setExcludedNodes(readNodes(*list, reading));
        }
    }

    float evalMono(IShadeContext& context, MapEvalCache* cache, float& alpha) const override {
        float ignored = 1.f;
        const float reach = distance ? maxDistance * distance->evalMono(context, cache, ignored) : maxDistance;
        alpha = 1.f;
        return shader.eval(context, reach, context.getPosition());
    }

private:
    static constexpr int MAX_SAMPLES = 4096;

    /// The nodes by their numbers in the file, all "included" or all "excluded"; a list of none includes none.
    static ExcludedNodes readNodes(const XmlReaderNode& list, const MapReading& reading) {
        if (!reading.nodeOf) {
            fail(list, u"names nodes, which only a scene file numbers");
        }
        Stack<INode*> nodes;
        Optional<bool> includes;
        bool mixed = false;
        list.enumerateChildren([&](const XmlReaderNode& entry) {
            const bool included = entry.getName() == u"included";
            if (!included && entry.getName() != u"excluded") {
                fail(entry, u"a list of nodes holds only \"included\" or \"excluded\"");
            }
            mixed = mixed || (includes && *includes != included);
            includes = included;
            const Stack<int> number = readInts(entry.getValue(), describePlace(entry));
            if (number.size() != 1 || number[0] < 0 || number[0] >= reading.nodeCount) {
                fail(entry, u"names node " + entry.getValue().trimmed() + u" of " + toStr(reading.nodeCount));
            }
            nodes.push(reading.nodeOf(number[0]));
        });
        if (mixed) {
            fail(list, u"a list of nodes either includes or excludes them");
        }
        return ExcludedNodes(std::move(nodes), includes.valueOr(true));
    }

    AoShader shader;
    float maxDistance = 0.f;
    SharedPtr<Abstract::Map> distance;
};

} // namespace

SharedPtr<Abstract::Map> makeAmbientOcclusionMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<AmbientOcclusionMap>(element, reading);
}

} // namespace Tamrix::SceneFile
