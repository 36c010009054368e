#pragma once

// The maps that a description names by class, each built from its element; the table of classes lists them.

#include "standins/engine/src/scenefile/xmlmaps.h"

namespace Tamrix::SceneFile {

SharedPtr<Abstract::Map> makeTextureMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeCheckerMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeGradientMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeNoiseMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeInterpolationMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeMixMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeLayerMixMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeFalloffMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeFresnelMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeCurveMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeToneMapMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeChannelMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeSkyMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeColorCorrectMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeWireMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeWireColorMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeDataMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeAmbientOcclusionMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeRaySwitchMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeMultiMapMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeNormalMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeRoundEdgesMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeUvwRandomizerMap(const XmlReaderNode& element, const MapReading& reading);
SharedPtr<Abstract::Map> makeMaskMap(const XmlReaderNode& element, const MapReading& reading);

/// The map with the bump that the host gives its patterns, where a "hostBump" names their frame: "uv" for those on
/// the unit square, "world" or "object" for those that fill space.
SharedPtr<Abstract::Map> withHostBump(const XmlReaderNode& element, SharedPtr<Abstract::Map> map,
                                      const MapReading& reading);

} // namespace Tamrix::SceneFile
