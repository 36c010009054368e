#include <vendors/hairobjects.h>

#include "standins/vendors/src/blockobject.h"

#include <host/classdesc.h>
#include <host/math.h>
#include <host/object.h>
#include <host/paramblock.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace Vendors::HairObjects {

namespace {

const std::vector<ParamRow> STRAND_ROWS = {
    intParam(Param::STRANDS_PER_SIDE, u"strands_per_side", 2),
    floatParam(Param::SPACING, u"spacing", 10.f),
    floatParam(Param::LENGTH, u"length", 20.f),
    intParam(Param::DIVISIONS, u"points", 4),
    floatParam(Param::WIDTH, u"width", 1.f),
    floatParam(Param::TIP_SCALE, u"tip_scale", 1.f),
    intParam(Param::MAP_CHANNELS, u"map_channels", 1),
    boolParam(Param::GROUPED, u"grouped"),
    boolParam(Param::WIDTHS_APPLY, u"widths_apply", true),
    texmapParam(Param::WIDTH_MAP, u"width_map"),
};

const std::vector<ParamRow> BEZIER_ROWS = {
    intParam(Param::STRANDS_PER_SIDE, u"strands_per_side", 2),
    floatParam(Param::SPACING, u"spacing", 10.f),
    floatParam(Param::LENGTH, u"length", 20.f),
    intParam(Param::DIVISIONS, u"segments", 2),
    floatParam(Param::WIDTH, u"width", 1.f),
    floatParam(Param::TIP_SCALE, u"tip_scale", 1.f),
    intParam(Param::MAP_CHANNELS, u"map_channels", 1),
    intParam(Param::GROUPS, u"groups", 1),
};

/// What both objects read of their block, as it was when they last read it.
struct Settings {
    int side = 0;
    float spacing = 0.f;
    float length = 0.f;
    int divisions = 0;
    float width = 0.f;
    float tipScale = 0.f;
    int mapChannels = 0;
    bool grouped = false;
    bool widthsApply = false;
    Texmap* widthMap = nullptr;
    int groups = 0;
};

/// What both objects share. Renderers ask for every point of every strand, so the parameters are read from the block
/// once and kept until the block or anything that it holds changes.
class HairObject : public BlockGeomObject<HairObject> {
public:
    explicit HairObject(ClassDesc2& desc) : BlockGeomObject(desc) {}

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        isFresh.store(false, std::memory_order_release);
        return REF_SUCCEED;
    }

protected:
    /// Safe to call from several threads at once while nobody changes the block.
    const Settings& settings() const {
        if (!isFresh.load(std::memory_order_acquire)) {
            const std::lock_guard guard(reading);
            if (!isFresh.load(std::memory_order_relaxed)) {
                kept = readSettings();
                isFresh.store(true, std::memory_order_release);
            }
        }
        return kept;
    }

    int side() const { return settings().side; }
    float spacing() const { return settings().spacing; }
    float length() const { return settings().length; }
    int divisions() const { return settings().divisions; }
    float width() const { return settings().width; }
    float tipScale() const { return settings().tipScale; }
    int mapChannels() const { return settings().mapChannels; }

    /// The root of a strand of the square, which is centred on the origin.
    Point3 getRoot(const int strand) const {
        const Settings& now = settings();
        const float middle = float(now.side - 1) / 2.f;
        return {(float(strand % now.side) - middle) * now.spacing, (float(strand / now.side) - middle) * now.spacing,
                0.f};
    }
    /// Of the root in the square, from 0 to 1.
    std::pair<float, float> getSquareUv(const int strand) const {
        const int count = side();
        return {(float(strand % count) + 0.5f) / float(count), (float(strand / count) + 0.5f) / float(count)};
    }

private:
    Settings readSettings() const {
        IParamBlock2* const params = block();
        const auto has = [params](const ParamID id) { return params->IDtoIndex(id) >= 0; };
        Settings read;
        read.side = std::max(params->GetInt(Param::STRANDS_PER_SIDE, 0), 0);
        read.spacing = params->GetFloat(Param::SPACING, 0);
        read.length = params->GetFloat(Param::LENGTH, 0);
        read.divisions = std::max(params->GetInt(Param::DIVISIONS, 0), 0);
        read.width = params->GetFloat(Param::WIDTH, 0);
        read.tipScale = params->GetFloat(Param::TIP_SCALE, 0);
        read.mapChannels = std::max(params->GetInt(Param::MAP_CHANNELS, 0), 0);
        if (has(Param::GROUPED)) {
            read.grouped = params->GetInt(Param::GROUPED, 0) != 0;
            read.widthsApply = params->GetInt(Param::WIDTHS_APPLY, 0) != 0;
            read.widthMap = params->GetTexmap(Param::WIDTH_MAP, 0);
        }
        if (has(Param::GROUPS)) {
            read.groups = std::max(params->GetInt(Param::GROUPS, 0), 0);
        }
        return read;
    }

