#pragma once

// The geometry groups of converters whose copies carry meshes of their own, so that copies of one mesh share it.

#include "tamrixlib/containers/arrayview.h"

#include <host/types.h>

#include <map>

class INode;
class Mesh;

namespace Tamrix {

class IGeometryGroup;
class ParseContext;
struct DisplacementEntry;

/// One geometry group for each distinct mesh, made when the mesh is first met, and none for a mesh that gives no
/// triangles.
class MeshGroups {
public:
    MeshGroups(ParseContext& parser, TimeValue t) : parser(parser), t(t) {}

    /// The mesh's group; null when it gives no triangles.
    IGeometryGroup* groupOf(Mesh* mesh, ArrayView<const DisplacementEntry> displacements);

    /// Every group goes when the node does.
    void registerWith(INode* node) const;

private:
    ParseContext& parser;
    TimeValue t;
    std::map<Mesh*, IGeometryGroup*> groups;
};

} // namespace Tamrix
