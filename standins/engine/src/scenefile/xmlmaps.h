#pragma once

// Maps rebuilt from the XML map description, for renders without the application that described them.

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/io/path.h"

#include <engine/excludednodes.h>
#include <engine/map.h>
#include <engine/uvmapper.h>

namespace Tamrix {

class XmlReaderNode;
struct SunParamsSharedWithSky;

namespace SceneFile {

/// Where the maps that fill space find their points: in the object's frame, the world's or a mapping channel, moved by
/// an offset and then scaled, each along its own axis.
struct SolidPlacement {
    enum class Frame { OBJECT, WORLD, UVW };
    Frame frame = Frame::OBJECT;
    int mapChannel = 1;
    Dir offset = Dir::ZERO;
    Dir scale = Dir(1.f);
};

/// What the elements of one description have in common while they are read.
struct MapReading {
    /// Where the images are found.
    Io::Path folder;
    /// What a "uvMap" of an outer element set, for the procedural maps within it that have none of their own.
    UvMapper::Config coordinates;
    /// What a "uvMap" of an outer element set for the maps within it that fill space.
    SolidPlacement solid;
    /// The sun of the scene that the maps belong to, which a sky follows as it does in the application's renders.
    /// Without one a sky keeps the direction that its description names.
    const SunParamsSharedWithSky* sun = nullptr;
    /// Where maps of classes that cannot be rendered here are listed, each drawn in red in its place, as the
    /// application draws the maps that it cannot describe, and what of a description cannot be kept. Without a list
    /// such maps are refused.
    Stack<String>* drawnRed = nullptr;
    /// How many nodes the file numbers, and the node of each number, for the maps that name nodes. Without them
    /// such maps are refused.
    int nodeCount = 0;
    INode* (*nodeOf)(int number) = nullptr;
    /// Set by a map that reads the meshes' own tables of edges, so that the maps around it, which describe themselves
    /// again as they were read, ask for the tables as it does.
    bool* readsEdgeTables = nullptr;
};

/// Throws an Exception that names the element for anything that it cannot rebuild.
SharedPtr<Abstract::Map> readXmlMap(const XmlReaderNode& element, const MapReading& reading);

/// The text of a child element, or nothing.
Optional<String> childText(const XmlReaderNode& element, const String& name);

/// Where an element lies in its description, as in "map/child/map", for messages.
String describePlace(const XmlReaderNode& element);

/// Throws an Exception that names the place of the element.
[[noreturn]] void fail(const XmlReaderNode& element, const String& what);

} // namespace SceneFile
} // namespace Tamrix
