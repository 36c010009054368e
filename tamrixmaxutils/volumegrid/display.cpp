// What a volume grid shows in the viewports: the box of the grids that its channels use, a point cloud that follows
// their density and colours, or an icon with a caption when no frame is shown.

#include "tamrixmaxutils/volumegrid/volumegrid.h"

#include "tamrixmaxshared/boxmesh.h"
#include "tamrixmaxshared/volumegridshading.h"
#include "tamrixmaxutils/viewport/drawing.h"
#include "tamrixmaxutils/viewport/nodecolors.h"
#include "tamrixmaxutils/viewport/picking.h"
#include "tamrixmaxutils/viewport/renderitems.h"

#include "tamrixlib/math/sobol.h"
#include "tamrixlib/ui/linefontrenderer.h"

#include <host/animation.h>
#include <host/graphicswindow.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/renderitems.h>
#include <host/viewport.h>

#include <algorithm>
#include <cmath>

namespace Tamrix {

using namespace MaxSDK::Graphics;
using Param = VolumeGridParam;
using Channel = VolumeGridDataAccessor::Channel;
using ChannelShading = VolumeGridDataAccessor::ChannelShading;

namespace {

/// The preview samples at most about this many cells.
constexpr double MAX_PREVIEW_CELLS = 1'000'000.0;
constexpr std::uint32_t DENSITY_SEED = 7911;
constexpr std::uint32_t EMISSION_SEED = 57005;
/// Within a cell a point stays short of the next one.
constexpr float LAST_FRACTION = 0.9999999f;

/// Points of the highest and the lowest quality, and the most that either sampler gives.
constexpr double BEST_POINTS = 1'000'000.0, FEWEST_POINTS = 10'000.0;
constexpr double BEST_CAP = 100'000.0, LOWEST_CAP = 1'000.0;

/// Where the caption begins, and how much of the icon it may take, in icon sizes.
constexpr float CAPTION_LEFT = -0.9f, CAPTION_TOP = 0.9f, CAPTION_WIDTH = 1.8f, CAPTION_HEIGHT = 0.65f;
/// The little grid in the icon's lower half: ten lines each way.
constexpr int ICON_GRID_LINES = 10;
constexpr float ICON_GRID_STEP = 0.18181819f;

Pos flipped(const Pos& p) {
    return {p.x, -p.z, p.y};
}

Pos unflipped(const Pos& p) {
    return {p.x, p.z, -p.y};
}

/// Dimension d of the Sobol sequence at index i, scrambled by the seed, in [0, 1).
float sobolCoordinate(const std::uint32_t index, const int dimension, const std::uint32_t seed) {
    std::uint32_t value = seed;
    const std::uint32_t* const directions = &sobol::Matrices::matrices[std::size_t(dimension) * sobol::Matrices::SIZE];
    for (std::uint32_t bits = index, k = 0; bits != 0; bits >>= 1, ++k) {
        if (bits & 1u) {
            value ^= directions[k];
        }
    }
    return float(value >> 9) * (1.f / float(1u << 23));
}

struct Segment {
    Point3 a, b;
};

/// The icon as open and closed strips: a square, a small grid in its lower half, and the caption in line font.
struct Icon {
    std::vector<Point3> square;
    std::vector<Segment> lines;
};

Icon makeIcon(const float s, const bool hasGrids) {
    Icon icon;
    icon.square = {{-s, -s, 0.f}, {-s, s, 0.f}, {s, s, 0.f}, {s, -s, 0.f}};
    const float d = s / 2.f;
    const float g = d * ICON_GRID_STEP;
    for (int k = 1; k <= ICON_GRID_LINES; ++k) {
        const float x = -d + float(k) * g;
        icon.lines.push_back({{x, 0.5f * d, 0.f}, {x, -1.5f * d, 0.f}});
        const float y = -1.5f * d + float(k) * g;
        icon.lines.push_back({{-d, y, 0.f}, {d, y, 0.f}});
    }
    const String caption = String(u"TamrixVolumeGrid\n") + (hasGrids ? u"No frame" : u"No data loaded");
    const LineFontRenderer::LineFont& font = LineFontRenderer::getFont();
    const Vector2 bounds = LineFontRenderer::getTextBounds(caption, font);
    const float scale = std::min(CAPTION_WIDTH / bounds.x, -CAPTION_HEIGHT / bounds.y) * s;
    LineFontRenderer::drawText(caption, font, [&](const Vector2 a, const Vector2 b) {
        icon.lines.push_back({{CAPTION_LEFT * s + a.x * scale, CAPTION_TOP * s + a.y * scale, 0.f},
                              {CAPTION_LEFT * s + b.x * scale, CAPTION_TOP * s + b.y * scale, 0.f}});
    });
    return icon;
}

float meanOf(const Rgb& c) {
    return (c.r + c.g + c.b) / 3.f;
}

/// The preview's points in world space, rebuilt at every draw, each in its own colour.
class PointCloudItem final : public Utilities::MarkerRenderItem {
public:
    explicit PointCloudItem(VolumeGrid& grid) : grid(grid) {}

