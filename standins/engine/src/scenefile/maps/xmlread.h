#pragma once

// Reading the parameters of a map's XML description: numbers, switches, the maps within and the mappings.

#include "standins/engine/src/scenefile/xmlmaps.h"

#include <type_traits>
#include <utility>

namespace Tamrix {

struct MapRandomizer;

namespace SceneFile {

/// The attribute's value, or an empty text.
String attribute(const XmlReaderNode& element, const String& name);

/// The word alone, trimmed, without regard to case.
bool isWord(const String& text, const char16_t* word);

/// What a table gives the word, without regard to case; nothing for a word that it lacks or for no word.
template <typename T, std::size_t N>
Optional<T> findWord(const Optional<String>& text, const std::pair<const char16_t*, T> (&table)[N]) {
    for (const auto& [word, value] : table) {
        if (text && isWord(*text, word)) {
            return value;
        }
    }
    return {};
}

/// What a table gives the child's word. A word that the table lacks fails as an unknown `what`, and so does no word
/// unless there is a fallback.
template <typename T, std::size_t N>
T readWord(const XmlReaderNode& element, const String& name, const std::pair<const char16_t*, T> (&table)[N],
           const String& what, const std::type_identity_t<Optional<T>>& fallback = {}) {
    const Optional<String> text = childText(element, name);
    if (!text && fallback) {
        return *fallback;
    }
    if (const Optional<T> value = findWord(text, table)) {
        return *value;
    }
    fail(element, u"unknown " + what + u" \"" + text.valueOr(u"") + u"\"");
}

/// The child's number, or the fallback where the element has no such child.
float readFloat(const XmlReaderNode& element, const String& name, float fallback);

/// A number that must lie above 0, such as a size; `what` names it in the message.
float readPositive(const XmlReaderNode& element, const String& name, float fallback, const String& what);

/// Three components, or as the description's vectors are also written, one for all three.
Rgb readVector(const XmlReaderNode& element, const String& name, const Rgb& fallback);

/// On where a child or an attribute of the name says "true" or "1".
bool readSwitch(const XmlReaderNode& element, const String& name);

/// The element that a parameter holds, as "child" or "amountB" hold one "map".
const XmlReaderNode* innerMap(const XmlReaderNode& element, const String& name);
const XmlReaderNode& requireInnerMap(const XmlReaderNode& element, const String& name);

/// The engine writes its mapping with a transform; the host's coordinates are written as offsets, tiling and a turn.
UvMapper::Config readMapping(const XmlReaderNode& uvMap);

/// The host's solid coordinates: the frame, then an offset and a tiling along each axis.
SolidPlacement readPlacement(const XmlReaderNode& uvMap);

/// Folds a coordinate into the unit tile; nothing beyond an edge that does not tile.
Optional<float> fold(float coordinate, UvMapper::WrapMode wrap);

/// Which parts of the scene a randomizing map tells apart, by its "mode" and "seed".
MapRandomizer readRandomizer(const XmlReaderNode& element);

} // namespace SceneFile
} // namespace Tamrix
