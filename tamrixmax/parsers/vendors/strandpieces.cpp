#include "tamrixmax/parsers/vendors/strandpieces.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/thread/parallelfor.h"
#include "tamrixmaxshared/uvwcontext.h"

#include <engine/geometry.h>
#include <host/material.h>
#include <host/uvgen.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

namespace Tamrix {

namespace {

/// So many strands of a strand object are made on one worker.
constexpr int STRANDS_PER_PIECE = 4096;

/// The control points of a strand through so many guide points.
std::int64_t countControlPoints(const int pointCount) {
    return pointCount > 1 ? 3 * std::int64_t(pointCount) - 2 : 0;
}

} // namespace

bool StrandSource::addTo(IGeometryGroup& group, const int strandCount, Scheduler& scheduler) {
    Stack<StrandPiece> pieces((strandCount + STRANDS_PER_PIECE - 1) / STRANDS_PER_PIECE);
    parallelFor(0, pieces.size(), 1, TaskPriority::NORMAL, scheduler, {}, [&](const int index) {
        StrandPiece& piece = pieces[index];
        piece.first = index * STRANDS_PER_PIECE;
        piece.end = std::min(strandCount, piece.first + STRANDS_PER_PIECE);
        countPiece(piece);
    });
    // From what each piece adds to where it begins.
    std::int64_t pointTotal = 0;
    std::int64_t entryTotal = 0;
    int strandTotal = 0;
    for (StrandPiece& piece : pieces) {
        pointTotal += std::exchange(piece.controlPoints, pointTotal);
        entryTotal += std::exchange(piece.mapEntries, entryTotal);
        strandTotal += piece.strandCount;
    }
    if (strandTotal == 0) {
        return false;
    }

    // Each list gets its room at once, which also refuses more than it can count, and each piece writes its share in
    // place. When a piece fails, the lists keep the length that they had.
    Stack<Pos>& controlPoints = group.getPositions(0);
    Stack<MapCoord>& mapCoords = group.getMapCoords();
    Stack<int>& mapIndices = group.getMapIndices();
    controlPoints.ensureCapacity(controlPoints.size() + pointTotal);
    mapCoords.ensureCapacity(mapCoords.size() + entryTotal);
    mapIndices.ensureCapacity(mapIndices.size() + entryTotal);
    const StrandPlaces before{.firstControlPoint = controlPoints.size(),
                              .firstMapCoord = mapCoords.size(),
                              .firstMapIndex = mapIndices.size()};
    static_assert(std::is_trivially_destructible_v<Pos> && std::is_trivially_destructible_v<MapCoord>);
    controlPoints.appendBuiltInRoom(int(pointTotal), [&](Pos* const points) {
        mapCoords.appendBuiltInRoom(int(entryTotal), [&](MapCoord* const coords) {
            mapIndices.appendBuiltInRoom(int(entryTotal), [&](int* const indices) {
                parallelFor(0, pieces.size(), 1, TaskPriority::NORMAL, scheduler, {}, [&](const int index) {
                    StrandPiece& piece = pieces[index];
                    makePiece(piece, {.controlPoints = points + piece.controlPoints,
                                      .mapCoords = coords + piece.mapEntries,
                                      .mapIndices = indices + piece.mapEntries,
                                      .firstControlPoint = before.firstControlPoint + piece.controlPoints,
                                      .firstMapCoord = before.firstMapCoord + piece.mapEntries,
                                      .firstMapIndex = before.firstMapIndex + piece.mapEntries});
                });
            });
        });
    });

    Stack<int> strandStarts;
    strandStarts.reserve(pieces.size() + 1);
    strandStarts.push(0);
    for (const StrandPiece& piece : pieces) {
        strandStarts.push(strandStarts.back() + piece.strandCount);
    }
    group.addStrands(strandTotal, [&](const int strand) {
        const auto piece =
            int(std::upper_bound(strandStarts.begin(), strandStarts.end(), strand) - strandStarts.begin()) - 1;
        return std::move(pieces[piece].strands[strand - strandStarts[piece]]);
    });
    return true;
}

void StrandSource::countPiece(StrandPiece& piece) {
    piece.pointCounts.reserve(piece.end - piece.first);
    for (int index = piece.first; index < piece.end; ++index) {
        const int pointCount = std::max(strands.GetPointCount(index), 0);
        piece.pointCounts.push(pointCount);
        piece.controlPoints += countControlPoints(pointCount);
        piece.mapEntries += std::int64_t(pointCount) * channels.size();
        piece.strandCount += pointCount > 0 ? 1 : 0;
    }
}

void StrandSource::makePiece(StrandPiece& piece, const StrandPlaces& start) {
    piece.strands.reserve(piece.strandCount);
    UvwContext context(time, camera);
    context.normal = Dir::UNIT_Z;
    HairData made = strand;
    Stack<HairData::GuidePoint> points;
    Stack<Pos> curve;
    StrandPlaces places = start;
    for (int index = piece.first; index < piece.end; ++index) {
        const int pointCount = piece.pointCounts[index - piece.first];
        if (pointCount > 0) {
            points.resize(pointCount);
            makeGuidePoints(index, places, context, points, made.pointMapIndexBases);
            made.strandId = HairData::makeStrandId(made.groupIndex, index);
            curve.truncate(0);
            made.setFromGuidePoints(points, curve);
            // The piece's room was counted from the point counts alone.
            TAMRIX_CHECK(curve.size() == countControlPoints(pointCount));
            made.firstControlPoint = int(places.firstControlPoint);
            places.controlPoints = std::uninitialized_copy(curve.begin(), curve.end(), places.controlPoints);
            places.firstControlPoint += curve.size();
            piece.strands.push(made);
        }
    }
}

void StrandSource::makeGuidePoints(const int index, StrandPlaces& places, UvwContext& context,
                                   Stack<HairData::GuidePoint>& points, Stack<int>& mapStarts) {
    const std::uint16_t groupId = strands.HasGroups() ? *strands.GetGroupId(index) : 0;
    Vendors::HairObjects::IWidthSettings* const settings = widths.GetWidthSettings(groupId);
    const bool applies = settings && settings->Applies();
    const float baseWidth = applies ? settings->GetBaseWidth() : 1.f;
    Vendors::HairObjects::IWidthCurve* const curve = applies ? settings->GetWidthCurve() : nullptr;
    Texmap* const map = applies ? settings->GetWidthMap() : nullptr;
    int mapChannel = 1;
    if (map) {
        prepare(*map);
        mapChannel = map->GetTheUVGen() ? map->GetTheUVGen()->GetMapChannel() : 1;
    }
    const int channelCount = channels.size();
    const int pointCount = points.size();
    mapStarts.truncate(0);
    mapStarts.reserve(pointCount);
    for (int point = 0; point < pointCount; ++point) {
        float buffer[3];
        const float* const position = strands.GetPoint(buffer, index, point);
        // A strand of one point is its root.
        const float along = pointCount > 1 ? float(point) / float(pointCount - 1) : 0.f;
        mapStarts.push(int(places.firstMapIndex));
        for (int channel = 0; channel < channelCount; ++channel) {
            const Point3& uv = channels[channel][index];
            ::new (static_cast<void*>(places.mapCoords++)) MapCoord{uv.x, uv.y, along};
            ::new (static_cast<void*>(places.mapIndices++)) int(int(places.firstMapCoord++));
            ++places.firstMapIndex;
        }
        float width = baseWidth * (curve ? curve->Evaluate(along) : 1.f);
        if (map) {
            // Without map channels the map sees where the point lies along the strand.
            const int source = 0 <= mapChannel && mapChannel < channelCount ? mapChannel : 0;
            const Point3 uv = channelCount > 0 ? channels[source][index] : Point3();
            context.uvws = {Pos(uv.x, uv.y, along)};
            context.position = Pos(position[0], position[1], position[2]);
            width *= map->EvalMono(context);
        }
        points[point] = {{}, Pos(position[0], position[1], position[2]), std::max(width, 0.f)};
    }
}

void StrandSource::prepare(Texmap& map) {
    const std::lock_guard guard(preparing);
    if (!prepared.contains(&map)) {
        Interval valid = FOREVER;
        map.Update(time, valid);
        map.LoadMapFiles(time);
        prepared.push(&map);
    }
}

} // namespace Tamrix
