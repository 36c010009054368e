// Noise and Cellular: patterns that fill space.

#include "standins/host/src/shading/mapparts.h"

#include <host/subsystem.h>
#include <host/uvgen.h>

#include <bit>

namespace HostStandin {
namespace {

struct Param {
    enum : ParamID { NOISE_SIZE = 6, LOW = 9, HIGH = 10, CELL_SIZE = 10, COORDS = 12, OUTPUT };
};

/// A point of the unit cube that depends on nothing but the lattice point.
Point3 scatter(const Point3& lattice) {
    std::uint64_t state = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // Adding zero makes the two zeros one.
        state = (state ^ std::bit_cast<std::uint32_t>(lattice[axis] + 0.f)) * 0x9e3779b97f4a7c15;
        state ^= state >> 29;
    }
    state *= 0x9e3779b97f4a7c15;
    const auto part = [state](const int shift) { return float(state >> shift & 0xffff) / 65536.f; };
    return {part(16), part(32), part(48)};
}

Point3 floorOf(const Point3& point) {
    return {std::floor(point.x), std::floor(point.y), std::floor(point.z)};
}

/// Gradient noise, about 0.5 and within 0 to 1.
float noise(const Point3& point) {
    const Point3 base = floorOf(point);
    const Box3 cube(base, base + Point3(1.f, 1.f, 1.f));
    float sum = 0.f;
    for (int corner = 0; corner < 8; ++corner) {
        const Point3 offset = point - cube[corner];
        float weight = 1.f;
        for (int axis = 0; axis < 3; ++axis) {
            const float nearness = 1.f - std::abs(offset[axis]);
            weight *= nearness * nearness * (3.f - 2.f * nearness);
        }
        sum += weight * DotProd(scatter(cube[corner]) * 2.f - Point3(1.f, 1.f, 1.f), offset);
    }
    return std::clamp(0.5f + 0.6f * sum, 0.f, 1.f);
}

/// The distance to the nearest of some scattered points, up to 1.
float cells(const Point3& point) {
    float nearest = 1.f;
    for (int neighbour = 0; neighbour < 27; ++neighbour) {
        const Point3 cell =
            floorOf(point) + Point3(float(neighbour % 3 - 1), float(neighbour / 3 % 3 - 1), float(neighbour / 9 - 1));
        nearest = std::min(nearest, Length(cell + scatter(cell) - point));
    }
    return nearest;
}

std::vector<ParamRow> withSolidRows(std::vector<ParamRow> rows) {
    rows.push_back(referenceParam(Param::COORDS, u"coords").readOnly().subAnim());
    rows.push_back(referenceParam(Param::OUTPUT, u"output").readOnly().subAnim());
    return rows;
}

/// Gives each point in space a colour, placed by an XYZ generator and scaled by parameter `SIZE`.
template <int SLOT_COUNT, ParamID SIZE>
class SolidMap : public WithOutput<WithSlots<BlockShader<Texmap>, LEADING_SLOTS<SLOT_COUNT>>, Param::OUTPUT> {
    using Base = typename SolidMap::WithOutput;

public:
    AColor EvalColor(ShadeContext& context) override { return this->filtered(colorAt(context, pointOf(context))); }

    /// The pattern stands one of its own sizes high.
    Point3 EvalNormalPerturb(ShadeContext& context) override {
        constexpr float STEP = 0.01f;
        const Point3 point = pointOf(context);
        const float here = Intens(colorAt(context, point));
        Point3 fall;
        for (int axis = 0; axis < 3; ++axis) {
            fall[axis] = (here - Intens(colorAt(context, point + Matrix3()[axis] * STEP))) / STEP;
        }
        return this->filtered(context.VectorFromNoScale(fall, isInWorld ? REF_WORLD : REF_OBJECT));
    }

    StdXYZGen* GetTheXYZGen() override {
        return dynamic_cast<StdXYZGen*>(this->block->GetReferenceTarget(Param::COORDS));
    }

    void Reset() override {
        Base::Reset();
        this->block->SetValue(Param::COORDS, 0, GetNewDefaultXYZGen());
    }

protected:
    explicit SolidMap(ClassDesc2& descriptor) : Base(descriptor) {
        const HoldSuspend suspend;
        this->block->SetValue(Param::COORDS, 0, GetNewDefaultXYZGen());
    }

    virtual AColor colorAt(ShadeContext& context, const Point3& point) const = 0;

    void readParameters(const TimeValue t) override {
        Base::readParameters(t);
        coordinates = GetTheXYZGen();
        isInWorld = coordinates && coordinates->GetCoordSystem() == XYZ_WORLD_COORDS;
        size = std::max(this->block->GetFloat(SIZE, t), 1e-6f);
    }

private:
    Point3 pointOf(ShadeContext& context) const {
        Point3 point;
        Point3 extent;
        if (coordinates) {
            coordinates->GetXYZ(context, point, extent);
        }
        return point / size;
    }

    StdXYZGen* coordinates = nullptr;
    bool isInWorld = false;
    float size = 1.f;
};

const auto NOISE_PARAMS = rowsWithSlots(LEADING_SLOTS<2>, {BLACK_COLOR, WHITE_COLOR},
                                        withSolidRows({
                                            floatParam(Param::NOISE_SIZE, u"size", 25.f).range(0.001, 1e9).animatable(),
                                            floatParam(Param::LOW, u"thresholdLow", 0.f).range(0., 1.).animatable(),
                                            floatParam(Param::HIGH, u"thresholdHigh", 1.f).range(0., 1.).animatable(),
                                        }));

class Noise : public SolidMap<2, Param::NOISE_SIZE> {
public:
    Noise();

private:
    AColor colorAt(ShadeContext& context, const Point3& point) const override {
        const float amount = std::clamp((noise(point) - low) / std::max(std::abs(high - low), 1e-6f), 0.f, 1.f);
        return blend(inputs[0].evalColor(context), inputs[1].evalColor(context), amount);
    }

    void readParameters(const TimeValue t) override {
        SolidMap::readParameters(t);
        low = block->GetFloat(Param::LOW, t);
        high = block->GetFloat(Param::HIGH, t);
    }

    float low = 0.f;
    float high = 1.f;
};

BuiltInClass<Noise> noiseClass(TEXMAP_CLASS_ID, {0x234, 0}, u"Noise", true, TEXMAP_CAT_3D);
ParamBlockDesc2 noiseBlock({.name = u"noise", .classDesc = &noiseClass}, NOISE_PARAMS);

Noise::Noise() : SolidMap(noiseClass) {}

const auto CELLULAR_PARAMS =
    rowsWithSlots(LEADING_SLOTS<3>, {WHITE_COLOR, GREY_COLOR, BLACK_COLOR},
                  withSolidRows({floatParam(Param::CELL_SIZE, u"size", 5.f).range(0.001, 1e9).animatable()}));

class Cellular : public SolidMap<3, Param::CELL_SIZE> {
public:
    Cellular();

private:
    AColor colorAt(ShadeContext& context, const Point3& point) const override {
        return alongRamp(context, cells(point), 0.5f);
    }
};

BuiltInClass<Cellular> cellularClass(TEXMAP_CLASS_ID, {0xc90017a5, 0x111940bb}, u"Cellular", true, TEXMAP_CAT_3D);
ParamBlockDesc2 cellularBlock({.name = u"cellular", .classDesc = &cellularClass}, CELLULAR_PARAMS);

Cellular::Cellular() : SolidMap(cellularClass) {}

} // namespace
} // namespace HostStandin
