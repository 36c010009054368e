#pragma once

// Reading the numbers, switches and values of a scene file's records, each checked before it reaches the engine.

#include "standins/engine/src/scenefile/numbers.h"
#include "standins/engine/src/scenefile/schema.h"
#include "standins/engine/src/scenefile/xmlmaps.h"
#include "tamrixlib/io/xmlreader.h"

#include <engine/animated.h>
#include <engine/camera.h>
#include <engine/excludednodes.h>
#include <engine/material.h>
#include <engine/primitives.h>
#include <engine/renderelement.h>
#include <engine/scene.h>
#include <engine/sun.h>

namespace Tamrix::SceneFile {

// A record's numbers and switches, and its inputs of a colour or a map, each read from the `element` into `data` under
// its own name.
#define TAMRIX_READ_FIELD(field) readField(element, u## #field, data.field);
#define TAMRIX_READ_INPUT(field)                                                                                       \
    if (const XmlReaderNode* input = element.getChild(u## #field)) {                                                   \
        data.field = readColorOrMap(reading, *input);                                                                  \
    }

/// Larger pictures than this are taken for a fault of the file.
inline constexpr int LARGEST_SIDE = 65536;
inline constexpr int MOST_SEGMENTS = 256;
/// The host's channels 0 to 99.
inline constexpr int MOST_MAP_CHANNELS = 100;

/// The child of the name; a fault of the file where the element lacks it.
const XmlReaderNode& requireChild(const XmlReaderNode& element, const String& name);

/// The attribute's value, or nothing where the element lacks it.
Optional<String> attributeOf(const XmlReaderNode& element, const String& name);

/// The attribute's text as one whole number; `name` names it in the message.
int readInt(const XmlReaderNode& element, const String& name, const String& text);

/// Which numbers an enumeration may take.
bool isValid(RefractionMode, int value);
bool isValid(AlphaMode, int value);
bool isValid(AnisotropyOrientation, int value);
bool isValid(BokehShape, int value);
bool isValid(DistortionKind, int value);
bool isValid(ProjectionType, int value);
bool isValid(SunColorMode, int value);
bool isValid(IdKind, int value);
bool isValid(MaterialComponent, int value);
bool isValid(VelocityMode, int value);
bool isValid(VectorDisplacement, int value);
bool isValid(DisplacementSizeType, int value);
bool isValid(std::uint8_t, int value);
bool isValid(int, int value);

/// An attribute that is absent leaves the field at its default.
template <typename T>
void readField(const XmlReaderNode& element, const char16_t* name, T& field) {
    const Optional<String> text = attributeOf(element, name);
    if (!text) {
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        const int value = readInt(element, name, *text);
        if (value != 0 && value != 1) {
            fail(element, String(name) + u" must be 0 or 1");
        }
        field = value == 1;
    } else if constexpr (std::is_floating_point_v<T>) {
        field = readFloats(*text, 1, describePlace(element) + u'@' + name)[0];
    } else {
        const int value = readInt(element, name, *text);
        if (!isValid(field, value)) {
            fail(element, String(name) + u" cannot be " + toStr(value));
        }
        field = T(value);
    }
}

template <typename T>
T parseValue(const XmlReaderNode& element, const String& text);

template <>
float parseValue(const XmlReaderNode& element, const String& text);
template <>
Pos parseValue(const XmlReaderNode& element, const String& text);
template <>
Dir parseValue(const XmlReaderNode& element, const String& text);
template <>
Rgb parseValue(const XmlReaderNode& element, const String& text);
template <>
AffineTm parseValue(const XmlReaderNode& element, const String& text);
template <>
Matrix33 parseValue(const XmlReaderNode& element, const String& text);

template <typename T>
void readAttribute(const XmlReaderNode& element, const char16_t* name, T& field) {
    if (const Optional<String> text = attributeOf(element, name)) {
        field = parseValue<T>(element, *text);
    }
}

/// Its text, or one "sample" child for each sample.
template <typename T>
void readAnimated(const XmlReaderNode& parent, const String& name, AnimatedType<T>& value) {
    const XmlReaderNode* const element = parent.getChild(name);
    if (!element) {
        return;
    }
    if (!element->getChild(u"sample")) {
        value = AnimatedType<T>(parseValue<T>(*element, element->getValue()));
        return;
    }
    AnimatedType<T> samples;
    for (const XmlReaderNode& sample : element->getAllChildren(u"sample")) {
        samples.samples.push(parseValue<T>(sample, sample.getValue()));
    }
    if (samples.samples.size() < 2 || samples.samples.size() > MOST_SEGMENTS + 1) {
        fail(*element, u"a value that changes needs from 2 to " + toStr(MOST_SEGMENTS + 1) + u" samples");
    }
    value = std::move(samples);
}

/// Addresses that stand for the nodes of a file, which the engine only compares. They stay for the program's life,
/// as a scene may keep them after the next file is read.
INode* placeholderNode(int index);

ExcludedNodes toExcludedNodes(const std::pair<Stack<int>, bool>& list);

} // namespace Tamrix::SceneFile
