#pragma once

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/stack.h"

#include <engine/primitives.h>

namespace Tamrix {

class IGeometryGroup;

/// One strand of hair: a chain of cubic Bezier segments through the group's control points, whose positions carry the
/// strand's radius in place of their fourth word. The strand follows the group's motion samples.
struct TAMRIXCORE_API HairData : Abstract::PrimitiveData {
    /// A point that the strand passes through.
    struct GuidePoint {
        Stack<float> owned;
        Pos position;
        float width = 0.f;
    };

    /// The group's index in the high 32 bits, the strand's within the group in the low ones. The engine answers the
    /// low ones as the face index of a hit on the strand.
    std::int64_t strandId = -1;
    int groupIndex = -1;

    static constexpr std::int64_t makeStrandId(const int group, const int strand) {
        return std::int64_t(group) << 32 | std::int64_t(std::uint32_t(strand));
    }

    /// Of Bezier segments: three control points more each, after the first.
    int segmentCount = -1;
    int firstControlPoint = -1;

    /// For each end of a segment, in order, where its entries begin in the group's map indices: one for each channel.
    Stack<int> pointMapIndexBases;

    /// A flat strip that faces the viewer, instead of a round fibre.
    bool renderAsPlanes = false;

    /// Appends the control points of a smooth curve through the points to the group's first motion sample, with half
    /// the widths as radii, and sets the first control point and the segment count. Fewer than two points give none.
    void setFromGuidePoints(ArrayView<const GuidePoint> points, IGeometryGroup& group);
    /// The same into a list of one's own, whose start the first control point then counts from: threads that build
    /// parts of a group's strands apart join their lists afterwards.
    void setFromGuidePoints(ArrayView<const GuidePoint> points, Stack<Pos>& controlPoints);
};

} // namespace Tamrix
