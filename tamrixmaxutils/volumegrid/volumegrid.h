#pragma once

// The OpenVDB volume grid: one file or a numbered sequence of files, shown as a participating medium.

#include "tamrixmaxshared/contract/volumegrid.h"
#include "tamrixmaxshared/hoststate.h"
#include "tamrixmaxutils/framework/plugintemplate.h"
#include "tamrixmaxutils/volumegrid/sequence.h"

#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector.h"

#include <engine/openvdb.h>

#include <host/mesh.h>
#include <host/renderitems.h>

#include <limits>
#include <utility>

class GraphicsWindow;

namespace Tamrix {

class VolumeGrid;
struct VolumeGridTraits : PluginTraits<VolumeGrid, GeomObject> {};

/// The five parameters of a group that make its colour mapping, by id.
struct GridMappingParams {
    ParamID scale;
    ParamID gradientColors;
    ParamID gradientPositions;
    ParamID curvePoints;
    ParamID curveInterpolation;
};

/// The parameters of emission, scattering and absorption: each group has the same shape.
struct ShadingGroupParams {
    ParamID channel;
    ParamID on;
    GridMappingParams mapping;
    ParamID texmap;
    ParamID texmapOn;
    ParamID scale;
    ParamID tint;
    /// Emission's mode is a number of `ChannelShading::Mode`; the other groups switch the channel mapping on or off.
    ParamID mode;
    bool modeIsMappingSwitch;
};

inline constexpr ShadingGroupParams EMISSION_PARAMS{
    VolumeGridParam::EMISSION_CHANNEL,
    VolumeGridParam::EMISSION_ON,
    {VolumeGridParam::EMISSION_CHANNEL_MAPPING_SCALE, VolumeGridParam::EMISSION_GRADIENT_COLORS,
     VolumeGridParam::EMISSION_GRADIENT_POSITIONS, VolumeGridParam::EMISSION_CURVE_POINTS,
     VolumeGridParam::EMISSION_CURVE_INTERPOLATION},
    VolumeGridParam::EMISSION_TEXMAP,
    VolumeGridParam::EMISSION_TEXMAP_ON,
    VolumeGridParam::EMISSION_SCALE,
    VolumeGridParam::EMISSION_TINT,
    VolumeGridParam::EMISSION_MODE,
    false};
inline constexpr ShadingGroupParams SCATTERING_PARAMS{
    VolumeGridParam::SCATTERING_CHANNEL,
    VolumeGridParam::SCATTERING_ON,
    {VolumeGridParam::SCATTERING_CHANNEL_MAPPING_SCALE, VolumeGridParam::SCATTERING_GRADIENT_COLORS,
     VolumeGridParam::SCATTERING_GRADIENT_POSITIONS, VolumeGridParam::SCATTERING_CURVE_POINTS,
     VolumeGridParam::SCATTERING_CURVE_INTERPOLATION},
    VolumeGridParam::SCATTERING_TEXMAP,
    VolumeGridParam::SCATTERING_TEXMAP_ON,
    VolumeGridParam::SCATTERING_SCALE,
    VolumeGridParam::SCATTERING_TINT,
    VolumeGridParam::SCATTERING_CHANNEL_MAPPING_ON,
    true};
inline constexpr ShadingGroupParams ABSORPTION_PARAMS{
    VolumeGridParam::ABSORPTION_CHANNEL,
    VolumeGridParam::ABSORPTION_ON,
    {VolumeGridParam::ABSORPTION_CHANNEL_MAPPING_SCALE, VolumeGridParam::ABSORPTION_GRADIENT_COLORS,
     VolumeGridParam::ABSORPTION_GRADIENT_POSITIONS, VolumeGridParam::ABSORPTION_CURVE_POINTS,
     VolumeGridParam::ABSORPTION_CURVE_INTERPOLATION},
    VolumeGridParam::ABSORPTION_TEXMAP,
    VolumeGridParam::ABSORPTION_TEXMAP_ON,
    VolumeGridParam::ABSORPTION_SCALE,
    VolumeGridParam::ABSORPTION_TINT,
    VolumeGridParam::ABSORPTION_CHANNEL_MAPPING_ON,
    true};

/// Each group's parameters and the part of the shading settings that they make.
struct ShadingGroup {
    const ShadingGroupParams* params;
    VolumeGridDataAccessor::ChannelShading VolumeGridDataAccessor::ShadingSettings::*shading;
};
inline constexpr ShadingGroup SHADING_GROUPS[] = {
    {&EMISSION_PARAMS, &VolumeGridDataAccessor::ShadingSettings::emission},
    {&SCATTERING_PARAMS, &VolumeGridDataAccessor::ShadingSettings::scattering},
    {&ABSORPTION_PARAMS, &VolumeGridDataAccessor::ShadingSettings::absorption},
};

/// The object and its rollouts act at the host's current time where nothing else names one.
using Utils::now;

/// The block's version that this code writes.
inline constexpr DWORD VOLUME_GRID_VERSION = 2018005;

/// A discrete distribution over the cells of a coarse grid laid over the data, which places the preview's points.
struct PreviewSampler {
    struct Source {
        std::int32_t kind = VolumeGridDataAccessor::Channel::GRID;
        String name;
        bool operator==(const Source&) const = default;
    };