    void Realize(DrawContext& context) override {
        ClearMarkers();
        INode* const node = context.GetCurrentNode();
        if (!node || grid.getPreviewPoints().isEmpty()) {
            return;
        }
        const Matrix3 tm = node->GetObjectTM(GetCOREInterface()->GetTime());
        for (const PreviewPoint& point : grid.getPreviewPoints()) {
            const Point3 position = Point3(point.position.x, point.position.y, point.position.z) * tm;
            AddMarkers({&position, 1}, Color(point.color.r, point.color.g, point.color.b), DOT2_MRKR);
        }
    }

private:
    VolumeGrid& grid;
};

} // namespace

// The preview.

void VolumeGrid::rebuildSamplerCells(PreviewSampler& sampler) {
    sampler.cumulative.clear();
    sampler.search.clear();
    sampler.values.clear();
    sampler.dims = {0, 0, 0};
    if (!shownFrame.valid) {
        return;
    }
    const bool mainIsGrid = sampler.main.kind == Channel::GRID;
    const bool secondIsGrid = sampler.second && sampler.second->kind == Channel::GRID;
    const Stack<String> names{mainIsGrid ? sampler.main.name : String(),
                              secondIsGrid ? sampler.second->name : String()};
    const float blend = shownFrame.blend;
    AutoPtr<OpenVdbFile> first, second;
    Stack<OpenVdbGridInfo> loaded;
    try {
        if (shownFrame.readsFirst()) {
            first = makeAuto<OpenVdbFile>(shownFrame.first, names, &cachingToken);
            loaded.pushAll(first->getLoadedGrids());
        }
        if (shownFrame.readsSecond()) {
            second = makeAuto<OpenVdbFile>(shownFrame.second, names, &cachingToken);
            loaded.pushAll(second->getLoadedGrids());
        }
    } catch (const OpenVdbException& error) {
        // The wire box still shows the grids' bounds; the statistics say why there are no points in it.
        sampler.clear();
        statusMessage = error.getMessage();
        return;
    }
    const OpenVdbGridInfo::Geometry geometry = computeCombinedGridGeometry(loaded);
    if (geometry.isEmpty()) {
        return;
    }
    sampler.boxMinimum = geometry.minimum;
    sampler.boxMaximum = geometry.maximum;
    std::array<std::int64_t, 3> dims = geometry.resolution();
    const double cells = double(dims[0]) * double(dims[1]) * double(dims[2]);
    if (cells > MAX_PREVIEW_CELLS) {
        const double shrink = std::cbrt(cells / MAX_PREVIEW_CELLS);
        for (std::int64_t& dim : dims) {
            dim = std::max<std::int64_t>(1, std::llround(double(dim) / shrink));
        }
    }
    sampler.dims = dims;
    const std::int64_t count = dims[0] * dims[1] * dims[2];
    const auto sample = [&](const int index, const Pos& at, const bool isGrid) {
        if (!isGrid) {
            return Rgb(1.f);
        }
        Rgb value;
        if (first) {
            value = value + first->sampleGrid(index, at, OpenVdbFile::InterpolationType::NONE) * (1.f - blend);
        }
        if (second) {
            value = value + second->sampleGrid(index, at, OpenVdbFile::InterpolationType::NONE) * blend;
        }
        return value;
    };
    const Dir extent = sampler.boxMaximum - sampler.boxMinimum;
    float running = 0.f;
    sampler.cumulative.reserve(count);
    sampler.values.reserve(count);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t x = i % dims[0], y = (i / dims[0]) % dims[1], z = i / (dims[0] * dims[1]);
        const Pos centre(sampler.boxMinimum.x + extent.x * (float(x) + 0.5f) / float(dims[0]),
                         sampler.boxMinimum.y + extent.y * (float(y) + 0.5f) / float(dims[1]),
                         sampler.boxMinimum.z + extent.z * (float(z) + 0.5f) / float(dims[2]));
        running += meanOf(sample(0, centre, mainIsGrid));
        sampler.cumulative.emplace(running);
        sampler.values.emplace(sampler.second ? sample(1, centre, secondIsGrid) : Rgb(0.f));
    }
}

