#include "standins/host/src/shading/blockshader.h"

#include <host/subsystem.h>
#include <host/uvgen.h>

#include <optional>

namespace HostStandin {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
/// Bumps are as steep as if white stood this high above black, in sides of the square.
constexpr float BUMP_HEIGHT = 0.01f;
constexpr float MIN_BUMP_STEP = 1.f / 512.f;

struct Param {
    enum : ParamID {
        U_OFFSET,
        V_OFFSET,
        U_TILING,
        V_TILING,
        U_ANGLE,
        V_ANGLE,
        W_ANGLE,
        BLUR,
        BLUR_OFFSET,
        U_TILE,
        V_TILE,
        U_MIRRORED,
        V_MIRRORED,
        SLOT_TYPE,
        MAPPING,
        SOURCE,
        CHANNEL,
        AXIS,
        REAL_WORLD,
    };
};

const ParamRow PARAMS[] = {
    floatParam(Param::U_OFFSET, u"U_Offset").animatable(),
    floatParam(Param::V_OFFSET, u"V_Offset").animatable(),
    floatParam(Param::U_TILING, u"U_Tiling", 1.f).animatable(),
    floatParam(Param::V_TILING, u"V_Tiling", 1.f).animatable(),
    angleParam(Param::U_ANGLE, u"U_Angle").animatable(),
    angleParam(Param::V_ANGLE, u"V_Angle").animatable(),
    angleParam(Param::W_ANGLE, u"W_Angle").animatable(),
    floatParam(Param::BLUR, u"blur", 1.f).range(0.01, 100.).animatable(),
    floatParam(Param::BLUR_OFFSET, u"blur_Offset").range(0., 1.).animatable(),
    boolParam(Param::U_TILE, u"U_Tile", true),
    boolParam(Param::V_TILE, u"V_Tile", true),
    boolParam(Param::U_MIRRORED, u"U_Mirror"),
    boolParam(Param::V_MIRRORED, u"V_Mirror"),
    intParam(Param::SLOT_TYPE, u"mappingType", MAPSLOT_TEXTURE)
        .range(MAPSLOT_TEXTURE, MAPSLOT_ENVIRON)
        .comboBox(0, {{u"Texture", MAPSLOT_TEXTURE}, {u"Environ", MAPSLOT_ENVIRON}}),
    intParam(Param::MAPPING, u"mapping", UVMAP_EXPLICIT)
        .range(UVMAP_EXPLICIT, UVMAP_SCREEN_ENV)
        .comboBox(0, {{u"Explicit Map Channel", UVMAP_EXPLICIT},
                      {u"Spherical Environment", UVMAP_SPHERE_ENV},
                      {u"Cylindrical Environment", UVMAP_CYL_ENV},
                      {u"Shrink-wrap Environment", UVMAP_SHRINK_ENV},
                      {u"Screen", UVMAP_SCREEN_ENV}}),
    intParam(Param::SOURCE, u"uvwSource", UVWSRC_EXPLICIT)
        .range(UVWSRC_EXPLICIT, UVWSRC_WORLDXYZ)
        .comboBox(0, {{u"Map Channel", UVWSRC_EXPLICIT},
                      {u"Object XYZ", UVWSRC_OBJXYZ},
                      {u"Vertex Color Channel", UVWSRC_EXPLICIT2},
                      {u"World XYZ", UVWSRC_WORLDXYZ}}),
    intParam(Param::CHANNEL, u"mapChannel", 1).range(1, 99),
    intParam(Param::AXIS, u"UVW_Type", AXIS_UV)
        .range(AXIS_UV, AXIS_WU)
        .comboBox(0, {{u"UV", AXIS_UV}, {u"VW", AXIS_VW}, {u"WU", AXIS_WU}}),
    boolParam(Param::REAL_WORLD, u"realWorldScale"),
};

constexpr std::pair<ParamID, int> TILING_FLAGS[] = {
    {Param::U_TILE, U_WRAP}, {Param::V_TILE, V_WRAP}, {Param::U_MIRRORED, U_MIRROR}, {Param::V_MIRRORED, V_MIRROR}};

/// Where a direction of the world meets the picture of an environment.
Point2 projectDirection(const Point3& direction, const int mapping) {
    const Point3 d = Normalize(direction);
    const float longitude = 0.5f + std::atan2(d.x, -d.y) / (2.f * PI);
    const float latitude = 0.5f + std::asin(std::clamp(d.z, -1.f, 1.f)) / PI;
    if (mapping == UVMAP_CYL_ENV) {
        return {longitude, 0.5f + 0.5f * d.z};
    }
    if (mapping == UVMAP_SHRINK_ENV) {
        const float angle = std::atan2(d.y, d.x);
        return Point2(0.5f, 0.5f) + Point2(std::cos(angle), std::sin(angle)) * (0.5f * (1.f - latitude));
    }
    return {longitude, latitude};
}

class Coordinates : public BlockShader<StdUVGen> {
public:
    Coordinates();

