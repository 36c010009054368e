#pragma once

// The converters of the host's objects and of our own, each a file of its own. Each takes the parse that calls it and
// the record of one node; dispatch.cpp says which takes what.

#include "tamrixmax/parsers/nodeparser/parsecontext.h"

class Object;
class ParticleObject;

namespace Tamrix {

class IGeometryGroup;
namespace Abstract {
class Medium;
} // namespace Abstract
struct GeometrySample;

/// A record for each instance that a scatter of the scene-objects plug-in has generated for the frame.
void processScatter(ParseContext& context, INode* node, NodeRecords& records);

/// Whether a Particle Flow source's particles can be rendered as instances of their shapes: none of its events merges
/// them into one mesh.
bool canInstanceParticleFlow(INode* source);
/// An instance for each particle that has a shape, of a geometry group for each distinct shape.
void processParticleFlow(ParseContext& context, const NodeRecord& record, ::Object& object);

/// Fills the group with the object's render mesh. False when that has no triangles to show.
bool processGeometry(ParseContext& context, INode* node, ::Object& object,
                     ArrayView<const DisplacementEntry> displacements, IGeometryGroup& group,
                     ParticleRecords* particleData);
/// The second half of `processGeometry`, for those who have the meshes at hand. The node may be null.
bool fillGeometryGroup(ParseContext& context, INode* node, ArrayView<const GeometrySample> samples,
                       ArrayView<const DisplacementEntry> displacements, ParticleObject* particles,
                       IGeometryGroup& group, ParticleRecords* particleData);
/// Whether a fluid simulation's grid is to be shown as a volume rather than as a mesh.
bool isGridRenderedAsVolume(const ParseContext& context, ::Object& grid);

/// Our own light, and any of the host's. Both are for the main thread.
void parseLight(ParseContext& context, const NodeRecord& record);
void parseMaxLight(ParseContext& context, const NodeRecord& record);
/// Fills the group with the emitting surface of a light. False when that has no triangles.
bool addLightGeometry(ParseContext& context, INode* node, ::Object& light, IGeometryGroup& group);

/// Makes the node the scene's sun, unless it is switched off or there is one already. For the main thread.
void parseSun(ParseContext& context, const NodeRecord& record);
/// That of the sky in the background, if there is one. The sun must shine through the same air.
float getSkyTurbidity(const ParseContext& context);

/// Shows an OpenVDB volume grid as a medium; a file that cannot be read is reported. For the main thread.
void processVolumeGrid(ParseContext& context, const NodeRecord& record);
/// Gives the output bitmap its store of VR warps, emptied for this parse.
void prepareVrWarpStorage(ParseContext& context);
/// Adds the helper's warp to the output's store when the render is a VR one and its camera sees the warp.
void processVrWarp(ParseContext& context, const NodeRecord& record);
/// The fractal object as the engine's volume-fractal primitive, with the node's materials.
void processFractal(ParseContext& context, const NodeRecord& record);

/// Shows the medium inside a transparent box around its bounds, which are in the space of the node's object.
void addMediumInstance(IGeometryGroup& group, const NodeRecord& record, const String& name,
                       SharedPtr<Abstract::Medium> medium, TimeValue t, const Pos& minimum, const Pos& maximum);
/// Its triangles choose the material set of that slot.
void addMediumBox(IGeometryGroup& group, const Pos& minimum, const Pos& maximum, int materialSlot);

/// The message with the node's name, and an action that selects it.
void reportParserNodeError(const NodeRecord& record, const String& message, int code);
void reportParserNodeWarning(const NodeRecord& record, const String& message, int code);

} // namespace Tamrix
