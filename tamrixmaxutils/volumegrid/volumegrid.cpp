#include "tamrixmaxutils/volumegrid/volumegrid.h"

#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/volumegridshading.h"
#include "tamrixmaxutils/framework/postload.h"
#include "tamrixmaxutils/volumegrid/mappings.h"
#include "tamrixmaxutils/volumegrid/statistics.h"

#include "tamrixlib/common/check.h"
#include "tamrixlib/io/filesystem.h"

#include <host/animation.h>
#include <host/assets.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/node.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

using Param = VolumeGridParam;
using namespace MaxSDK::AssetManagement;

namespace {

/// Blocks of these versions stored the channel's index one higher, with 0 for off.
constexpr DWORD FIRST_VERSION = 2018001;
/// Up to this version the frame offset counted the other way, and absorption stored what it lets through.
constexpr DWORD LAST_TRANSMISSION_VERSION = 2018002;
/// Up to this version the step size counted in voxels.
constexpr DWORD LAST_VOXEL_STEP_VERSION = 2018003;
/// Up to this version the absorption tint was not turned by half the hue circle.
constexpr DWORD LAST_UNTURNED_TINT_VERSION = 2018004;

constexpr const ShadingGroupParams* SHADING_GROUPS[] = {&EMISSION_PARAMS, &SCATTERING_PARAMS, &ABSORPTION_PARAMS};

Rgb inverted(const Rgb& color) {
    return max(Rgb::WHITE - color, Rgb::BLACK);
}

TimeValue now() {
    return GetCOREInterface()->GetTime();
}

} // namespace