    void GetUV(ShadeContext& context, Point2& uv, Point2& duv) override {
        Point3 point;
        Point3 extent;
        locate(context, point, extent);
        const Point3 placed = point * transform;
        uv = {placed.x, placed.y};
        for (int i = 0; i < 2; ++i) {
            const Point3 spread = extent * Point3(transform[0][i], transform[1][i], transform[2][i]);
            duv[i] = Length(spread) * blur + blurOffset;
        }
    }

    void GetBumpDP(ShadeContext& context, Point3& dPdu, Point3& dPdv) override {
        Point3 basis[3];
        if (source == UVWSRC_OBJXYZ || source == UVWSRC_WORLDXYZ) {
            for (int i = 0; i < 3; ++i) {
                basis[i] = context.VectorFrom(Matrix3()[(axis + i) % 3], frame());
            }
        } else if (!context.BumpBasisVectors(basis, axis, channel)) {
            context.DPdUVW(basis, channel);
            std::rotate(basis, basis + axis, basis + 3);
        }
        const auto along = [&](const int i) {
            return Normalize(Normalize(basis[0]) * transform[0][i] + Normalize(basis[1]) * transform[1][i]);
        };
        dPdu = along(0);
        dPdv = along(1);
    }

    AColor EvalUVMap(ShadeContext& context, MapSampler* sampler, const BOOL filter) override {
        const std::optional<Footprint> at = wrapped(footprint(context));
        if (!at) {
            return {};
        }
        return filter && context.filterMaps ? sampler->SampleFilter(context, at->uv.x, at->uv.y, at->size.x, at->size.y)
                                            : sampler->Sample(context, at->uv.x, at->uv.y);
    }

    float EvalUVMapMono(ShadeContext& context, MapSampler* sampler, const BOOL filter) override {
        return sampleMono(context, *sampler, footprint(context), filter);
    }

    Point2 EvalDeriv(ShadeContext& context, MapSampler* sampler, const BOOL filter) override {
        const Footprint centre = footprint(context);
        Point2 fall;
        for (int i = 0; i < 2; ++i) {
            const float step = std::max(centre.size[i], MIN_BUMP_STEP);
            Footprint before = centre;
            Footprint after = centre;
            before.uv[i] -= step / 2.f;
            after.uv[i] += step / 2.f;
            fall[i] = (sampleMono(context, *sampler, before, filter) - sampleMono(context, *sampler, after, filter)) *
                      BUMP_HEIGHT / step;
        }
        return fall;
    }

    void GetUVTransform(Matrix3& result) override { result = transform; }

    int GetTextureTiling() override {
        int flags = 0;
        for (const auto& [id, flag] : TILING_FLAGS) {
            flags |= block->GetInt(id) ? flag : 0;
        }
        return flags;
    }

    void SetTextureTiling(const int flags) override {
        for (const auto& [id, flag] : TILING_FLAGS) {
            set(id, (flags & flag) != 0);
        }
    }

