#include "tamrixmaxutils/volumegrid/volumegrid.h"

#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/volumegridshading.h"
#include "tamrixmaxutils/framework/postload.h"

#include <algorithm>

namespace Tamrix {

using Param = VolumeGridParam;

namespace {

/// Blocks of these versions stored the channel's index one higher, with 0 for off.
constexpr DWORD FIRST_VERSION = 2018001;
/// Up to this version the frame offset counted the other way, and absorption stored what it lets through.
constexpr DWORD LAST_TRANSMISSION_VERSION = 2018002;
/// Up to this version the step size counted in voxels.
constexpr DWORD LAST_VOXEL_STEP_VERSION = 2018003;
/// Up to this version the absorption tint was not turned by half the hue circle.
constexpr DWORD LAST_UNTURNED_TINT_VERSION = 2018004;

Rgb inverted(const Rgb& color) {
    return max(Rgb::WHITE - color, Rgb::BLACK);
}

} // namespace

void VolumeGrid::migrate(const DWORD version) {
    if (version == FIRST_VERSION) {
        for (const ShadingGroup& group : SHADING_GROUPS) {
            const int saved = pblock->GetInt(group.params->channel, 0);
            pblock->SetValue(group.params->channel, 0, std::max(0, saved - 1));
            pblock->SetValue(group.params->on, 0, saved > 0 ? TRUE : FALSE);
        }
        pblock->SetValue(Param::EMISSION_MODE, 0,
                         pblock->GetInt(Param::REMOVED_PARAM, 0) ? int(ChannelShading::CHANNEL_MAPPING)
                                                                 : int(ChannelShading::RAW_DATA));
    }
    if (version >= FIRST_VERSION && version <= LAST_TRANSMISSION_VERSION) {
        pblock->SetValue(Param::ANIMATION_OFFSET, 0, -pblock->GetFloat(Param::ANIMATION_OFFSET, 0));
        pblock->SetValue(Param::ABSORPTION_TINT, 0,
                         toColor(inverted(toRgb(pblock->GetColor(Param::ABSORPTION_TINT, 0)))));
        for (int i = 0; i < pblock->Count(Param::ABSORPTION_GRADIENT_COLORS); ++i) {
            const Rgb color = toRgb(pblock->GetColor(Param::ABSORPTION_GRADIENT_COLORS, 0, i));
            pblock->SetValue(Param::ABSORPTION_GRADIENT_COLORS, 0, toColor(inverted(color)), i);
        }
    }
    if (version >= FIRST_VERSION && version <= LAST_UNTURNED_TINT_VERSION) {
        const Rgb tint = toRgb(pblock->GetColor(Param::ABSORPTION_TINT, 0));
        pblock->SetValue(Param::ABSORPTION_TINT, 0, toColor(complementHue(inverted(tint))));
    }
}

void VolumeGrid::VolumeGridPostLoad::operator()() const {
    IParamBlock2& block = *grid.pblock;
    Optional<DWORD> version;
    if (BaseInterface* const info = block.GetInterface(IPARAMBLOCK2POSTLOADINFO_ID)) {
        version = static_cast<IParamBlock2PostLoadInfo*>(info)->GetVersion();
        grid.migrate(*version);
    }
    grid.busy = false;
    grid.reloadFiles(now());
    if (version && *version >= FIRST_VERSION && *version <= LAST_VOXEL_STEP_VERSION) {
        // The step counted in voxels: it becomes a length of the largest.
        const OpenVdbGridInfo::Geometry combined = computeCombinedGridGeometry(grid.frameGrids);
        if (!combined.isEmpty()) {
            const Dir& voxel = combined.voxelSize;
            const float largest = std::max({voxel.x, voxel.y, voxel.z});
            block.SetValue(Param::STEP_SIZE, 0, block.GetFloat(Param::STEP_SIZE, 0) * largest);
        }
    }
}

IOResult VolumeGrid::Load(ILoad* const load) {
    // Loading the block calls its accessor for every parameter: nothing may load before the whole scene is there.
    busy = true;
    awaitingCreation = false;
    runAfterLoad(*load, VolumeGridPostLoad{*this});
    return PluginTemplate::Load(load);
}

} // namespace Tamrix
