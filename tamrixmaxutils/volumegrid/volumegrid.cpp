#include "tamrixmaxutils/volumegrid/volumegrid.h"

#include "tamrixmaxutils/volumegrid/mappings.h"
#include "tamrixmaxutils/volumegrid/statistics.h"

#include <host/animation.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>

#include <algorithm>

namespace Tamrix {

using Param = VolumeGridParam;

VolumeGrid::VolumeGrid(ClassDesc2* const classDesc) : PluginTemplate(classDesc) {
    const TimeValue t = now();
    writeGridMapping(VolumeGridMappings::defaultEmissionMapping(), EMISSION_PARAMS.mapping, t);
    writeGridMapping(VolumeGridMappings::defaultMediumMapping(), ABSORPTION_PARAMS.mapping, t);
    writeGridMapping(VolumeGridMappings::defaultMediumMapping(), SCATTERING_PARAMS.mapping, t);
    // Nothing loads until the object is created by mouse, set up by a script, loaded or cloned.
    busy = true;
    awaitingCreation = true;
}

VolumeGrid::~VolumeGrid() = default;

void VolumeGrid::refreshRollouts() {
    if (pblock) {
        pblock->GetDesc()->InvalidateUI();
    }
}

bool VolumeGrid::hasBounds() const {
    return boundsMinimum.x <= boundsMaximum.x && boundsMinimum.y <= boundsMaximum.y &&
           boundsMinimum.z <= boundsMaximum.z;
}

// Channels.

Optional<VolumeGridSequence::ChannelSnapshot> VolumeGrid::takeChannelSnapshot() const {
    if (!gridsLoaded) {
        return {};
    }
    const auto held = [this](const ParamID id) -> Optional<String> {
        const Channel channel = getChannel(id);
        return channel.kind == Channel::CONSTANT ? Optional<String>() : Optional<String>(channel.name);
    };
    return VolumeGridSequence::ChannelSnapshot{held(Param::EMISSION_CHANNEL), held(Param::SCATTERING_CHANNEL),
                                               held(Param::ABSORPTION_CHANNEL), getVelocityChannelName()};
}

void VolumeGrid::assignChannels(const VolumeGridSequence::ChannelSnapshot* const snapshot) {
    const VolumeGridSequence::ChannelIndexes indexes =
        VolumeGridSequence::assignChannels(snapshot, getChannelNames(), getVelocityChannelNames());
    pblock->SetValue(Param::ABSORPTION_CHANNEL, 0, indexes.absorption);
    pblock->SetValue(Param::EMISSION_CHANNEL, 0, indexes.emission);
    pblock->SetValue(Param::SCATTERING_CHANNEL, 0, indexes.scattering);
    pblock->SetValue(Param::MOTION_BLUR_VELOCITY_CHANNEL, 0, indexes.velocity);
}

void VolumeGrid::chooseUnsetChannels() {
    const VolumeGridSequence::ChannelIndexes chosen =
        VolumeGridSequence::assignChannels(nullptr, getChannelNames(), getVelocityChannelNames());
    for (const auto& [id, index] :
         {std::pair{Param::ABSORPTION_CHANNEL, chosen.absorption}, std::pair{Param::EMISSION_CHANNEL, chosen.emission},
          std::pair{Param::SCATTERING_CHANNEL, chosen.scattering}}) {
        if (getChannel(id).kind == Channel::CONSTANT) {
            pblock->SetValue(id, 0, index);
        }
    }
}

Stack<String> VolumeGrid::getChannelNames() const {
    return VolumeGridSequence::getChannelNames(sequenceGrids);
}

VolumeGridDataAccessor::Channel VolumeGrid::getChannel(const ParamID id) const {
    return VolumeGridSequence::channelAt(getChannelNames(), pblock->GetInt(id, 0));
}

Stack<String> VolumeGrid::getVelocityChannelNames() const {
    return VolumeGridSequence::getVelocityChannelNames(sequenceGrids);
}

String VolumeGrid::getVelocityChannelName() const {
    return VolumeGridSequence::velocityChannelAt(getVelocityChannelNames(),
                                                 pblock->GetInt(Param::MOTION_BLUR_VELOCITY_CHANNEL, 0));
}

float VolumeGrid::getChannelMaxValue(const ParamID id) {
    if (!gridsLoaded || !shownFrame.valid) {
        return 1.f;
    }
    const Channel channel = getChannel(id);
    if (channel.kind == Channel::CONSTANT) {
        return 1.f;
    }
    const Io::Path& nearer = shownFrame.blend < 0.5f ? shownFrame.first : shownFrame.second;
    try {
        const OpenVdbFile file(nearer, {channel.name}, &cachingToken);
        // The channel may name a grid that only other files of the sequence hold.
        if (file.getLoadedGrids().isEmpty()) {
            return 1.f;
        }
        return file.getMaxValue(0);
    } catch (const OpenVdbException&) {
        return 1.f;
    }
}

String VolumeGrid::buildStatisticsText() const {
    VolumeGridStatistics::Sources sources;
    sources.statusMessage = statusMessage;
    sources.gridsLoaded = gridsLoaded;
    sources.sequenceLength = sequenceFiles.size();
    sources.sequenceGrids = sequenceGrids;
    sources.shownFrame = shownFrame;
    sources.frameGrids = frameGrids;
    sources.boundsMinimum = boundsMinimum;
    sources.boundsMaximum = boundsMaximum;
    return VolumeGridStatistics::buildStatisticsText(sources);
}

// The host's operations.

Interval VolumeGrid::ObjectValidity(const TimeValue t) {
    if (!gridsLoaded) {
        return FOREVER;
    }
    Interval blockValid = FOREVER;
    pblock->GetValidity(t, blockValid);
    Interval valid = VolumeGridSequence::getValidity(readAnimation(t), sequenceFiles.size(), t, blockValid);
    for (const ShadingGroup& group : SHADING_GROUPS) {
        if (Texmap* const map =
                pblock->GetInt(group.params->texmapOn, t) ? pblock->GetTexmap(group.params->texmap, t) : nullptr) {
            valid &= map->Validity(t);
        }
    }
    return valid;
}

void VolumeGrid::GetLocalBoundBox(const TimeValue t, INode*, ViewExp*, Box3& box) {
    updateAtTime(t);
    box = VolumeGridSequence::getLocalBox(gridsLoaded && shownFrame.valid, boundsMinimum, boundsMaximum,
                                          pblock->GetFloat(Param::VIEWPORT_ICON_SIZE, t));
}

void VolumeGrid::GetWorldBoundBox(const TimeValue t, INode* const node, ViewExp* const view, Box3& box) {
    GetLocalBoundBox(t, node, view, box);
    if (node) {
        box = box * node->GetObjectTM(t);
    }
}

void VolumeGrid::GetDeformBBox(const TimeValue t, Box3& box, Matrix3* const tm, BOOL) {
    GetLocalBoundBox(t, nullptr, nullptr, box);
    if (tm) {
        box = box * *tm;
    }
}

BOOL VolumeGrid::PolygonCount(const TimeValue t, int& faces, int& vertices) {
    faces = 0;
    vertices = 8;
    if (gridsLoaded && shownFrame.valid && pblock->GetInt(Param::PREVIEW_TYPE, t) == VolumeGridPreview::POINT_CLOUD) {
        vertices += int(previewPoints.size());
    }
    return TRUE;
}

void VolumeGrid::ShallowCopy(::Object*, ChannelMask) {
    TAMRIX_STOP();
}

RefTargetHandle VolumeGrid::Clone(RemapDir& remap) {
    auto* const clone = static_cast<VolumeGrid*>(PluginTemplate::Clone(remap));
    clone->awaitingCreation = false;
    clone->busy = false;
    clone->reloadFiles(now());
    return clone;
}

} // namespace Tamrix