    Source main;
    /// The channel that gives each cell its value.
    Optional<Source> second;
    std::uint32_t seed = 0;
    std::array<std::int64_t, 3> dims{0, 0, 0};
    Pos boxMinimum;
    Pos boxMaximum;
    /// Running sum of the cells' raw weights.
    Stack<float> cumulative;
    /// Running sum of the weights that place the points: raw or mapped.
    Stack<float> search;
    /// The second channel at each cell's centre.
    Stack<Rgb> values;

    std::int64_t cellCount() const { return cumulative.size(); }
    void clear() { *this = PreviewSampler{}; }
};

/// One point of the point-cloud preview, in object space.
struct PreviewPoint {
    Pos position;
    Rgb color;
};

class VolumeGrid final : public PluginTemplate<VolumeGridTraits>, public VolumeGridDataAccessor {
public:
    explicit VolumeGrid(ClassDesc2* classDesc);
    ~VolumeGrid() override;

    // The host's operations.

    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) override;
    IOResult Load(ILoad* load) override;
    RefTargetHandle Clone(RemapDir& remap) override;
    unsigned long GetObjectDisplayRequirement() const override { return 0; }
    bool PrepareDisplay(const MaxSDK::Graphics::UpdateDisplayContext& display) override;
    bool UpdatePerNodeItems(const MaxSDK::Graphics::UpdateDisplayContext& display,
                            MaxSDK::Graphics::UpdateNodeContext& nodeContext,
                            MaxSDK::Graphics::IRenderItemContainer& items) override;
    int HitTest(TimeValue t, INode* node, int type, int crossing, int flags, IPoint2* point, ViewExp* view) override;
    int Display(TimeValue t, INode* node, ViewExp* view, int flags) override;
    void GetWorldBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    void GetLocalBoundBox(TimeValue t, INode* node, ViewExp* view, Box3& box) override;
    CreateMouseCallBack* GetCreateMouseCallBack() override;
    const MCHAR* GetObjectName() override { return u"TamrixVolumeGrid"; }
    void InitNodeName(MSTR& name) override { name = u"Tamrix VolumeGrid"; }
    BOOL PolygonCount(TimeValue t, int& faces, int& vertices) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSelection = FALSE) override;
    Interval ObjectValidity(TimeValue t) override;
    /// Not supported: an internal error.
    void ShallowCopy(::Object* from, ChannelMask channels) override;

    // What the renderer reads.

    ShadingSettings getShadingSettings(TimeValue t) override;
    FrameSelection getFileData(TimeValue t) override;

    // Files, frames and sequences.

    /// Builds the sequence from the user's choice: one file finds its sequence, several are numbered by name.
    void loadFiles(ArrayView<const Io::Path> paths, TimeValue t);
    /// Builds the sequence again from the stored file list. Files that are gone stay in the list.
    void reloadFiles(TimeValue t);
    /// What the scene shows at t.
    FrameSelection selectFrame(TimeValue t) const;
    /// Brings the shown frame and its grids up to date for t, then the viewport's data.
    void updateAtTime(TimeValue t);

    // Shading.

    ShadingSettings& computeShadingSettings(ShadingSettings& out, TimeValue t);
    GridMapping readGridMapping(const GridMappingParams& set, TimeValue t) const;
    /// Stores a mapping and rebuilds the preview. Does nothing while the object is busy.
    void writeGridMapping(const GridMapping& mapping, const GridMappingParams& set, TimeValue t);
    Stack<String> getChannelNames() const;
    /// The channel that a channel parameter selects, read at time 0.
    Channel getChannel(ParamID id) const;
    Stack<String> getVelocityChannelNames() const;
    String getVelocityChannelName() const;
    /// The largest value of the channel in the nearer shown file; 1 when there is none to read.
    float getChannelMaxValue(ParamID id);
    /// White when the texmap replaces the tint.
    Rgb getEffectiveTint(ParamID tint, ParamID texmap, ParamID texmapOn, TimeValue t) const;
    /// The switched-on texmap, prepared for rendering at t; null when there is none.
    Texmap* getActiveTexmap(ParamID texmap, ParamID texmapOn, TimeValue t) const;

    // The viewports.

    /// The bounds, wire box and point cloud of the shown frame at t.
    void rebuildPreview(TimeValue t);
    /// The Statistics rollout's text.
    String buildStatisticsText() const;

    bool isBusy() const { return busy; }
    /// Creation by mouse has ended, or was aborted: the object may now load.
    void endCreation() {
        if (std::exchange(awaitingCreation, false)) {
            busy = false;
        }
    }
    /// A script has named the files of an object that nothing else has made: it may now load, and its first files
    /// choose the channels that the script has left as they were, as the Load button's do.
    void endCreationByScript() {
        if (awaitingCreation) {
            firstFilesOfScript = true;
            endCreation();
        }
    }
    /// Built, and not yet created by mouse, set up by a script, loaded or cloned.
    bool isAwaitingCreation() const { return awaitingCreation; }
    bool hasGrids() const { return gridsLoaded; }
    const String& getStatusMessage() const { return statusMessage; }
    ArrayView<const VolumeGridSequence::SequenceFile> getSequenceFiles() const { return sequenceFiles; }
    ArrayView<const OpenVdbGridInfo> getSequenceGrids() const { return sequenceGrids; }
    ArrayView<const OpenVdbGridInfo> getFrameGrids() const { return frameGrids; }
    const FrameSelection& getShownFrame() const { return shownFrame; }
    const Pos& getBoundsMinimum() const { return boundsMinimum; }
    const Pos& getBoundsMaximum() const { return boundsMaximum; }
    bool hasBounds() const;
    ArrayView<const PreviewPoint> getPreviewPoints() const { return previewPoints; }
    OpenVdbCachingToken& getCachingToken() { return cachingToken; }

