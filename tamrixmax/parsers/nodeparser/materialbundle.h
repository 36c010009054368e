#pragma once

#include "tamrixmax/parsers/materialfactory/materialfactory.h"

#include <compare>
#include <map>

namespace Tamrix {

/// The materials of one node, slot by slot. A face takes the slot of its material id, modulo their number.
struct MaterialBundle {
    Stack<IMaterialSet> sets;
    Stack<MaterialRequest> requests;
    Stack<DisplacementEntry> displacements;
};

/// Settings are equivalent when they give the same surface, or nearly so.
std::weak_ordering compareDisplacement(const DisplacementSettings& a, const DisplacementSettings& b);

/// For every material id, each list starting over at its end. Nodes with equivalent requests can share geometry.
std::weak_ordering compareDisplacement(ArrayView<const MaterialRequest> a, ArrayView<const MaterialRequest> b);

/// Equivalent requests ask for the same conversion.
std::weak_ordering compareRequests(const MaterialRequest& a, const MaterialRequest& b);

/// The same lists, request by request.
std::weak_ordering compareRequests(ArrayView<const MaterialRequest> a, ArrayView<const MaterialRequest> b);

/// Two requests of which neither comes before the other ask for the same conversion.
struct MaterialRequestOrder {
    bool operator()(const MaterialRequest& a, const MaterialRequest& b) const;
};

/// A material as the engine got it for one request, with its displacement.
struct ConvertedSlot {
    IMaterialSet set;
    DisplacementEntry displacement;
};

/// Within one parse, nodes that make the same request share one conversion.
using MaterialCache = std::map<MaterialRequest, ConvertedSlot, MaterialRequestOrder>;

} // namespace Tamrix
