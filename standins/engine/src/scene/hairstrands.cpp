#include "standins/engine/src/scene/hairstrands.h"

#include "tamrixlib/thread/parallelfor.h"

#include <engine/geometry.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <type_traits>

namespace Tamrix::Engine {
namespace {

/// Strands that a worker takes at a time when they come in bulk.
constexpr int STRANDS_PER_TASK = 4096;

/// A strand that brings no face index answers the low bits of its id for a hit.
void setFaceIndex(HairData& strand) {
    if (strand.faceIndex < 0) {
        strand.faceIndex = int(std::uint32_t(std::uint64_t(strand.strandId)));
    }
}

/// Of the first and last guide point, and a third of the way along the tangent of a Catmull-Rom curve on each side.
std::array<Pos, 4> getBezierPoints(ArrayView<const HairData::GuidePoint> points, const int segment) {
    const int last = points.size() - 1;
    const auto at = [&](const int i) { return points[std::clamp(i, 0, last)].position; };
    const Pos& start = at(segment);
    const Pos& end = at(segment + 1);
    return {start, start + (end - at(segment - 1)) / 6.f, end - (at(segment + 2) - start) / 6.f, end};
}

float getRadius(ArrayView<const HairData::GuidePoint> points, const int segment, const float along) {
    const float start = std::max(points[segment].width, 0.f);
    const float end = std::max(points[segment + 1].width, 0.f);
    return 0.5f * (start + (end - start) * along);
}

} // namespace

void HairStrands::add(const HairData& strand) {
    setFaceIndex(strands.push(strand));
}

void HairStrands::addAll(const int count, const std::function<HairData(int)>& describe) {
    const int added = std::max(count, 0);
    // Those that were built before one failed are destroyed again, so that a failure leaves nothing behind.
    Stack<std::uint8_t> built(added);
    std::mutex failing;
    std::exception_ptr failure;
    strands.appendBuilt(added, [&](HairData* const place) {
        parallelFor(0, added, STRANDS_PER_TASK, [&](const int i) {
            try {
                setFaceIndex(*::new (static_cast<void*>(place + i)) HairData(describe(i)));
                built[i] = 1;
            } catch (...) {
                const std::lock_guard guard(failing);
                failure = failure ? failure : std::current_exception();
            }
        });
        if (failure) {
            for (int i = 0; i < added; ++i) {
                if (built[i]) {
                    place[i].~HairData();
                }
            }
            std::rethrow_exception(failure);
        }
    });
}

bool HairStrands::hasControlPoints(const HairData& strand, const std::int64_t pointCount) {
    return strand.segmentCount > 0 && strand.firstControlPoint >= 0 &&
           std::int64_t(strand.firstControlPoint) + 3 * std::int64_t(strand.segmentCount) < pointCount;
}

EmbreeGeometry HairStrands::create(const EmbreeDevice& device, const bool planar,
                                   const ArrayView<const Stack<Pos>* const> samples, const int subdivisions) const {
    Stack<Segment>& chosen = segments[planar];
    chosen.clear();
    const std::int64_t pointCount = samples[0]->size();
    const auto isChosen = [&](const HairData& strand) {
        return strand.renderAsPlanes == planar && hasControlPoints(strand, pointCount);
    };
    // The segments are counted on the workers, a run of strands on each, and then written where they belong.
    const int runCount = (strands.size() + STRANDS_PER_TASK - 1) / STRANDS_PER_TASK;
    Stack<std::int64_t> runStarts(runCount + 1, 0);
    parallelFor(0, runCount, 1, [&](const int run) {
        std::int64_t count = 0;
        for (int strand = run * STRANDS_PER_TASK; strand < std::min(strands.size(), (run + 1) * STRANDS_PER_TASK);
             ++strand) {
            count += isChosen(strands[strand]) ? strands[strand].segmentCount : 0;
        }
        runStarts[run + 1] = count;
    });
    for (int run = 0; run < runCount; ++run) {
        runStarts[run + 1] += runStarts[run];
    }
    const std::int64_t segmentCount = runStarts.back();
    if (segmentCount == 0) {
        return {};
    }
    EmbreeGeometry geometry = device.createGeometry(
        planar ? RTC_GEOMETRY_TYPE_FLAT_BEZIER_CURVE : RTC_GEOMETRY_TYPE_ROUND_BEZIER_CURVE, int(samples.size()) - 1);
    for (int sample = 0; sample < samples.size(); ++sample) {
        rtcSetSharedGeometryBuffer(geometry.get(), RTC_BUFFER_TYPE_VERTEX, unsigned(sample), RTC_FORMAT_FLOAT4,
                                   samples[sample]->data(), 0, sizeof(Pos), std::size_t(pointCount));
    }
    auto* starts = static_cast<unsigned*>(rtcSetNewGeometryBuffer(
        geometry.get(), RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT, sizeof(unsigned), std::size_t(segmentCount)));
    device.throwIfFailed();
    if (planar) {
        rtcSetGeometryTessellationRate(geometry.get(), float(std::max(subdivisions, 1)));
    }
    static_assert(std::is_trivially_destructible_v<Segment>);
    // Control points never number more than an int holds, and segments fewer still.
    chosen.appendBuilt(int(segmentCount), [&](Segment* const place) {
        parallelFor(0, runCount, 1, [&](const int run) {
            std::int64_t next = runStarts[run];
            for (int strand = run * STRANDS_PER_TASK; strand < std::min(strands.size(), (run + 1) * STRANDS_PER_TASK);
                 ++strand) {
                const HairData& data = strands[strand];
                if (isChosen(data)) {
                    for (int index = 0; index < data.segmentCount; ++index, ++next) {
                        ::new (static_cast<void*>(place + next)) Segment{strand, index};
                        starts[next] = unsigned(data.firstControlPoint + 3 * index);
                    }
                }
            }
        });
    });
    return geometry;
}

HairStrands::Segment HairStrands::getSegment(const bool planar, const unsigned primitive) const {
    const Stack<Segment>& chosen = segments[planar];
    return primitive < unsigned(chosen.size()) ? chosen[int(primitive)] : Segment();
}

StrandPoint HairStrands::evaluate(const Stack<Pos>& from, const Stack<Pos>& to, const float blend,
                                  const Segment& segment, const float along) const {
    const int first = strands[segment.strand].firstControlPoint + 3 * segment.index;
    std::array<Pos, 4> points;
    for (int i = 0; i < 4; ++i) {
        points[i] = blend == 0.f ? from[first + i] : lerp(from[first + i], to[first + i], blend);
    }
    const float t = along;
    const float s = 1.f - t;
    const Pos centre = points[0] * (s * s * s) + points[1] * (3.f * s * s * t) + points[2] * (3.f * s * t * t) +
                       points[3] * (t * t * t);
    const Dir derivative = Dir(points[1] - points[0]) * (3.f * s * s) + Dir(points[2] - points[1]) * (6.f * s * t) +
                           Dir(points[3] - points[2]) * (3.f * t * t);
    return {Pos(centre.x, centre.y, centre.z), centre.w, derivative};
}

Pos HairStrands::getUvw(const Stack<MapCoord>& mapCoords, const Stack<int>& mapIndices, const int channelCount,
                        const Segment& segment, const float along, const int channel) const {
    const Stack<int>& bases = strands[segment.strand].pointMapIndexBases;
    if (channel < 0 || channel >= channelCount || segment.index + 1 >= bases.size()) {
        return Pos::ZERO;
    }
    const auto uvwAt = [&](const int end) {
        const std::int64_t entry = std::int64_t(bases[end]) + channel;
        if (bases[end] < 0 || entry >= mapIndices.size() || mapIndices[int(entry)] < 0 ||
            mapIndices[int(entry)] >= mapCoords.size()) {
            return Pos::ZERO;
        }
        const MapCoord& coord = mapCoords[mapIndices[int(entry)]];
        return Pos(coord.u, coord.v, coord.w);
    };
    return lerp(uvwAt(segment.index), uvwAt(segment.index + 1), along);
}

} // namespace Tamrix::Engine

namespace Tamrix {

void HairData::setFromGuidePoints(const ArrayView<const GuidePoint> points, IGeometryGroup& group) {
    setFromGuidePoints(points, group.getPositions(0));
}

void HairData::setFromGuidePoints(const ArrayView<const GuidePoint> points, Stack<Pos>& controlPoints) {
    firstControlPoint = int(controlPoints.size());
    segmentCount = std::max(int(points.size()) - 1, 0);
    for (int segment = 0; segment < segmentCount; ++segment) {
        const std::array<Pos, 4> bezier = Engine::getBezierPoints(points, segment);
        for (int i = segment == 0 ? 0 : 1; i < 4; ++i) {
            Pos point = bezier[i];
            point.w = Engine::getRadius(points, segment, float(i) / 3.f);
            controlPoints.push(point);
        }
    }
}

} // namespace Tamrix
