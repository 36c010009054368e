#include "tamrixmax/tamrixapi/maxinstancedata.h"

#include "tamrixlib/hashes/fasthash.h"
#include "tamrixmax/parsers/materialfactory/materialfactory.h"
#include "tamrixmaxshared/conversions.h"

#include <host/node.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <sstream>
#include <string_view>
#include <type_traits>

namespace Tamrix {
namespace {

const std::uint64_t HASH_OF_NOTHING = Utils::hash(nullptr, 0);

/// How many letters the two texts of `count` letters begin with alike. Four letters are compared at once, as names
/// mostly differ only in their last letters.
std::size_t countSharedLetters(const char16_t* const a, const char16_t* const b, const std::size_t count) {
    static_assert(std::endian::native == std::endian::little, "the first letter is in the low bits");
    constexpr std::size_t AT_ONCE = sizeof(std::uint64_t) / sizeof(char16_t);
    std::size_t i = 0;
    for (; i + AT_ONCE <= count; i += AT_ONCE) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, sizeof(x));
        std::memcpy(&y, b + i, sizeof(y));
        if (x != y) {
            return i + std::size_t(std::countr_zero(x ^ y)) / (8 * sizeof(char16_t));
        }
    }
    while (i < count && a[i] == b[i]) {
        ++i;
    }
    return i;
}

/// The hashes of the beginnings of the name that a thread hashed last. Instances follow one another in the order of
/// their nodes, which are mostly named alike, as copies numbered in turn are: the hash of a name goes on from that of
/// the beginning that it shares with the name before, rather than from its first letter.
class NameHashes {
public:
    // Kept apart from its caller, so that the thread's copy is found once rather than at every use.
    [[gnu::noipa]] std::uint64_t of(const std::u16string_view name) {
        const std::size_t kept = std::min(name.size(), KEPT_LETTERS);
        const std::size_t shared = countSharedLetters(name.data(), letters, std::min(kept, length));
        for (std::size_t i = shared; i < kept; ++i) {
            letters[i] = name[i];
            beginnings[i] = Utils::hash(&name[i], sizeof(char16_t), i == 0 ? HASH_OF_NOTHING : beginnings[i - 1]);
        }
        length = kept;
        const std::uint64_t ofKept = kept == 0 ? HASH_OF_NOTHING : beginnings[kept - 1];
        return Utils::hash(name.data() + kept, (name.size() - kept) * sizeof(char16_t), ofKept);
    }

private:
    /// Longer names go on from the hash of as many letters.
    static constexpr std::size_t KEPT_LETTERS = 64;

    char16_t letters[KEPT_LETTERS] = {};
    /// Of the first i + 1 letters.
    std::uint64_t beginnings[KEPT_LETTERS] = {};
    std::size_t length = 0;
};
// Left to the thread when it ends: there is nothing to release.
static_assert(std::is_trivially_destructible_v<NameHashes>);

std::uint64_t hashName(const INode* node) {
    thread_local constinit NameHashes hashes;
    return hashes.of(node ? node->GetName() : u"");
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
