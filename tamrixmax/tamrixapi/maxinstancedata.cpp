#include "tamrixmax/tamrixapi/maxinstancedata.h"

#include "tamrixlib/hashes/fasthash.h"
#include "tamrixmax/parsers/materialfactory/materialfactory.h"
#include "tamrixmaxshared/conversions.h"

#include <host/node.h>

#include <algorithm>
#include <sstream>

namespace Tamrix {
namespace {

std::uint64_t hashName(const INode* node) {
    const std::u16string_view name = node ? node->GetName() : u"";
    return Utils::hash(name.data(), name.size() * sizeof(char16_t));
}

std::uint64_t hashIndex(const std::int64_t instanceIndex) {
    return Utils::hash(&instanceIndex, sizeof(instanceIndex));
}

/// From names and not from handles, so that a scene's random variations survive merging it into another.
std::uint64_t hashInstance(const INode* node, const std::int64_t instanceIndex, const INode* sourceNode) {
    // Most instances are no copies, and a scene may have millions of them.
    static const std::uint64_t NOT_A_COPY_HASH = hashIndex(MaxInstanceData::NOT_A_COPY);
    const std::uint64_t indexHash =
        instanceIndex == MaxInstanceData::NOT_A_COPY ? NOT_A_COPY_HASH : hashIndex(instanceIndex);
    const std::uint64_t own = hashName(node) ^ indexHash;
    return sourceNode == node ? own : own ^ hashName(sourceNode) << 2;
}

/// Three numbers, or one that stands for all three.
Optional<Rgb> parseValue(String text) {
    text.replaceAll(u",", u" ");
    std::wistringstream stream(text.toWide());
    stream.imbue(std::locale::classic());
    float x, y, z;
    if (!(stream >> x)) {
        return {};
    }
    return stream >> y >> z ? Rgb(x, y, z, x) : Rgb(x, x, x, x);
}

} // namespace

MaxInstanceData::MaxInstanceData(INode* node, const int objectId, const Rgb& color, const int instanceIndex,
                                 INode* sourceNode, SharedPtr<const Stack<MaterialRequest>> materialRequests)
    : color(color),
      node(node),
      sourceNode(sourceNode),
      objectId(objectId),
      instanceIndex(instanceIndex),
      materialRequests(std::move(materialRequests)),
      hash(hashInstance(node, instanceIndex, sourceNode)) {
    if (node) {
        readUserProperties();
    }
}

MaxInstanceData::~MaxInstanceData() = default;

const Rgb* MaxInstanceData::findUserProperty(const String& key) const {
    const UserProperty* found = std::ranges::lower_bound(userProperties, key, {}, &UserProperty::key);
    return found != userProperties.end() && found->key == key ? &found->value : nullptr;
}

const MaxInstanceData::ParticleFlowData& MaxInstanceData::getParticle(const int primitiveIndex) const {
    const bool isListed = triangleParticles && primitiveIndex >= 0 && primitiveIndex < triangleParticles->size();
    return isListed ? (*triangleParticles)[primitiveIndex] : particle;
}

void MaxInstanceData::readUserProperties() {
    MSTR buffer;
    node->GetUserPropBuffer(buffer);
    // Most nodes have none, and a scene may have millions of nodes.
    if (buffer.isNull()) {
        return;
    }
    for (const String& line : fromMstr(buffer).explode(u"\n", String::ExplodeMode::DROP_EMPTY)) {
        const int equals = line.findFirstOf(u'=');
        if (equals == String::nPos) {
            continue;
        }
        if (const Optional<Rgb> value = parseValue(String(line.view().substr(equals + 1)))) {
            String key(line.view().substr(0, equals));
            key.trim();
            key.toLowerCase();
            setUserProperty(std::move(key), *value);
        }
    }
}

void MaxInstanceData::setUserProperty(String key, const Rgb& value) {
    UserProperty* place = std::ranges::lower_bound(userProperties, key, {}, &UserProperty::key);
    if (place != userProperties.end() && place->key == key) {
        place->value = value;
    } else {
        userProperties.insert(int(place - userProperties.begin()), {std::move(key), value});
    }
}

} // namespace Tamrix