    mutable std::mutex reading;
    mutable std::atomic<bool> isFresh = false;
    mutable Settings kept;
};

/// A strand of points that rise straight up; every second strand of group 1 when grouped.
class StrandHair final : public HairObject, public IStrands, public IWidths, public IWidthSettings, public IWidthCurve {
public:
    using HairObject::HairObject;

    void* GetInterface(const ULONG id) override {
        switch (id) {
        case STRANDS_INTERFACE:
            return static_cast<IStrands*>(this);
        case WIDTHS_INTERFACE:
            return static_cast<IWidths*>(this);
        default:
            return GeomObject::GetInterface(id);
        }
    }
    using GeomObject::GetInterface;

    int GetStrandCount() override { return side() * side(); }
    bool HasGroups() override { return settings().grouped; }
    const std::uint16_t* GetGroupId(const int strand) override { return &GROUP_IDS[strand % 2]; }
    int GetPointCount(int) override { return divisions(); }
    const float* GetPoint(float* const buffer, const int strand, const int point) override {
        const Point3 root = getRoot(strand);
        const float along = divisions() > 1 ? float(point) / float(divisions() - 1) : 0.f;
        buffer[0] = root.x;
        buffer[1] = root.y;
        buffer[2] = length() * along;
        return buffer;
    }
    int GetMapChannelCount() override { return mapChannels(); }
    void GetMapChannel(Point3* const coordinates, const int channel) override {
        for (int strand = 0; strand < GetStrandCount(); ++strand) {
            const auto [u, v] = getSquareUv(strand);
            coordinates[strand] = Point3(u + float(channel), v, 0.f);
        }
    }

    IWidthSettings* GetWidthSettings(const std::uint16_t group) override {
        return group == 0 ? static_cast<IWidthSettings*>(this) : nullptr;
    }

    bool Applies() override { return settings().widthsApply; }
    float GetBaseWidth() override { return width(); }
    Texmap* GetWidthMap() override { return settings().widthMap; }
    IWidthCurve* GetWidthCurve() override { return tipScale() == 1.f ? nullptr : this; }

    float Evaluate(const float along) override { return 1.f + (tipScale() - 1.f) * along; }

private:
    /// Where the group ids lie, which callers on several threads may read at once.
    static constexpr std::uint16_t GROUP_IDS[] = {0, 1};
};

/// Groups of strands that rise straight up in segments of equal length, each group's square beside the last.
class BezierHair final : public HairObject, public IBezierHair {
public:
    using HairObject::HairObject;

    BaseInterface* GetInterface(const Interface_ID id) override {
        return id == BEZIER_INTERFACE ? static_cast<IBezierHair*>(this) : GeomObject::GetInterface(id);
    }
    using GeomObject::GetInterface;

    int GetGroupCount() override { return settings().groups; }
    int GetStrandCount(int) override { return side() * side(); }
    int GetSegmentCount(int, int) override { return divisions(); }
    void GetSegment(const int group, const int strand, const int segment, float output[14]) override {
        Point3 root = getRoot(strand);
        root.x += float(group * side()) * spacing();
        const float step = length() / float(divisions());
        for (int i = 0; i < 4; ++i) {
            output[3 * i] = root.x;
            output[3 * i + 1] = root.y;
            output[3 * i + 2] = step * (float(segment) + float(i) / 3.f);
        }
        const auto radius = [&](const int end) {
            return width() / 2.f * (1.f + (tipScale() - 1.f) * float(end) / float(divisions()));
        };
        output[12] = radius(segment);
        output[13] = radius(segment + 1);
    }
    int GetMapChannelCount(int) override { return mapChannels(); }
    void GetMapCoord(float output[2], int, const int strand, const int channel) override {
        const auto [u, v] = getSquareUv(strand);
        output[0] = u + float(channel);
        output[1] = v;
    }
    float GetMapW(int, int, int, const float parameter, int) override { return parameter; }
};

} // namespace

void install() {
    static BlockObjectDesc<StrandHair> strands(u"StrandHair", STRAND_HAIR_CLASS_ID, u"Hair", PARAM_BLOCK_ID,
                                               STRAND_ROWS);
    static BlockObjectDesc<BezierHair> bezier(u"BezierHair", BEZIER_HAIR_CLASS_ID, u"Hair", PARAM_BLOCK_ID,
                                              BEZIER_ROWS);
    addGeomClasses({&strands, &bezier});
}

} // namespace Vendors::HairObjects
