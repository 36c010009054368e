#include "standins/host/src/shading/planarmap.h"

#include <host/stdmaterials.h>
#include <host/subsystem.h>

namespace HostStandin {
namespace {

struct Param {
    enum : ParamID { SOFTEN, COLOR_1, COLOR_2, MAP_1, MAP_2, MAP_1_ON, MAP_2_ON, COORDS };
};

const ParamRow PARAMS[] = {
    floatParam(Param::SOFTEN, u"soften").range(0., 5.).animatable(),
    colorParam(Param::COLOR_1, u"color1", {0.f, 0.f, 0.f}).animatable(),
    colorParam(Param::COLOR_2, u"color2", {1.f, 1.f, 1.f}).animatable(),
    texmapParam(Param::MAP_1, u"map1").subObject(0),
    texmapParam(Param::MAP_2, u"map2").subObject(1),
    boolParam(Param::MAP_1_ON, u"map1Enabled", true),
    boolParam(Param::MAP_2_ON, u"map2Enabled", true),
    referenceParam(Param::COORDS, u"coords").readOnly().subAnim(),
};

/// How much of the stretch of `width` around `x` lies in the upper half of a unit.
float upperShare(const float x, const float width) {
    constexpr float TOO_NARROW_TO_DIVIDE_BY = 1e-4f;
    if (!(width > TOO_NARROW_TO_DIVIDE_BY)) {
        return x >= 0.5f ? 1.f : 0.f;
    }
    const auto integral = [](const double to) { return std::floor(to) / 2. + std::max(0., to - std::floor(to) - 0.5); };
    return std::isfinite(width) ? float((integral(x + width / 2.) - integral(x - width / 2.)) / width) : 0.5f;
}

/// Two by two squares, with the first colour at the bottom left.
class Checker : public PlanarMap<Texmap, Param::COORDS> {
public:
    Checker();

    int NumSubTexmaps() override { return 2; }
    Texmap* GetSubTexmap(const int slot) override { return block->GetTexmap(Param::MAP_1 + slot); }
    void SetSubTexmap(const int slot, Texmap* map) override { block->SetValue(Param::MAP_1 + slot, 0, map); }
    int SubTexmapOn(const int slot) override { return block->GetInt(Param::MAP_1_ON + slot); }
    MSTR GetSubTexmapSlotName(const int slot) override { return slot == 0 ? u"Color 1" : u"Color 2"; }

private:
    struct Square {
        Color color;
        Texmap* map = nullptr;

        AColor evaluate(ShadeContext& context) const { return map ? map->EvalColor(context) : AColor(color); }
    };

    AColor Sample(ShadeContext& context, const float u, const float v) override {
        return SampleFilter(context, u, v, 0.f, 0.f);
    }

    AColor SampleFilter(ShadeContext& context, const float u, const float v, const float du, const float dv) override {
        const float right = upperShare(u, du + soften);
        const float top = upperShare(v, dv + soften);
        const float second = right * (1.f - top) + top * (1.f - right);
        if (second <= 0.f || second >= 1.f) {
            return squares[second >= 1.f].evaluate(context);
        }
        return squares[0].evaluate(context) * (1.f - second) + squares[1].evaluate(context) * second;
    }

    void readParameters(const TimeValue t) override {
        PlanarMap::readParameters(t);
        soften = block->GetFloat(Param::SOFTEN, t);
        for (int slot = 0; slot < 2; ++slot) {
            squares[slot] = {block->GetColor(Param::COLOR_1 + slot, t),
                             SubTexmapOn(slot) ? GetSubTexmap(slot) : nullptr};
        }
    }

    Square squares[2];
    float soften = 0.f;
};

BuiltInClass<Checker> checkerClass(TEXMAP_CLASS_ID, {CHECKER_CLASS_ID, 0}, u"Checker", true, TEXMAP_CAT_2D);
ParamBlockDesc2 blockDesc({.name = u"checker", .classDesc = &checkerClass}, PARAMS);

Checker::Checker() : PlanarMap(checkerClass) {}

} // namespace
} // namespace HostStandin
