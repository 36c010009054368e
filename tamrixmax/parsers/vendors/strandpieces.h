#pragma once

// Strands of hair made apart, a piece of consecutive strands on each worker, and joined into a geometry group in their
// order.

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

/// The strands of one piece with what they refer to. Their first control points count from the piece's control
/// points, their mapping starts from its map indices, and those from its mapping coordinates.
struct StrandPiece {
    Stack<Pos> controlPoints;
    Stack<MapCoord> mapCoords;
    Stack<int> mapIndices;
    Stack<HairData> strands;

    /// Appends the coordinate and its index.
    void appendMapCoord(const MapCoord& coord) {
        mapIndices.push(mapCoords.size());
        mapCoords.push(coord);
    }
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

    /// The strands in order, in pieces of consecutive ones made on the workers. Strands without points are left out.
    Stack<StrandPiece> makePieces(int strandCount, Scheduler& scheduler);

private:
    void makePiece(int first, int end, StrandPiece& piece);
    /// Also appends the points' mapping to the piece, and where each point's entries begin.
    void makeGuidePoints(int index, StrandPiece& piece, UvwContext& context, Stack<HairData::GuidePoint>& points,
                         Stack<int>& mapStarts);
    /// Updates the map and loads its files, unless that has been done for this source.
    void prepare(Texmap& map);

    /// The width maps made ready, by whichever worker met each first.
    std::mutex preparing;
    Stack<Texmap*> prepared;
};

/// Appends the pieces to the group, in their order, as if each of their strands had been added to it in turn, and
/// empties them.
void joinStrandPieces(Stack<StrandPiece>& pieces, IGeometryGroup& group, Scheduler& scheduler);

} // namespace Tamrix
