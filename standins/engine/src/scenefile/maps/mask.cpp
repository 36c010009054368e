#include "standins/engine/src/scenefile/maps/factories.h"

#include "standins/engine/src/scenefile/maps/xmlmap.h"
#include "standins/engine/src/scenefile/maps/xmlread.h"
#include "standins/engine/src/scenefile/numbers.h"

#include "tamrixlib/io/xmlreader.h"
#include <engine/geometry.h>
#include <engine/shadecontext.h>

namespace Tamrix::SceneFile {
namespace {

/// A render element's mask: white where a surface meets a "set"'s conditions, one set for a "monochrome" mask and one
/// each for red, green and blue otherwise. A set asks for a "materialId", an "objectId" and a node that its "include"
/// lists or its "exclude" does not, any of them in a "union" and all of those that are on otherwise (an ID of -1 is
/// off, but a union compares it all the same).
class MaskMap final : public XmlMap {
public:
    MaskMap(const XmlReaderNode& element, const MapReading& reading) : XmlMap(element) {
        monochrome = readSwitch(element, u"monochrome");
        for (const XmlReaderNode& written : element.getAllChildren(u"set")) {
            sets.push(readSet(written, reading));
        }
        if (sets.size() != (monochrome ? 1 : 3)) {
            fail(element, monochrome ? String(u"a monochrome mask needs one set") : String(u"a mask needs three sets"));
        }
    }

    Rgb evalColor(IShadeContext& context, MapEvalCache*, float& alpha) const override {
        alpha = 1.f;
        if (context.getContextKind() != ContextKind::SURFACE) {
            return Rgb::BLACK.withAlpha(0.f);
        }
        const Abstract::InstanceData* const data = context.getInstanceData();
        const Hit hit{context.getMaterialGBufferId(), data ? data->getObjectId() : 0, context.getNode()};
        if (monochrome) {
            const float value = sets[0].evaluate(hit);
            return Rgb(value).withAlpha(value);
        }
        return Rgb(sets[0].evaluate(hit), sets[1].evaluate(hit), sets[2].evaluate(hit)).withAlpha(0.f);
    }

private:
    struct Hit {
        int materialId;
        int objectId;
        const INode* node;
    };

    struct Set {
        Optional<ExcludedNodes> nodes;
        int materialId = -1;
        int objectId = -1;
        bool isUnion = true;

        float evaluate(const Hit& hit) const {
            const bool nodeMatches = nodes && nodes->isListed(hit.node) == nodes->isIncludeMode();
            if (materialId == -1 && !nodes && objectId == -1) {
                return 0.f;
            }
            if (isUnion) {
                return hit.materialId == materialId || nodeMatches || hit.objectId == objectId ? 1.f : 0.f;
            }
            if ((materialId != -1 && materialId != hit.materialId) || (nodes && !nodeMatches)) {
                return 0.f;
            }
            return objectId == -1 || objectId == hit.objectId ? 1.f : 0.f;
        }
    };

    static Set readSet(const XmlReaderNode& element, const MapReading& reading) {
        Set set;
        const auto number = [&](const char16_t* name, const int fallback) {
            String text;
            if (!element.tryGetAttribute(name, text)) {
                return fallback;
            }
            const Stack<int> values = readInts(text, describePlace(element) + u'@' + name);
            if (values.size() != 1) {
                fail(element, String(name) + u" must be one whole number");
            }
            return values[0];
        };
        set.materialId = number(u"materialId", -1);
        set.objectId = number(u"objectId", -1);
        set.isUnion = number(u"union", 1) != 0;
        const XmlReaderNode* const include = element.getChild(u"include");
        const XmlReaderNode* const exclude = element.getChild(u"exclude");
        if (include && exclude) {
            fail(element, u"a set can include or exclude nodes, not both");
        }
        if (const XmlReaderNode* const list = include ? include : exclude) {
            if (!reading.nodeOf) {
                fail(*list, u"names nodes, which only a scene file numbers");
            }
            Stack<INode*> nodes;
            for (const int node : readInts(list->getValue(), describePlace(*list))) {
                if (node < 0 || node >= reading.nodeCount) {
                    fail(*list, u"names node " + toStr(node) + u" of " + toStr(reading.nodeCount));
                }
                nodes.push(reading.nodeOf(node));
            }
            set.nodes = ExcludedNodes(std::move(nodes), include != nullptr);
        }
        return set;
    }

    bool monochrome = true;
    Stack<Set> sets;
};

} // namespace

SharedPtr<Abstract::Map> makeMaskMap(const XmlReaderNode& element, const MapReading& reading) {
    return make<MaskMap>(element, reading);
}

} // namespace Tamrix::SceneFile
