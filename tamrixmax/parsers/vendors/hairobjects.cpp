// The strand objects and Bezier hair objects of other makers, as strands of hair in the node's geometry group.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/vendors/converters.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/uvwcontext.h"

#include <engine/camera.h>
#include <engine/hair.h>
#include <engine/scene.h>
#include <host/material.h>
#include <host/math.h>
#include <host/uvgen.h>
#include <vendors/hairobjects.h>

#include <climits>
#include <vector>

namespace Tamrix {
namespace {

namespace Hair = Vendors::HairObjects;

/// Where the camera is in the middle of the shutter.
Pos getCameraPosition(const CameraData& camera) {
    const Stack<AffineTm>& samples = camera.transform.samples;
    const auto positionOf = [](const AffineTm& worldToCamera) { return worldToCamera.inverse().getTranslation(); };
    if (samples.size() <= 1) {
        return positionOf(camera.transform.value);
    }
    const float middle = float(samples.size() - 1) * 0.5f;
    const int first = int(middle);
    const float blend = middle - float(first);
    const Pos from = positionOf(samples[first]);
    return blend == 0.f ? from : lerp(from, positionOf(samples[first + 1]), blend);
}

/// Appends the coordinate to the group's list and its index to the map indices.
void appendMapCoord(IGeometryGroup& group, const MapCoord& coord) {
    group.getMapIndices().push(group.getMapCoords().size());
    group.getMapCoords().push(coord);
}

void ensureMapCoord(IGeometryGroup& group) {
    if (group.getMapCoords().isEmpty()) {
        appendMapCoord(group, {});
    }
}

} // namespace

bool processStrandHair(ParseContext& parser, ::Object& object, INode* node, IGeometryGroup& group) {
    auto* const strands = static_cast<Hair::IStrands*>(object.GetInterface(Hair::STRANDS_INTERFACE));
    auto* const widths = static_cast<Hair::IWidths*>(object.GetInterface(Hair::WIDTHS_INTERFACE));
    if (!strands || !widths) {
        return false;
    }
    const int strandCount = strands->GetStrandCount();
    if (strandCount <= 0) {
        return false;
    }
    const TimeValue t = parser.getRenderParams().time;
    const int channelCount = std::max(strands->GetMapChannelCount(), 0);
    group.setMapChannelCount(channelCount);
    std::vector<std::vector<Point3>> channels(static_cast<std::size_t>(channelCount));
    for (std::vector<Point3>& channel : channels) {
        channel.resize(std::size_t(strandCount));
    }
    for (int channel = 0; channel < channelCount; ++channel) {
        strands->GetMapChannel(channels[std::size_t(channel)].data(), channel);
    }

    UvwContext context(t, getCameraPosition(parser.getScene().getCamera()));
    context.normal = Dir::UNIT_Z;
    HairData strand;
    strand.renderAsPlanes = parser.isPlanarHair(node);
    strand.groupIndex = 0;
    strand.segmentCount = -1;

    Stack<Texmap*> prepared;
    Stack<HairData::GuidePoint> points;
    bool added = false;
    for (int index = 0; index < strandCount; ++index) {
        const int pointCount = strands->GetPointCount(index);
        if (pointCount <= 0) {
            continue;
        }
        points.resize(pointCount);
        const std::uint16_t groupId = strands->HasGroups() ? *strands->GetGroupId(index) : 0;
        Hair::IWidthSettings* const settings = widths->GetWidthSettings(groupId);
        const bool applies = settings && settings->Applies();
        const float baseWidth = applies ? settings->GetBaseWidth() : 1.f;
        Hair::IWidthCurve* const curve = applies ? settings->GetWidthCurve() : nullptr;
        Texmap* const map = applies ? settings->GetWidthMap() : nullptr;
        int mapChannel = 1;
        if (map) {
            if (!prepared.contains(map)) {
                Interval valid = FOREVER;
                map->Update(t, valid);
                map->LoadMapFiles(t);
                prepared.push(map);
            }
            mapChannel = map->GetTheUVGen() ? map->GetTheUVGen()->GetMapChannel() : 1;
        }

        strand.pointMapIndexBases.clear();
        for (int point = 0; point < pointCount; ++point) {
            float buffer[3];
            const float* const position = strands->GetPoint(buffer, index, point);
            // A strand of one point is its root.
            const float along = pointCount > 1 ? float(point) / float(pointCount - 1) : 0.f;
            strand.pointMapIndexBases.push(group.getMapIndices().size());
            for (int channel = 0; channel < channelCount; ++channel) {
                const Point3& uv = channels[std::size_t(channel)][std::size_t(index)];
                appendMapCoord(group, {uv.x, uv.y, along});
            }
            float width = baseWidth * (curve ? curve->Evaluate(along) : 1.f);
            if (map) {
                // Without map channels the map sees where the point lies along the strand.
                const int source = 0 <= mapChannel && mapChannel < channelCount ? mapChannel : 0;
                const Point3 uv = channelCount > 0 ? channels[std::size_t(source)][std::size_t(index)] : Point3();
                context.uvws = {Pos(uv.x, uv.y, along)};
                context.position = Pos(position[0], position[1], position[2]);
                width *= map->EvalMono(context);
            }
            points[point] = {{}, Pos(position[0], position[1], position[2]), std::max(width, 0.f)};
        }
        strand.strandId = HairData::makeStrandId(strand.groupIndex, index);
        strand.setFromGuidePoints(points, group);
        group.addPrimitive(strand);
        added = true;
    }
    ensureMapCoord(group);
    return added;
}

bool processBezierHair(ParseContext& parser, ::Object& object, INode* node, IGeometryGroup& group) {
    auto* const hair = dynamic_cast<Hair::IBezierHair*>(object.GetInterface(Hair::BEZIER_INTERFACE));
    if (!hair) {
        return false;
    }
    HairData strand;
    strand.renderAsPlanes = parser.isPlanarHair(node);
    Stack<Pos>& controlPoints = group.getPositions(0);
    int fewestChannels = INT_MAX;
    bool added = false;
    for (int groupIndex = 0; groupIndex < hair->GetGroupCount(); ++groupIndex) {
        const int channelCount = std::max(hair->GetMapChannelCount(groupIndex), 0);
        fewestChannels = std::min(fewestChannels, channelCount);
        for (int index = 0; index < hair->GetStrandCount(groupIndex); ++index) {
            strand.strandId = HairData::makeStrandId(groupIndex, index);
            strand.groupIndex = groupIndex;
            const int segmentCount = hair->GetSegmentCount(groupIndex, index);
            strand.segmentCount = segmentCount;
            strand.firstControlPoint = controlPoints.size();
            strand.pointMapIndexBases.clear();

            Stack<MapCoord> bases;
            for (int channel = 0; channel < channelCount; ++channel) {
                float uv[2] = {};
                hair->GetMapCoord(uv, groupIndex, index, channel);
                bases.push({uv[0], uv[1], 0.f});
                appendMapCoord(group, bases.back());
            }
            for (int segment = 0; segment < segmentCount; ++segment) {
                float values[14] = {};
                hair->GetSegment(groupIndex, index, segment, values);
                const auto point = [&](const int i, const float radius) {
                    return Pos(values[3 * i], values[3 * i + 1], values[3 * i + 2], radius);
                };
                const float r0 = values[12];
                const float r1 = values[13];
                if (segment == 0) {
                    controlPoints.push(point(0, r0));
                    strand.pointMapIndexBases.push(group.getMapIndices().size() - channelCount);
                }
                controlPoints.push(point(1, r0 + (r1 - r0) * 0.33333334f));
                controlPoints.push(point(2, r0 + (r1 - r0) * 0.6666667f));
                controlPoints.push(point(3, r1));
                strand.pointMapIndexBases.push(group.getMapIndices().size());
                const float parameter = float(segment + 1) / float(segmentCount);
                for (int channel = 0; channel < channelCount; ++channel) {
                    MapCoord coord = bases[channel];
                    coord.w += hair->GetMapW(groupIndex, index, segment, parameter, channel);
                    appendMapCoord(group, coord);
                }
            }
            if (segmentCount > 0) {
                group.addPrimitive(strand);
                added = true;
            }
        }
    }
    group.setMapChannelCount(fewestChannels);
    ensureMapCoord(group);
    return added;
}

} // namespace Tamrix
