#pragma once

// What the files of the map export share.

#include "tamrixlib/io/xmlwriter.h"
#include "tamrixlib/utility/expected.h"
#include "tamrixmax/tamrixapi/hostmaps.h"
#include "tamrixmax/tamrixapi/maxmap.h"

class IParamBlock2;
class StdTexoutGen;

namespace Tamrix {

/// One map that is being described.
struct MapExport {
    TimeValue time;
    IResourceManager& resources;
    Flags<MapFlag> flags;
    Texmap& map;
    /// What the map's own slot would show without it.
    Rgb color;

    const IParamBlock2& block() const;
    /// Describes a map below this one.
    void exportInput(Texmap* input, const Rgb& fallback, XmlWriterNode& element) const;
    /// Adds a parameter that holds the slot's map, or its colour while there is no map that is on.
    XmlWriterNode& exportColorSlot(const HostMap::ColorSlot& slot, const String& name, XmlWriterNode& element) const;
};

/// The element that the map's coordinates belong to, which is null for none; or what kept the map from being
/// described, which is empty when its whole class cannot be.
using Translation = Expected<XmlWriterNode*>;

/// For the host's own maps.
Translation translateHostMap(const MapExport& source, XmlWriterNode& element);
Translation translateFalloff(const MapExport& source, XmlWriterNode& element);

// These wrap the element as often as needed, and answer the one for the map itself.
XmlWriterNode& exportTextureOutput(StdTexoutGen* output, TimeValue t, XmlWriterNode& element);
XmlWriterNode& exportBitmapChannels(Texmap& map, XmlWriterNode& element);

/// Adds the map's UV or XYZ coordinates, if it has any.
void exportCoordinates(const MapExport& source, XmlWriterNode& element);

inline XmlWriterNode& setClass(XmlWriterNode& element, const String& className) {
    return element.addAttribute(u"class", className);
}

inline void setSolid(XmlWriterNode& element, const Rgb& color) {
    setClass(element, u"Solid").setValue(toStr(color));
}

/// Adds a parameter that holds a map, and answers the element of that map.
inline XmlWriterNode& addMapParam(XmlWriterNode& element, const String& name) {
    return element.addChild(name).addChild(u"map");
}

/// Answers the element of the map that `wrapper` works on.
inline XmlWriterNode& addWrapped(XmlWriterNode& wrapper) {
    return addMapParam(wrapper, u"child");
}

/// Makes the element a blend, by its parameter "amountB", or another operation on its parameters "a" and "b".
inline void setMix(XmlWriterNode& element, const String& originalClass, const String& operation = u"mix") {
    setClass(element, u"Mix").addAttribute(u"originalMapClass", originalClass).addChild(u"operation", operation);
}

} // namespace Tamrix
