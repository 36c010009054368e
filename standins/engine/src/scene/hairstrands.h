#pragma once

#include "standins/engine/src/scene/embree.h"

#include <engine/hair.h>

#include <functional>

namespace Tamrix::Engine {

/// A point on a strand's centre line, in object space.
struct StrandPoint {
    Pos centre;
    float radius = 0.f;
    /// Along the strand, per unit of the segment's parameter.
    Dir derivative;
};

/// The strands of a geometry group, and the Embree curves that show them: round fibres in one geometry, flat strips in
/// another. Strands whose control points lie beyond the group's are left out of both.
class HairStrands {
public:
    /// One Bezier segment of a curve geometry.
    struct Segment {
        int strand = -1;
        int index = -1;
    };

    void add(const HairData& strand);
    /// So many strands in the order of their indices, each described on one of several threads.
    void addAll(int count, const std::function<HairData(int)>& describe);
    int size() const { return strands.size(); }
    const HairData& operator[](const int strand) const { return strands[strand]; }
    ArrayView<const HairData> getAll() const { return strands; }

    /// Null when none of the strands is of that kind. `samples` are the group's control points per motion sample. A
    /// flat strand is made of so many straight pieces per segment, each facing the ray.
    EmbreeGeometry create(const EmbreeDevice& device, bool planar, ArrayView<const Stack<Pos>* const> samples,
                          int subdivisions) const;

    /// Of a segment that Embree reports in the geometry of that kind.
    Segment getSegment(bool planar, unsigned primitive) const;

    /// Between two motion samples.
    StrandPoint evaluate(const Stack<Pos>& from, const Stack<Pos>& to, float blend, const Segment& segment,
                         float along) const;

    /// The mapping of a channel at a point of a segment, blended between the segment's two ends.
    Pos getUvw(const Stack<MapCoord>& mapCoords, const Stack<int>& mapIndices, int channelCount, const Segment& segment,
               float along, int channel) const;

private:
    static bool hasControlPoints(const HairData& strand, std::int64_t pointCount);

    Stack<HairData> strands;
    /// Filled when the curves are made, for the round ones and the flat ones.
    mutable Stack<Segment> segments[2];
};

} // namespace Tamrix::Engine
