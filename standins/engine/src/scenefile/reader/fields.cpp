#include "standins/engine/src/scenefile/reader/fields.h"

#include <deque>
#include <mutex>

namespace Tamrix::SceneFile {
namespace {

/// Places, directions and transforms must be finite; only a few single numbers, such as a far clipping plane, may be
/// infinite.
Stack<float> readFinite(const XmlReaderNode& element, const String& text, const int count) {
    Stack<float> values = readFloats(text, count, describePlace(element));
    for (const float value : values) {
        if (!std::isfinite(value)) {
            fail(element, u"holds a number that is not finite");
        }
    }
    return values;
}

} // namespace

const XmlReaderNode& requireChild(const XmlReaderNode& element, const String& name) {
    const XmlReaderNode* const child = element.getChild(name);
    if (!child) {
        fail(element, u"\"" + name + u"\" is missing");
    }
    return *child;
}

Optional<String> attributeOf(const XmlReaderNode& element, const String& name) {
    String value;
    return element.tryGetAttribute(name, value) ? Optional<String>(value) : Optional<String>();
}

int readInt(const XmlReaderNode& element, const String& name, const String& text) {
    const Stack<int> values = readInts(text, describePlace(element) + u'@' + name);
    if (values.size() != 1) {
        fail(element, name + u" must be one whole number");
    }
    return values[0];
}

bool isValid(const RefractionMode, const int v) {
    return v >= 0 && v <= 2;
}
bool isValid(const AlphaMode, const int v) {
    return (v >= 0 && v <= 2) || (v >= 4 && v <= 6);
}
bool isValid(const AnisotropyOrientation, const int v) {
    return v == 0 || v == 1;
}
bool isValid(const BokehShape, const int v) {
    return v >= 0 && v <= 2;
}
bool isValid(const DistortionKind, const int v) {
    return v >= 0 && v <= 2;
}
bool isValid(const ProjectionType, const int v) {
    return v >= 0 && v <= 5;
}
bool isValid(const SunColorMode, const int v) {
    return v >= 0 && v <= 2;
}
bool isValid(const IdKind, const int v) {
    return v >= 0 && v <= 4;
}
bool isValid(const MaterialComponent, const int v) {
    return v >= 0 && v <= 4;
}
bool isValid(const VelocityMode, const int v) {
    return v == 0 || v == 1;
}
bool isValid(const VectorDisplacement, const int v) {
    return v >= 0 && v <= 2;
}
bool isValid(const DisplacementSizeType, const int v) {
    return v == 0 || v == 1;
}
bool isValid(const std::uint8_t, const int v) {
    return v >= 0 && v <= 255;
}
bool isValid(const int, const int) {
    return true;
}

template <>
float parseValue(const XmlReaderNode& element, const String& text) {
    return readFloats(text, 1, describePlace(element))[0];
}
template <>
Pos parseValue(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFinite(element, text, 3);
    return {v[0], v[1], v[2]};
}
template <>
Dir parseValue(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFinite(element, text, 3);
    return {v[0], v[1], v[2]};
}
template <>
Rgb parseValue(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFinite(element, text, 4);
    return {v[0], v[1], v[2], v[3]};
}
template <>
AffineTm parseValue(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFinite(element, text, 12);
    return AffineTm({v[0], v[1], v[2], v[3]}, {v[4], v[5], v[6], v[7]}, {v[8], v[9], v[10], v[11]});
}
template <>
Matrix33 parseValue(const XmlReaderNode& element, const String& text) {
    const Stack<float> v = readFinite(element, text, 9);
    return Matrix33({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]});
}

INode* placeholderNode(const int index) {
    static std::mutex mutex;
    static std::deque<char> placeholders;
    const std::lock_guard lock(mutex);
    while (int(placeholders.size()) <= index) {
        placeholders.emplace_back();
    }
    return reinterpret_cast<INode*>(&placeholders[std::size_t(index)]);
}

ExcludedNodes toExcludedNodes(const std::pair<Stack<int>, bool>& list) {
    Stack<INode*> nodes;
    for (const int node : list.first) {
        nodes.push(placeholderNode(node));
    }
    return ExcludedNodes(std::move(nodes), list.second);
}

} // namespace Tamrix::SceneFile