VolumeGrid::VolumeGrid(ClassDesc2* const classDesc) : PluginTemplate(classDesc) {
    const TimeValue t = now();
    writeGridMapping(VolumeGridMappings::defaultEmissionMapping(), EMISSION_PARAMS.mapping, t);
    writeGridMapping(VolumeGridMappings::defaultMediumMapping(), ABSORPTION_PARAMS.mapping, t);
    writeGridMapping(VolumeGridMappings::defaultMediumMapping(), SCATTERING_PARAMS.mapping, t);
    // Nothing loads until the object is created by mouse, loaded or cloned.
    busy = true;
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

// Files, frames and sequences.

VolumeGridSequence::Animation VolumeGrid::readAnimation(const TimeValue t) const {
    VolumeGridSequence::Animation animation;
    animation.start = pblock->GetInt(Param::ANIMATION_START, t);
    animation.length = pblock->GetInt(Param::ANIMATION_LENGTH, t);
    animation.mode = pblock->GetInt(Param::ANIMATION_MODE, t);
    animation.speedMultiplier = pblock->GetFloat(Param::ANIMATION_SPEED_MULTIPLIER, t);
    animation.offset = pblock->GetFloat(Param::ANIMATION_OFFSET, t);
    animation.loadNearest = pblock->GetInt(Param::ANIMATION_LOAD_NEAREST, t) != 0;
    animation.interpolate = pblock->GetInt(Param::MOTION_BLUR_MODE, t) != 0;
    animation.ticksPerFrame = GetTicksPerFrame();
    return animation;
}

void VolumeGrid::loadFiles(ArrayView<const Io::Path> paths, const TimeValue t) {
    if (busy) {
        return;
    }
    {
        BusyScope scope(*this);
        const Optional<VolumeGridSequence::ChannelSnapshot> snapshot = takeChannelSnapshot();
        const bool hadGrids = gridsLoaded;
        clearLoadedData();
        if (paths.size() == 1) {
            const Io::Path& picked = paths[0];
            sequenceFiles =
                VolumeGridSequence::detectSequence(picked, Io::getFiles(picked.parentDirectory()), GetTicksPerFrame());
        } else if (paths.size() > 1) {
            sequenceFiles = VolumeGridSequence::numberFiles(paths);
        }
        readSequenceGrids();
        if (gridsLoaded) {
            const TimeValue ticks = GetTicksPerFrame();
            const TimeValue first = sequenceFiles[0].frame * ticks;
            const TimeValue end = (sequenceFiles[sequenceFiles.size() - 1].frame + 1) * ticks;
            pblock->SetValue(Param::ANIMATION_START, t, first);
            pblock->SetValue(Param::ANIMATION_LENGTH, t, end - first);
            storeFileList(t);
            assignChannels(snapshot ? &*snapshot : nullptr);
            if (!hadGrids) {
                const Channel emission = getChannel(Param::EMISSION_CHANNEL);
                if (emission.kind == Channel::CONSTANT) {
                    pblock->SetValue(Param::EMISSION_ON, t, FALSE);
                } else if (emission.name.toLowerCaseCopy().contains(u"temp")) {
                    pblock->SetValue(Param::EMISSION_MODE, t, int(ChannelShading::BLACKBODY));
                }
            }
        }
    }
    updateAtTime(t);
}

void VolumeGrid::reloadFiles(const TimeValue t) {
    if (busy) {
        return;
    }
    {
        BusyScope scope(*this);
        cachingToken.forceClearCache();
        const Optional<VolumeGridSequence::ChannelSnapshot> snapshot = takeChannelSnapshot();
        clearLoadedData();
        const int count = std::min(pblock->Count(Param::FILE_PATHS), pblock->Count(Param::FILE_FRAMES));
        for (int i = 0; i < count; ++i) {
            const AssetUser asset = pblock->GetAssetUser(Param::FILE_PATHS, t, i);
            const MSTR resolved =
                asset.GetFileName().isNull()
                    ? MSTR()
                    : IFileResolutionManager::GetInstance()->GetFullFilePath(asset.GetFileName().data(), kExternalLink);
            if (resolved.isNull()) {
                continue;
            }
            const Io::Path path(fromMstr(resolved));
            if (Io::fileExists(path)) {
                sequenceFiles.emplace(VolumeGridSequence::SequenceFile{path, pblock->GetInt(Param::FILE_FRAMES, t, i)});
            }
        }
        std::stable_sort(sequenceFiles.begin(), sequenceFiles.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
        readSequenceGrids();
        if (sequenceFiles.isEmpty() && count > 0 && statusMessage.isEmpty()) {
            // None of the listed files is there any more: say so, rather than show an empty object.
            const String first = fromMstr(pblock->GetAssetUser(Param::FILE_PATHS, t, 0).GetFileName());
            statusMessage = u"Missing file: " + Io::Path(first).fileName();
        }
        if (snapshot && gridsLoaded) {
            assignChannels(&*snapshot);
        }
    }
    updateAtTime(t);
}

void VolumeGrid::readSequenceGrids() {
    if (sequenceFiles.isEmpty()) {
        return;
    }
    VolumeGridSequence::SequenceGrids read = VolumeGridSequence::readSequenceGrids(sequenceFiles);
    if (!read.loaded) {
        clearLoadedData();
        statusMessage = std::move(read.statusMessage);
        return;
    }
    sequenceGrids = std::move(read.grids);
    gridsLoaded = true;
}

void VolumeGrid::clearLoadedData() {
    clearFrameData();
    cachingToken.suggestClearCache();
    gridsLoaded = false;
    sequenceFiles.clear();
    sequenceGrids.clear();
    statusMessage = String();
    refreshRollouts();
}

void VolumeGrid::clearFrameData() {
    boundsMinimum = Pos(std::numeric_limits<float>::infinity());
    boundsMaximum = Pos(-std::numeric_limits<float>::infinity());
    wireMesh = Mesh();
    shownFrame = FrameSelection();
    frameGrids.clear();
    previewPoints.clear();
    densitySampler.clear();
    emissionSampler.clear();
}

void VolumeGrid::storeFileList(const TimeValue t) {
    const int count = int(sequenceFiles.size());
    pblock->SetCount(Param::FILE_PATHS, count);
    pblock->SetCount(Param::FILE_FRAMES, count);
    for (int i = 0; i < count; ++i) {
        const MSTR path = toMstr(sequenceFiles[i].path.nativeStr());
        pblock->SetValue(Param::FILE_PATHS, t, IAssetManager::GetInstance()->GetAsset(path.data(), kExternalLink), i);
        pblock->SetValue(Param::FILE_FRAMES, t, sequenceFiles[i].frame, i);
    }
}

FrameSelection VolumeGrid::selectFrame(const TimeValue t) const {
    if (!gridsLoaded) {
        return {};
    }
    return VolumeGridSequence::selectFrame(sequenceFiles, readAnimation(t), t);
}

FrameSelection& VolumeGrid::getFileData(FrameSelection& out, const TimeValue t) {
    return out = selectFrame(t);
}

void VolumeGrid::updateAtTime(const TimeValue t) {
    if (!gridsLoaded || busy) {
        return;
    }
    {
        BusyScope scope(*this);
        const FrameSelection selection = selectFrame(t);
        const FrameSelection& kept = shownFrame;
        bool rebuild = false;
        if (selection.valid && !kept.valid) {
            rebuild = true;
        } else if (selection.valid && kept.valid) {
            rebuild = selection.blend != kept.blend || (selection.readsFirst() && !(selection.first == kept.first)) ||
                      (selection.readsSecond() && !(selection.second == kept.second));
        } else if (!selection.valid && kept.valid) {
            rebuild = true;
        }
        if (!rebuild) {
            return;
        }
        clearFrameData();
        shownFrame = selection;
        if (selection.valid) {
            try {
                if (sequenceFiles.size() < 2) {
                    frameGrids = sequenceGrids;
                } else {
                    if (selection.readsFirst()) {
                        frameGrids.pushAll(getOpenVdbGridsInfo(selection.first));
                    }
                    if (selection.readsSecond()) {
                        frameGrids.pushAll(getOpenVdbGridsInfo(selection.second));
                    }
                }
                statusMessage = String();
            } catch (const OpenVdbException& error) {
                clearFrameData();
                // The frame stays the one asked for, so that the failed read is not repeated at every redraw.
                shownFrame = selection;
                statusMessage = error.getMessage();
            }
        }
    }
    rebuildPreview(t);
    refreshRollouts();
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

// Shading.

Texmap* VolumeGrid::getActiveTexmap(const ParamID texmap, const ParamID texmapOn, const TimeValue t) const {
    Texmap* const map = pblock->GetInt(texmapOn, t) ? pblock->GetTexmap(texmap, t) : nullptr;
    if (map) {
        map->LoadMapFiles(t);
        Interval valid = FOREVER;
        map->Update(t, valid);
    }
    return map;
}

Rgb VolumeGrid::getEffectiveTint(const ParamID tint, const ParamID texmap, const ParamID texmapOn,
                                 const TimeValue t) const {
    if (pblock->GetInt(texmapOn, t) && pblock->GetTexmap(texmap, t)) {
        return Rgb::WHITE;
    }
    return toRgb(pblock->GetColor(tint, t));
}

GridMapping VolumeGrid::readGridMapping(const GridMappingParams& set, const TimeValue t) const {
    GridMapping mapping;
    mapping.inputScaling = pblock->GetFloat(set.scale, t);
    const int stops = std::min(pblock->Count(set.gradientColors), pblock->Count(set.gradientPositions));
    for (int i = 0; i < stops; ++i) {
        VolumeGridMappings::addStop(mapping.gradient, Hsv::fromRgb(toRgb(pblock->GetColor(set.gradientColors, t, i))),
                                    pblock->GetFloat(set.gradientPositions, t, i));
    }
    Stack<Vector2> points;
    for (int i = 0; i < pblock->Count(set.curvePoints); ++i) {
        const Point3 point = pblock->GetPoint3(set.curvePoints, t, i);
        points.emplace(Vector2(point.x, point.y));
    }
    mapping.curve = Curve(points, CurveInterpolation(pblock->GetInt(set.curveInterpolation, t)));
    return mapping;
}

void VolumeGrid::writeGridMapping(const GridMapping& mapping, const GridMappingParams& set, const TimeValue t) {
    if (busy) {
        return;
    }
    {
        BusyScope scope(*this);
        pblock->SetValue(set.scale, t, mapping.inputScaling);
        const int stops = int(mapping.gradient.stops.size());
        pblock->SetCount(set.gradientColors, stops);
        pblock->SetCount(set.gradientPositions, stops);
        for (int i = 0; i < stops; ++i) {
            const ColorGradient::Stop& stop = mapping.gradient.stops[i];
            pblock->SetValue(set.gradientColors, t, toColor(stop.color.toRgb()), i);
            pblock->SetValue(set.gradientPositions, t, stop.position, i);
        }
        const int points = int(mapping.curve.points.size());
        pblock->SetCount(set.curvePoints, points);
        for (int i = 0; i < points; ++i) {
            const Vector2& point = mapping.curve.points[i];
            pblock->SetValue(set.curvePoints, t, Point3(point.x, point.y, 0.f), i);
        }
        pblock->SetValue(set.curveInterpolation, t, int(mapping.curve.interpolation));
    }
    rebuildPreview(t);
}

VolumeGridDataAccessor::ShadingSettings& VolumeGrid::computeShadingSettings(ShadingSettings& out, const TimeValue t) {
    out = ShadingSettings();
    out.cachingToken = &cachingToken;

    ChannelShading& emission = out.emission;
    emission.enabled = pblock->GetInt(Param::EMISSION_ON, t) != 0;
    emission.channel = getChannel(Param::EMISSION_CHANNEL);
    emission.mode = pblock->GetInt(Param::EMISSION_MODE, t);
    emission.mapping = readGridMapping(EMISSION_PARAMS.mapping, t);
    emission.scale = pblock->GetFloat(Param::EMISSION_SCALE, t);
    emission.tint = getEffectiveTint(Param::EMISSION_TINT, Param::EMISSION_TEXMAP, Param::EMISSION_TEXMAP_ON, t);
    out.temperatureScale = pblock->GetFloat(Param::TEMPERATURE_SCALE, t);

    ChannelShading& scattering = out.scattering;
    scattering.enabled = pblock->GetInt(Param::SCATTERING_ON, t) != 0;
    scattering.channel = getChannel(Param::SCATTERING_CHANNEL);
    scattering.mode = pblock->GetInt(Param::SCATTERING_CHANNEL_MAPPING_ON, t) ? ChannelShading::CHANNEL_MAPPING
                                                                              : ChannelShading::RAW_DATA;
    scattering.mapping = readGridMapping(SCATTERING_PARAMS.mapping, t);
    scattering.scale = pblock->GetFloat(Param::SCATTERING_SCALE, t);
    scattering.tint =
        getEffectiveTint(Param::SCATTERING_TINT, Param::SCATTERING_TEXMAP, Param::SCATTERING_TEXMAP_ON, t);
    out.directionality = pblock->GetFloat(Param::SCATTERING_DIRECTIONALITY, t);
    out.singleBounce = pblock->GetInt(Param::SCATTERING_SINGLE_BOUNCE, t) != 0;

    ChannelShading& absorption = out.absorption;
    absorption.enabled = pblock->GetInt(Param::ABSORPTION_ON, t) != 0;
    absorption.channel = getChannel(Param::ABSORPTION_CHANNEL);
    absorption.mode = pblock->GetInt(Param::ABSORPTION_CHANNEL_MAPPING_ON, t) ? ChannelShading::CHANNEL_MAPPING
                                                                              : ChannelShading::RAW_DATA;
    absorption.mapping = readGridMapping(ABSORPTION_PARAMS.mapping, t);
    absorption.scale = pblock->GetFloat(Param::ABSORPTION_SCALE, t);
    // What absorption takes is what the tint and the gradient show missing.
    absorption.tint = complementHue(
        getEffectiveTint(Param::ABSORPTION_TINT, Param::ABSORPTION_TEXMAP, Param::ABSORPTION_TEXMAP_ON, t));
    absorption.mapping.gradient = VolumeGridMappings::invertedGradient(absorption.mapping.gradient);

    out.interpolation = pblock->GetInt(Param::INTERPOLATION, t);
    out.flipFrame = pblock->GetInt(Param::FLIP_FRAME, t) != 0;
    out.stepSize = pblock->GetFloat(Param::STEP_SIZE, t);
    out.motionBlurMode = pblock->GetInt(Param::MOTION_BLUR_MODE, t);
    out.velocityChannel = getVelocityChannelName();
    out.motionBlurMultiplier = pblock->GetFloat(Param::MOTION_BLUR_MULTIPLIER, t);
    out.ticksPerSequenceFrame =
        std::int32_t(std::trunc(float(GetTicksPerFrame()) / pblock->GetFloat(Param::ANIMATION_SPEED_MULTIPLIER, t)));
    return out;
}

VolumeGridDataAccessor::ShadingSettings& VolumeGrid::getShadingSettings(ShadingSettings& out, const TimeValue t) {
    if (!gridsLoaded) {
        out = ShadingSettings();
        out.cachingToken = &cachingToken;
        return out;
    }
    ShadingSettings settings;
    computeShadingSettings(settings, t);
    settings.emission.texmap = getActiveTexmap(Param::EMISSION_TEXMAP, Param::EMISSION_TEXMAP_ON, t);
    settings.scattering.texmap = getActiveTexmap(Param::SCATTERING_TEXMAP, Param::SCATTERING_TEXMAP_ON, t);
    settings.absorption.texmap = getActiveTexmap(Param::ABSORPTION_TEXMAP, Param::ABSORPTION_TEXMAP_ON, t);
    return out = std::move(settings);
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
    for (const ShadingGroupParams* const group : SHADING_GROUPS) {
        if (Texmap* const map = pblock->GetInt(group->texmapOn, t) ? pblock->GetTexmap(group->texmap, t) : nullptr) {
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

namespace {

/// One entry of the file list, read and written at time 0.
class SingleFileAssetAccessor final : public IAssetAccessor {
public:
    SingleFileAssetAccessor(IParamBlock2& block, const int index) : block(block), index(index) {}

    AssetUser GetAsset() const override { return block.GetAssetUser(VolumeGridParam::FILE_PATHS, 0, index); }
    bool SetAsset(const AssetUser& asset) override {
        return block.SetValue(VolumeGridParam::FILE_PATHS, 0, asset, index);
    }
    AssetType GetAssetType() const override { return kExternalLink; }

private:
    IParamBlock2& block;
    const int index;
};

/// The whole sequence as one asset: its first file found, described by the name of its last.
class SequenceAssetAccessor final : public IAssetAccessor {
public:
    explicit SequenceAssetAccessor(IParamBlock2& block) {
        const int count = block.Count(VolumeGridParam::FILE_PATHS);
        const auto resolves = [&block](const int i) {
            MSTR path;
            const AssetUser entry = block.GetAssetUser(VolumeGridParam::FILE_PATHS, 0, i);
            return entry.GetId() != kInvalidId && entry.GetFullFilePath(path);
        };
        for (int i = 0; i < count; ++i) {
            if (resolves(i)) {
                asset = block.GetAssetUser(VolumeGridParam::FILE_PATHS, 0, i);
                break;
            }
        }
        for (int i = count - 1; i >= 0; --i) {
            if (resolves(i)) {
                description = toMstr(
                    Io::Path(fromMstr(block.GetAssetUser(VolumeGridParam::FILE_PATHS, 0, i).GetFileName())).fileName());
                break;
            }
        }
    }

    AssetUser GetAsset() const override { return asset; }
    /// A sequence is not moved as one file.
    bool SetAsset(const AssetUser&) override { return true; }
    AssetType GetAssetType() const override { return kExternalLink; }
    const MCHAR* GetAssetClientDesc() const override { return description.data(); }
    bool IsAssetPathWritable() const override { return false; }

private:
    AssetUser asset;
    MSTR description;
};

} // namespace

void VolumeGrid::EnumAuxFiles(AssetEnumCallback& callback, const DWORD flags) {
    if (flags & FILE_ENUM_CHECK_AWORK1) {
        if (TestAFlag(A_WORK1)) {
            return;
        }
        SetAFlag(A_WORK1);
    }
    if (flags & FILE_ENUM_RENDER) {
        const int count = pblock->Count(Param::FILE_PATHS);
        if (flags & FILE_ENUM_ACCESSOR_INTERFACE) {
            auto& declarer = static_cast<IEnumAuxAssetsCallback&>(callback);
            constexpr DWORD ONE_BY_ONE =
                FILE_ENUM_ACCESSOR_INTERFACE | FILE_ENUM_CHECK_AWORK1 | FILE_ENUM_VP | FILE_ENUM_RENDER;
            if (GetCOREInterface()->IsNetServer() || flags == ONE_BY_ONE) {
                for (int i = 0; i < count; ++i) {
                    SingleFileAssetAccessor accessor(*pblock, i);
                    declarer.DeclareAsset(accessor);
                }
            } else {
                SequenceAssetAccessor accessor(*pblock);
                declarer.DeclareAsset(accessor);
            }
        } else {
            for (int i = 0; i < count; ++i) {
                const AssetUser asset = pblock->GetAssetUser(Param::FILE_PATHS, 0, i);
                if (asset.GetId() == kInvalidId) {
                    continue;
                }
                if (MSTR path; !(flags & FILE_ENUM_MISSING_ONLY) || !asset.GetFullFilePath(path)) {
                    callback.RecordAsset(asset);
                }
            }
        }
    }
    GeomObject::EnumAuxFiles(callback, flags);
}

void VolumeGrid::migrate(const DWORD version) {
    if (version == FIRST_VERSION) {
        for (const ShadingGroupParams* const group : SHADING_GROUPS) {
            const int saved = pblock->GetInt(group->channel, 0);
            pblock->SetValue(group->channel, 0, std::max(0, saved - 1));
            pblock->SetValue(group->on, 0, saved > 0 ? TRUE : FALSE);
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
    runAfterLoad(*load, VolumeGridPostLoad{*this});
    return PluginTemplate::Load(load);
}

RefTargetHandle VolumeGrid::Clone(RemapDir& remap) {
    auto* const clone = static_cast<VolumeGrid*>(PluginTemplate::Clone(remap));
    clone->busy = false;
    clone->reloadFiles(now());
    return clone;
}

} // namespace Tamrix
