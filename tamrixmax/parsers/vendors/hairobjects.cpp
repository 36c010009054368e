// The strand objects and Bezier hair objects of other makers, as strands of hair in the node's geometry group.

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/vendors/converters.h"
#include "tamrixmax/parsers/vendors/strandpieces.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/uvwcontext.h"

#include <engine/camera.h>
#include <engine/hair.h>
#include <engine/scene.h>
#include <host/material.h>
#include <host/math.h>
#include <host/uvgen.h>
#include <vendors/hairobjects.h>

#include <algorithm>
#include <climits>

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
    const int channelCount = std::max(strands->GetMapChannelCount(), 0);
    group.setMapChannelCount(channelCount);
    StrandSource source(*strands, *widths, parser.getRenderParams().time,
                        getCameraPosition(parser.getScene().getCamera()));
    source.channels.resize(channelCount);
    for (int channel = 0; channel < channelCount; ++channel) {
        source.channels[channel].resize(strandCount);
        strands->GetMapChannel(source.channels[channel].data(), channel);
    }
    source.strand.renderAsPlanes = parser.isPlanarHair(node);
    source.strand.groupIndex = 0;
    source.strand.segmentCount = -1;

    // Made in pieces on the workers, in place: the strands as they would be made in turn.
    const bool added = source.addTo(group, strandCount, parser.getScheduler());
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
