#include "tamrixmax/parsers/nodeparser/meshgroups.h"

#include "tamrixmax/parsers/nodeparser/converters.h"
#include "tamrixmax/parsers/nodeparser/geometrysample.h"

#include <engine/geometry.h>
#include <engine/scene.h>

namespace Tamrix {

IGeometryGroup* MeshGroups::groupOf(Mesh* const mesh, const ArrayView<const DisplacementEntry> displacements) {
    auto [found, isNew] = groups.try_emplace(mesh, nullptr);
    if (isNew) {
        IGeometryGroup& group = parser.getScene().getGeometryGroup(-1);
        const GeometrySample sample{.mesh = mesh, .time = t};
        if (fillGeometryGroup(parser, nullptr, ArrayView(&sample, 1), displacements, nullptr, group, nullptr)) {
            found->second = &group;
        } else {
            parser.getScene().remove(&group);
        }
    }
    return found->second;
}

void MeshGroups::registerWith(INode* const node) const {
    for (const auto& [mesh, group] : groups) {
        if (group) {
            parser.registerNodeDependency(node, group);
        }
    }
}

} // namespace Tamrix