private:
    /// Marks the object busy for a scope, so that nested requests are dropped.
    class BusyScope {
    public:
        explicit BusyScope(VolumeGrid& grid) : grid(grid) { grid.busy = true; }
        BusyScope(const BusyScope&) = delete;
        ~BusyScope() { grid.busy = false; }

    private:
        VolumeGrid& grid;
    };

    /// Runs once the whole scene has loaded: converts older blocks and loads the files.
    struct VolumeGridPostLoad {
        VolumeGrid& grid;
        void operator()() const;
    };

    VolumeGridSequence::Animation readAnimation(TimeValue t) const;
    Optional<VolumeGridSequence::ChannelSnapshot> takeChannelSnapshot() const;
    void assignChannels(const VolumeGridSequence::ChannelSnapshot* snapshot);
    /// What the first files of an object choose for emission: off without a channel for it, or a black body.
    void chooseFirstEmission(TimeValue t);
    /// The channels that the Load button would choose, for those that are still the constant.
    void chooseUnsetChannels();
    void readSequenceGrids();
    void clearLoadedData();
    void clearFrameData();
    void storeFileList(TimeValue t);
    void refreshRollouts();
    void migrate(DWORD savedVersion);

    void prepareSampler(PreviewSampler& sampler, const ChannelShading& channel, const ChannelShading* second,
                        std::uint32_t seed, bool flip, float temperatureScale);
    void rebuildSamplerCells(PreviewSampler& sampler);
    /// The legacy drawing; with a hit region, whether it was hit.
    int draw(TimeValue t, INode* node, GraphicsWindow& gw);

    bool gridsLoaded = false;
    Stack<VolumeGridSequence::SequenceFile> sequenceFiles;
    Stack<OpenVdbGridInfo> sequenceGrids;
    String statusMessage;
    /// Why the files could not be read, for the renderer to report.
    String loadFailure;
    bool busy = false;
    bool awaitingCreation = false;
    bool firstFilesOfScript = false;
    OpenVdbCachingToken cachingToken;
    FrameSelection shownFrame;
    Stack<OpenVdbGridInfo> frameGrids;
    Pos boundsMinimum{std::numeric_limits<float>::infinity()};
    Pos boundsMaximum{-std::numeric_limits<float>::infinity()};
    Mesh wireMesh;
    Stack<PreviewPoint> previewPoints;
    PreviewSampler densitySampler;
    PreviewSampler emissionSampler;
    MaxSDK::Graphics::Utilities::MeshEdgeKey meshEdgeKey;
    MaxSDK::Graphics::Utilities::SplineItemKey splineKey;
};

} // namespace Tamrix