    void InitSlotType(const int slotType) override {
        const bool environment = slotType == MAPSLOT_ENVIRON || slotType == MAPSLOT_BACKGROUND;
        set(Param::SLOT_TYPE, environment ? MAPSLOT_ENVIRON : MAPSLOT_TEXTURE);
        if (environment && GetCoordMapping(0) == UVMAP_EXPLICIT) {
            SetCoordMapping(slotType == MAPSLOT_BACKGROUND ? UVMAP_SCREEN_ENV : UVMAP_SPHERE_ENV);
        }
    }

    int GetSlotType() override { return block->GetInt(Param::SLOT_TYPE); }
    int GetUVWSource() override { return block->GetInt(Param::SOURCE); }
    int GetMapChannel() override { return GetUVWSource() == UVWSRC_EXPLICIT2 ? 0 : block->GetInt(Param::CHANNEL); }
    int GetAxis() override { return block->GetInt(Param::AXIS); }
    int GetCoordMapping(int) override { return block->GetInt(Param::MAPPING); }
    BOOL GetUseRealWorldScale() override { return block->GetInt(Param::REAL_WORLD); }
    float GetUOffs(const TimeValue t) override { return block->GetFloat(Param::U_OFFSET, t); }
    float GetVOffs(const TimeValue t) override { return block->GetFloat(Param::V_OFFSET, t); }
    float GetUScl(const TimeValue t) override { return block->GetFloat(Param::U_TILING, t); }
    float GetVScl(const TimeValue t) override { return block->GetFloat(Param::V_TILING, t); }
    float GetUAng(const TimeValue t) override { return block->GetFloat(Param::U_ANGLE, t); }
    float GetVAng(const TimeValue t) override { return block->GetFloat(Param::V_ANGLE, t); }
    float GetWAng(const TimeValue t) override { return block->GetFloat(Param::W_ANGLE, t); }
    float GetBlur(const TimeValue t) override { return block->GetFloat(Param::BLUR, t); }
    float GetBlurOffs(const TimeValue t) override { return block->GetFloat(Param::BLUR_OFFSET, t); }

    void SetUVWSource(const int value) override { set(Param::SOURCE, value); }
    void SetMapChannel(const int value) override { set(Param::CHANNEL, value); }
    void SetAxis(const int value) override { set(Param::AXIS, value); }
    void SetCoordMapping(const int value) override { set(Param::MAPPING, value); }
    void SetUseRealWorldScale(const BOOL on) override { set(Param::REAL_WORLD, on); }
    void SetUOffs(const float value, const TimeValue t) override { set(Param::U_OFFSET, value, t); }
    void SetVOffs(const float value, const TimeValue t) override { set(Param::V_OFFSET, value, t); }
    void SetUScl(const float value, const TimeValue t) override { set(Param::U_TILING, value, t); }
    void SetVScl(const float value, const TimeValue t) override { set(Param::V_TILING, value, t); }
    void SetUAng(const float value, const TimeValue t) override { set(Param::U_ANGLE, value, t); }
    void SetVAng(const float value, const TimeValue t) override { set(Param::V_ANGLE, value, t); }
    void SetWAng(const float value, const TimeValue t) override { set(Param::W_ANGLE, value, t); }
    void SetBlur(const float value, const TimeValue t) override { set(Param::BLUR, value, t); }
    void SetBlurOffs(const float value, const TimeValue t) override { set(Param::BLUR_OFFSET, value, t); }

private:
    struct Footprint {
        Point2 uv;
        Point2 size;
    };

    /// Maps keep their generator in step by setting everything at once; only real changes are announced.
    void set(const ParamID id, const float value, const TimeValue t = 0) {
        if (block->GetFloat(id, t) != value) {
            block->SetValue(id, t, value);
        }
    }

