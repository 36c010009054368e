#pragma once

// Describes the host's maps for an exported scene file, which is rendered where there is no host to evaluate them.

#include "tamrixlib/io/xmlwriter.h"
#include "tamrixmax/tamrixapi/maxmap.h"

namespace Tamrix {

/// Describes the map in the element, or for a null map the colour. A map that the engine has nothing for is reported,
/// and described as solid red.
void exportTexmapXml(TimeValue t, IResourceManager& resources, Texmap* map, const Rgb& color, Flags<MapFlag> flags,
                     XmlWriterNode& element);

/// Answers the element for the map that is to be multiplied: `element` itself when both factors are 1.
XmlWriterNode& exportMultipliers(float colorMultiplier, float alphaMultiplier, XmlWriterNode& element);

} // namespace Tamrix