void VolumeGrid::prepareSampler(PreviewSampler& sampler, const ChannelShading& channel,
                                const ChannelShading* const second, const std::uint32_t seed, const bool flip,
                                const float temperatureScale) {
    if (!channel.enabled) {
        sampler.clear();
        return;
    }
    const PreviewSampler::Source main{channel.channel.kind, channel.channel.name};
    Optional<PreviewSampler::Source> secondSource;
    if (second) {
        secondSource = PreviewSampler::Source{second->channel.kind, second->channel.name};
    }
    const bool same =
        sampler.main == main && sampler.second == secondSource && sampler.seed == seed && sampler.cellCount() > 0;
    if (!same) {
        sampler.clear();
        sampler.main = main;
        sampler.second = secondSource;
        sampler.seed = seed;
        const bool secondIsGrid = secondSource && secondSource->kind == Channel::GRID;
        if (main.kind == Channel::GRID || secondIsGrid) {
            rebuildSamplerCells(sampler);
        } else if (main.kind == Channel::CONSTANT) {
            // One cell over the whole box, in the file's own frame.
            Pos low = boundsMinimum, high = boundsMaximum;
            if (flip) {
                low = unflipped(boundsMinimum);
                high = unflipped(boundsMaximum);
            }
            sampler.boxMinimum = min(low, high);
            sampler.boxMaximum = max(low, high);
            sampler.dims = {1, 1, 1};
            sampler.cumulative.emplace(1.f);
            sampler.values.emplace(second ? Rgb(1.f) : Rgb(0.f));
        } else {
            TAMRIX_STOP();
        }
    }
    sampler.search.clear();
    if (channel.mode == ChannelShading::RAW_DATA) {
        sampler.search = sampler.cumulative;
        return;
    }
    float running = 0.f, previous = 0.f;
    for (const float cumulative : sampler.cumulative) {
        const float raw = cumulative - previous;
        previous = cumulative;
        running += meanOf(mapChannelValue(Rgb(raw), channel, temperatureScale));
        sampler.search.emplace(running);
    }
}

namespace {

/// Point i of a sampler, in the file's frame, with the value of its cell.
PreviewPoint placePoint(const PreviewSampler& sampler, const std::uint32_t i) {
    const float u0 = sobolCoordinate(i, 0, sampler.seed);
    const float u1 = sobolCoordinate(i, 1, sampler.seed);
    const float u2 = sobolCoordinate(i, 2, sampler.seed);
    const float total = sampler.search[sampler.search.size() - 1];
    const float target = u0 * total;
    const auto found = std::upper_bound(sampler.search.begin(), sampler.search.end(), target);
    const std::int64_t cell =
        found == sampler.search.end() ? sampler.search.size() - 1 : found - sampler.search.begin();
    const float before = cell > 0 ? sampler.search[cell - 1] : 0.f;
    const float weight = sampler.search[cell] - before;
    const float fx = weight > 0.f ? std::min((target - before) / weight, LAST_FRACTION) : 0.f;
    const std::array<std::int64_t, 3>& dims = sampler.dims;
    const std::int64_t x = cell % dims[0], y = (cell / dims[0]) % dims[1], z = cell / (dims[0] * dims[1]);
    const Dir extent = sampler.boxMaximum - sampler.boxMinimum;
    const Pos position(sampler.boxMinimum.x + (float(x) + fx) / float(dims[0]) * extent.x,
                       sampler.boxMinimum.y + (float(y) + u1) / float(dims[1]) * extent.y,
                       sampler.boxMinimum.z + (float(z) + u2) / float(dims[2]) * extent.z);
    return {position, sampler.values[cell]};
}

/// How many points a sampler gives at a quality, for its group's tint and scale.
std::int64_t pointCount(const PreviewSampler& sampler, const ChannelShading& group, const float quality) {
    const double base = quality * BEST_POINTS + (1.0 - quality) * FEWEST_POINTS;
    const double cap = quality * BEST_CAP + (1.0 - quality) * LOWEST_CAP;
    const double meanWeight =
        sampler.cellCount() > 0 ? double(sampler.search[sampler.search.size() - 1]) / double(sampler.cellCount()) : 0.0;
    const double wanted = base * meanWeight * double(meanOf(group.tint)) * double(group.scale);
    return std::int64_t(std::max(0.0, std::min(wanted, cap)));
}

} // namespace