    void readParameters(const TimeValue t) override {
        const Point3 pivot = GetUseRealWorldScale() ? Point3() : Point3(0.5f, 0.5f, 0.f);
        transform = TransMatrix(-pivot - Point3(GetUOffs(t), GetVOffs(t), 0.f)) * RotateXMatrix(GetUAng(t)) *
                    RotateYMatrix(GetVAng(t)) * RotateZMatrix(GetWAng(t)) * ScaleMatrix({GetUScl(t), GetVScl(t), 1.f}) *
                    TransMatrix(pivot);
        blur = GetBlur(t);
        blurOffset = GetBlurOffs(t);
        tiling = GetTextureTiling();
        source = GetUVWSource();
        channel = GetMapChannel();
        axis = std::clamp(GetAxis(), AXIS_UV, AXIS_WU);
        mapping = GetCoordMapping(0);
        isEnvironment = GetSlotType() == MAPSLOT_ENVIRON;
    }

    RefFrame frame() const { return source == UVWSRC_OBJXYZ ? REF_OBJECT : REF_WORLD; }

    void locate(ShadeContext& context, Point3& point, Point3& extent) const {
        if (isEnvironment) {
            Point2 uv;
            Point2 duv;
            if (mapping == UVMAP_EXPLICIT || mapping == UVMAP_SCREEN_ENV) {
                context.ScreenUV(uv, duv);
            } else {
                uv = projectDirection(context.VectorTo(context.V(), REF_WORLD), mapping);
            }
            point = {uv.x, uv.y, 0.f};
            extent = {duv.x, duv.y, 0.f};
            return;
        }
        const bool isPlanar = source == UVWSRC_OBJXYZ || source == UVWSRC_WORLDXYZ;
        const auto byAxis = [this](const Point3& p) { return Point3(p[axis], p[(axis + 1) % 3], p[(axis + 2) % 3]); };
        point = byAxis(isPlanar ? context.PointTo(context.P(), frame()) : context.UVW(channel));
        extent = byAxis(isPlanar ? context.DP() : context.DUVW(channel));
    }

    Footprint footprint(ShadeContext& context) {
        Footprint result;
        GetUV(context, result.uv, result.size);
        return result;
    }

    /// Folds a place into the unit square; nothing beyond an edge that does not tile.
    std::optional<Footprint> wrapped(Footprint at) const {
        for (int i = 0; i < 2; ++i) {
            const bool mirrors = tiling & (i == 0 ? U_MIRROR : V_MIRROR);
            const bool repeats = mirrors || (tiling & (i == 0 ? U_WRAP : V_WRAP));
            if (!std::isfinite(at.uv[i]) || (!repeats && (at.uv[i] < 0.f || at.uv[i] > 1.f))) {
                return std::nullopt;
            }
            if (repeats) {
                at.uv[i] -= std::floor(at.uv[i]);
            }
            if (mirrors) {
                at.uv[i] = 1.f - std::abs(2.f * at.uv[i] - 1.f);
                at.size[i] *= 2.f;
            }
        }
        return at;
    }

    float sampleMono(ShadeContext& context, MapSampler& sampler, const Footprint& place, const BOOL filter) const {
        const std::optional<Footprint> at = wrapped(place);
        if (!at) {
            return 0.f;
        }
        return filter && context.filterMaps
                   ? sampler.SampleMonoFilter(context, at->uv.x, at->uv.y, at->size.x, at->size.y)
                   : sampler.SampleMono(context, at->uv.x, at->uv.y);
    }

    Matrix3 transform;
    float blur = 1.f;
    float blurOffset = 0.f;
    int tiling = U_WRAP | V_WRAP;
    int source = UVWSRC_EXPLICIT;
    int channel = 1;
    int axis = AXIS_UV;
    int mapping = UVMAP_EXPLICIT;
    bool isEnvironment = false;
};

BuiltInClass<Coordinates> coordinatesClass(UVGEN_CLASS_ID, {0x100, 0}, u"StandardUVGen", false);
ParamBlockDesc2 blockDesc({.name = u"coordinates", .classDesc = &coordinatesClass}, PARAMS);

Coordinates::Coordinates() : BlockShader(coordinatesClass) {}

} // namespace
} // namespace HostStandin

StdUVGen* GetNewDefaultUVGen() {
    return new HostStandin::Coordinates;
}
