#include "tamrixmax/parsers/vendors/strandpieces.h"

#include "tamrixlib/thread/parallelfor.h"
#include "tamrixmaxshared/uvwcontext.h"

#include <engine/geometry.h>
#include <host/material.h>
#include <host/uvgen.h>

#include <algorithm>
#include <type_traits>

namespace Tamrix {

namespace {

/// Where each piece's items of one kind begin in the group's list, and after the last piece the list's new size.
struct PieceStarts {
    Stack<std::int64_t> at;

    PieceStarts(const Stack<StrandPiece>& pieces, const std::int64_t first, const auto& countOf) {
        at.reserve(pieces.size() + 1);
        std::int64_t next = first;
        for (const StrandPiece& piece : pieces) {
            at.push(next);
            next += countOf(piece);
        }
        at.push(next);
    }

    std::int64_t end() const { return at.back(); }
};

/// Copies the pieces' items to the end of the list, each piece on a worker; `shift(piece, item)` gives the copy.
template <typename T, typename TShift>
void appendFromPieces(Stack<T>& list, const Stack<StrandPiece>& pieces, Stack<T> StrandPiece::*const items,
                      const PieceStarts& starts, const TShift& shift, Scheduler& scheduler) {
    static_assert(std::is_trivially_destructible_v<T>);
    const std::int64_t first = list.size();
    list.appendBuilt(int(starts.end() - first), [&](T* const place) {
        parallelFor(0, pieces.size(), 1, TaskPriority::NORMAL, scheduler, {}, [&](const int piece) {
            const Stack<T>& from = pieces[piece].*items;
            T* const to = place + (starts.at[piece] - first);
            for (int i = 0; i < from.size(); ++i) {
                ::new (static_cast<void*>(to + i)) T(shift(piece, from[i]));
            }
        });
    });
}

/// So many strands of a strand object are made on one worker.
constexpr int STRANDS_PER_PIECE = 4096;

} // namespace

Stack<StrandPiece> StrandSource::makePieces(const int strandCount, Scheduler& scheduler) {
    Stack<StrandPiece> pieces((strandCount + STRANDS_PER_PIECE - 1) / STRANDS_PER_PIECE);
    parallelFor(0, pieces.size(), 1, TaskPriority::NORMAL, scheduler, {}, [&](const int piece) {
        const int first = piece * STRANDS_PER_PIECE;
        makePiece(first, std::min(strandCount, first + STRANDS_PER_PIECE), pieces[piece]);
    });
    return pieces;
}

void StrandSource::makePiece(const int first, const int end, StrandPiece& piece) {
    // The piece's lists are made large enough at once: growing them step by step would take fresh pages of the system
    // again at each step.
    std::int64_t pointCount = 0;
    for (int index = first; index < end; ++index) {
        pointCount += std::max(strands.GetPointCount(index), 0);
    }
    piece.strands.reserve(end - first);
    piece.controlPoints.ensureCapacity(3 * pointCount);
    piece.mapCoords.ensureCapacity(pointCount * channels.size());
    piece.mapIndices.ensureCapacity(pointCount * channels.size());

    UvwContext context(time, camera);
    context.normal = Dir::UNIT_Z;
    HairData made = strand;
    Stack<HairData::GuidePoint> points;
    for (int index = first; index < end; ++index) {
        const int pointCount = strands.GetPointCount(index);
        if (pointCount > 0) {
            points.resize(pointCount);
            makeGuidePoints(index, piece, context, points, made.pointMapIndexBases);
            made.strandId = HairData::makeStrandId(made.groupIndex, index);
            made.setFromGuidePoints(points, piece.controlPoints);
            piece.strands.push(made);
        }
    }
}

void StrandSource::makeGuidePoints(const int index, StrandPiece& piece, UvwContext& context,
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
    mapStarts.clear();
    for (int point = 0; point < pointCount; ++point) {
        float buffer[3];
        const float* const position = strands.GetPoint(buffer, index, point);
        // A strand of one point is its root.
        const float along = pointCount > 1 ? float(point) / float(pointCount - 1) : 0.f;
        mapStarts.push(piece.mapIndices.size());
        for (int channel = 0; channel < channelCount; ++channel) {
            const Point3& uv = channels[channel][index];
            piece.appendMapCoord({uv.x, uv.y, along});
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

void joinStrandPieces(Stack<StrandPiece>& pieces, IGeometryGroup& group, Scheduler& scheduler) {
    Stack<Pos>& controlPoints = group.getPositions(0);
    Stack<MapCoord>& mapCoords = group.getMapCoords();
    Stack<int>& mapIndices = group.getMapIndices();
    const PieceStarts pointStarts(pieces, controlPoints.size(),
                                  [](const StrandPiece& piece) { return piece.controlPoints.size(); });
    const PieceStarts coordStarts(pieces, mapCoords.size(),
                                  [](const StrandPiece& piece) { return piece.mapCoords.size(); });
    const PieceStarts indexStarts(pieces, mapIndices.size(),
                                  [](const StrandPiece& piece) { return piece.mapIndices.size(); });

    const auto same = [](int, const auto& item) { return item; };
    appendFromPieces(controlPoints, pieces, &StrandPiece::controlPoints, pointStarts, same, scheduler);
    appendFromPieces(mapCoords, pieces, &StrandPiece::mapCoords, coordStarts, same, scheduler);
    appendFromPieces(
        mapIndices, pieces, &StrandPiece::mapIndices, indexStarts,
        [&](const int piece, const int index) { return index + int(coordStarts.at[piece]); }, scheduler);

    parallelFor(0, pieces.size(), 1, TaskPriority::NORMAL, scheduler, {}, [&](const int piece) {
        for (HairData& strand : pieces[piece].strands) {
            strand.firstControlPoint += int(pointStarts.at[piece]);
            for (int& base : strand.pointMapIndexBases) {
                base += int(indexStarts.at[piece]);
            }
        }
    });
    const PieceStarts strandStarts(pieces, 0, [](const StrandPiece& piece) { return piece.strands.size(); });
    group.addStrands(int(strandStarts.end()), [&](const int strand) {
        const auto piece =
            int(std::upper_bound(strandStarts.at.begin(), strandStarts.at.end(), strand) - strandStarts.at.begin()) - 1;
        return std::move(pieces[piece].strands[strand - strandStarts.at[piece]]);
    });
    pieces.clear();
}

} // namespace Tamrix