void VolumeGrid::rebuildPreview(const TimeValue t) {
    if (!gridsLoaded || !shownFrame.valid || busy) {
        return;
    }
    BusyScope scope(*this);
    boundsMinimum = Pos(std::numeric_limits<float>::infinity());
    boundsMaximum = Pos(-std::numeric_limits<float>::infinity());
    wireMesh = Mesh();
    previewPoints.clear();

    ShadingSettings settings;
    computeShadingSettings(settings, t);
    const ChannelShading* const groups[] = {&settings.emission, &settings.absorption, &settings.scattering};
    Stack<OpenVdbGridInfo> used;
    for (const OpenVdbGridInfo& grid : frameGrids) {
        for (const ChannelShading* const group : groups) {
            if (group->enabled && group->channel.kind == Channel::GRID && group->channel.name == grid.name) {
                used.emplace(grid);
            }
        }
    }
    if (used.isEmpty()) {
        return;
    }
    OpenVdbGridInfo::Geometry geometry = computeCombinedGridGeometry(used);
    if (geometry.isEmpty()) {
        return;
    }
    const bool flip = pblock->GetInt(Param::FLIP_FRAME, t) != 0;
    if (flip) {
        geometry.flipFrameYZ();
    }
    boundsMinimum = geometry.minimum;
    boundsMaximum = geometry.maximum;
    Utils::boxToMesh(Box3(Point3(boundsMinimum.x, boundsMinimum.y, boundsMinimum.z),
                          Point3(boundsMaximum.x, boundsMaximum.y, boundsMaximum.z)),
                     wireMesh);
    {
        AnimateSuspend suspend;
        const Dir extent = boundsMaximum - boundsMinimum;
        pblock->SetValue(Param::VIEWPORT_ICON_SIZE, t, std::max(extent.x, extent.y) / 2.f);
    }
    if (pblock->GetInt(Param::PREVIEW_TYPE, t) == VolumeGridPreview::WIRE_BOX) {
        return;
    }
    const TimeValue now = GetCOREInterface()->GetTime();
    const bool flipNow = pblock->GetInt(Param::FLIP_FRAME, now) != 0;
    prepareSampler(densitySampler, settings.absorption, settings.scattering.enabled ? &settings.scattering : nullptr,
                   DENSITY_SEED, flipNow, settings.temperatureScale);
    prepareSampler(emissionSampler, settings.emission, &settings.emission, EMISSION_SEED, flipNow,
                   settings.temperatureScale);
    const float quality = pblock->GetFloat(Param::PREVIEW_QUALITY, t);
    const std::int64_t emissionPoints = pointCount(emissionSampler, settings.emission, quality);
    const std::int64_t densityPoints = pointCount(densitySampler, settings.absorption, quality);
    previewPoints.reserve(emissionPoints + densityPoints);
    const auto add = [&](const PreviewSampler& sampler, const std::int64_t count, const ChannelShading& colouring) {
        for (std::int64_t i = 0; i < count; ++i) {
            PreviewPoint point = placePoint(sampler, std::uint32_t(i));
            point.color = previewChannelColor(point.color, colouring, settings.temperatureScale);
            if (flip) {
                point.position = flipped(point.position);
            }
            previewPoints.emplace(point);
        }
    };
    add(emissionSampler, emissionPoints, settings.emission);
    add(densitySampler, densityPoints, settings.scattering);
}

// The host's display.

