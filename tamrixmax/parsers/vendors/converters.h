#pragma once

// The converters of other vendors' objects: the instancers, the hair objects, the host's Hair and Fur, the fluid
// simulators and V-Ray's lights. They read those objects only through their parameter blocks and interfaces.

#include "tamrixmax/parsers/nodeparser/parsecontext.h"

class Object;

namespace Tamrix {

class IGeometryGroup;

/// A record for each copy of a forest that has a model node.
void processForestPack(ParseContext& context, INode* node, NodeRecords& records);
/// A record for each copy of the instancer's model node, placed in the space of its reference node.
void processNodeInstancer(ParseContext& context, INode* node, NodeRecords& records);
/// Finds the entry points of the MultiScatter plug-in's file, the first time only. Answers whether they are all there.
bool loadMultiScatterBridge();
/// The copies of every MultiScatter object of the scene at once, when its plug-in is loaded. Once per parse.
void processMultiscatter(ParseContext& context, NodeRecords& records);
/// Puts the copies of an instancer whose copies carry their own meshes straight into the scene: a geometry group for
/// each distinct mesh, with an instance for each copy.
void processMeshInstancer(ParseContext& context, const NodeRecord& record);

/// Fill the group with the strands of another maker's hair object. False when none has points or segments.
bool processStrandHair(ParseContext& parser, ::Object& object, INode* node, IGeometryGroup& group);
bool processBezierHair(ParseContext& parser, ::Object& object, INode* node, IGeometryGroup& group);

/// Adds the strands that the host's Hair and Fur grows on the node as a render instance of their own. For the main
/// thread.
void processHairAndFur(ParseContext& context, const NodeRecord& record);

/// Throws Utils::InvalidParam when the light's block is not the one that it knows.
void parseVrayLight(ParseContext& context, const NodeRecord& record);

/// Shows a fluid simulator's grid as a medium, when the installed simulator is recent enough. The object is the
/// node's base object.
void processPhoenixFd(ParseContext& context, const NodeRecord& record, ::Object& object);
void warnPhoenixFoam(const NodeRecord& record);
/// In an interactive render's re-parse, before the grid is read: brings the simulator to the render's time.
void preparePhoenixInteractive(ParseContext& context, const NodeRecord& record, ::Object& object);

/// Shows a FumeFX simulation's cache of the frame as a medium. The object is the node's evaluated one.
void processFumeFx(ParseContext& context, const NodeRecord& record, ::Object& object);
/// Whether the installed FumeFX is recent enough. Known once for the process, from the first FumeFX node found.
bool isFumeFxSupported(ParseContext& context);

} // namespace Tamrix
