#pragma once

// Strands of hair made apart, a piece of consecutive strands on each worker, each written straight into its place in a
// geometry group's lists.

#include "tamrixlib/containers/stack.h"

#include <engine/hair.h>
#include <engine/primitives.h>
#include <host/math.h>
#include <vendors/hairobjects.h>

#include <mutex>

class Texmap;

namespace Tamrix {

class IGeometryGroup;
class Scheduler;
class UvwContext;

/// A run of consecutive strands, made on one worker straight into the places of the group's lists that its counts give
/// it.
struct StrandPiece {
    int first = 0;
    int end = 0;
    /// Of each strand of the run, in order.
    Stack<int> pointCounts;
    /// What the run adds to the group: counted first, then where in the group's lists it begins.
    std::int64_t controlPoints = 0;
    std::int64_t mapEntries = 0;
    int strandCount = 0;
    /// The strands themselves, whose first control points and mapping already count from the group's lists.
    Stack<HairData> strands;
};

/// Where a piece writes its control points, its mapping coordinates and their indices, and what the group's
/// numbering of those places begins with.
struct StrandPlaces {
    Pos* controlPoints = nullptr;
    MapCoord* mapCoords = nullptr;
    int* mapIndices = nullptr;
    std::int64_t firstControlPoint = 0;
    std::int64_t firstMapCoord = 0;
    std::int64_t firstMapIndex = 0;
};

/// What the strands of a strand object are made from, shared by the workers that make its pieces.
class StrandSource {
public:
    StrandSource(Vendors::HairObjects::IStrands& strands, Vendors::HairObjects::IWidths& widths, const TimeValue time,
                 const Pos& camera)
        : strands(strands), widths(widths), time(time), camera(camera) {}

    Vendors::HairObjects::IStrands& strands;
    Vendors::HairObjects::IWidths& widths;
    TimeValue time;
    Pos camera;
    /// One coordinate per strand in each channel.
    Stack<Stack<Point3>> channels;
    /// What each strand starts from.
    HairData strand;

    /// Appends the strands to the group in their order, as if each had been added in turn, their points and mapping
    /// made on the workers in pieces of consecutive strands. Strands without points are left out. True when any was
    /// added.
    bool addTo(IGeometryGroup& group, int strandCount, Scheduler& scheduler);

private:
    /// The point counts of the piece's strands, and what they add up to.
    void countPiece(StrandPiece& piece);
    void makePiece(StrandPiece& piece, const StrandPlaces& places);
    /// Writes the points' mapping at the places, and where each point's entries begin into the strand.
    void makeGuidePoints(int index, StrandPlaces& places, UvwContext& context, Stack<HairData::GuidePoint>& points,
                         Stack<int>& mapStarts);
    /// Updates the map and loads its files, unless that has been done for this source.
    void prepare(Texmap& map);

    /// The width maps made ready, by whichever worker met each first.
    std::mutex preparing;
    Stack<Texmap*> prepared;
};

} // namespace Tamrix