bool VolumeGrid::PrepareDisplay(const UpdateDisplayContext& display) {
    updateAtTime(display.GetDisplayTime());
    if (gridsLoaded && shownFrame.valid) {
        meshEdgeKey.SetFixedSize(false);
    }
    return true;
}

bool VolumeGrid::UpdatePerNodeItems(const UpdateDisplayContext& display, UpdateNodeContext& nodeContext,
                                    IRenderItemContainer& items) {
    items.ClearAllRenderItems();
    const TimeValue t = display.GetDisplayTime();
    updateAtTime(t);
    // Without bounds, as when no switched-on channel uses a grid, there is no box to draw: the icon shows instead.
    if (gridsLoaded && shownFrame.valid && hasBounds()) {
        if (pblock->GetInt(Param::PREVIEW_TYPE, t) == VolumeGridPreview::POINT_CLOUD) {
            Utils::addRenderItem(items, std::make_shared<PointCloudItem>(*this));
        }
        auto edges = std::make_shared<MeshEdgeItem>(&wireMesh);
        edges->setColorFunction([](INode* const shown, TimeValue) { return Utils::getNodeDisplayColor(shown); });
        Utils::addRenderItem(items, std::move(edges), RenderItemVisible_Gizmo,
                             {ConsolidationStrategy::MESH_EDGE, &meshEdgeKey});
        return true;
    }
    const Icon icon = makeIcon(pblock->GetFloat(Param::VIEWPORT_ICON_SIZE, GetCOREInterface()->GetTime()), gridsLoaded);
    auto lines = std::make_shared<LinesRenderItem>();
    const Color color(GetUIColor(COLOR_SELECTION));
    lines->setColorFunction([](INode*, TimeValue) { return Color(GetUIColor(COLOR_SELECTION)); });
    lines->AddLineStrip(icon.square, color, true, false);
    for (const Segment& segment : icon.lines) {
        const Point3 ends[] = {segment.a, segment.b};
        lines->AddLineStrip(ends, color, false, false);
    }
    Utils::addRenderItem(items, std::move(lines), RenderItemVisible_Gizmo, {ConsolidationStrategy::SPLINE, &splineKey});
    (void)nodeContext;
    return true;
}

int VolumeGrid::draw(const TimeValue t, INode* const node, GraphicsWindow& gw) {
    gw.setTransform(node->GetObjectTM(t));
    if (gridsLoaded && shownFrame.valid && hasBounds()) {
        Utils::drawBoxWire(&gw, Box3(Point3(boundsMinimum.x, boundsMinimum.y, boundsMinimum.z),
                                     Point3(boundsMaximum.x, boundsMaximum.y, boundsMaximum.z)));
        if (pblock->GetInt(Param::PREVIEW_TYPE, t) == VolumeGridPreview::POINT_CLOUD) {
            gw.startMarkers();
            for (const PreviewPoint& point : previewPoints) {
                gw.setColor(LINE_COLOR, Point3(point.color.r, point.color.g, point.color.b));
                const Point3 position(point.position.x, point.position.y, point.position.z);
                gw.marker(&position, DOT_MRKR);
            }
            gw.endMarkers();
        }
        return gw.checkHitCode();
    }
    const Icon icon = makeIcon(pblock->GetFloat(Param::VIEWPORT_ICON_SIZE, GetCOREInterface()->GetTime()), gridsLoaded);
    gw.polyline(int(icon.square.size()), icon.square.data(), nullptr, true, nullptr);
    for (const Segment& segment : icon.lines) {
        Point3 ends[] = {segment.a, segment.b};
        gw.polyline(2, ends, nullptr, false, nullptr);
    }
    return gw.checkHitCode();
}

int VolumeGrid::Display(const TimeValue t, INode* const node, ViewExp* const view, int) {
    updateAtTime(t);
    GraphicsWindow& gw = *view->getGW();
    gw.setColor(LINE_COLOR, Utils::getLegacyNodeColor(node));
    draw(t, node, gw);
    return 0;
}

int VolumeGrid::HitTest(const TimeValue t, INode* const node, const int type, const int crossing, int,
                        IPoint2* const point, ViewExp* const view) {
    updateAtTime(t);
    GraphicsWindow& gw = *view->getGW();
    PickingGuard picking(gw, type, crossing, point);
    return draw(t, node, gw);
}

} // namespace Tamrix
