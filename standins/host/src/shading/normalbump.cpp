#include "standins/host/src/shading/mapparts.h"

#include <host/subsystem.h>

namespace HostStandin {
namespace {

struct Param {
    enum : ParamID {
        STRENGTH,
        BUMP_STRENGTH,
        NORMAL_MAP,
        BUMP_MAP,
        NORMAL_ON,
        BUMP_ON,
        FLIP_RED = 7,
        FLIP_GREEN,
        SWAP
    };
};

const ParamRow PARAMS[] = {
    floatParam(Param::STRENGTH, u"mult_spin", 1.f).animatable(),
    floatParam(Param::BUMP_STRENGTH, u"bump_spin", 1.f).animatable(),
    texmapParam(Param::NORMAL_MAP, u"normal_map").subObject(0),
    texmapParam(Param::BUMP_MAP, u"bump_map").subObject(1),
    boolParam(Param::NORMAL_ON, u"map1on", true),
    boolParam(Param::BUMP_ON, u"map2on", true),
    boolParam(Param::FLIP_RED, u"flipred"),
    boolParam(Param::FLIP_GREEN, u"flipgreen"),
    boolParam(Param::SWAP, u"swap_rg"),
};

constexpr SlotParams SLOTS[] = {
    {u"Normal", SlotParams::NO_COLOR, Param::NORMAL_MAP, Param::NORMAL_ON},
    {u"Additional Bump", SlotParams::NO_COLOR, Param::BUMP_MAP, Param::BUMP_ON},
};

/// Reads its first input as normals in tangent space, and adds the bumps of its second.
class NormalBump : public WithSlots<BlockShader<Texmap>, SLOTS> {
public:
    NormalBump();

    AColor EvalColor(ShadeContext& context) override { return inputs[0].evalColor(context); }

    Point3 EvalNormalPerturb(ShadeContext& context) override {
        const Point3 bump = inputs[1].evalBump(context) * bumpStrength;
        return inputs[0].map ? bump + (mappedNormal(context) - context.Normal()) * strength : bump;
    }

private:
    Point3 mappedNormal(ShadeContext& context) const {
        Point3 local = (Point3(Color(inputs[0].evalColor(context))) * 2.f - Point3(1.f, 1.f, 1.f)) * signs;
        if (swaps) {
            std::swap(local.x, local.y);
        }
        Point3 tangents[3];
        context.DPdUVW(tangents, channel);
        return Normalize(Normalize(tangents[0]) * local.x + Normalize(tangents[1]) * local.y +
                         context.Normal() * local.z);
    }

    void readParameters(const TimeValue t) override {
        WithSlots::readParameters(t);
        inputs[0].color = {0.5f, 0.5f, 1.f};
        channel = inputs[0].map ? inputs[0].map->GetMapChannel() : 1;
        strength = block->GetFloat(Param::STRENGTH, t);
        bumpStrength = block->GetFloat(Param::BUMP_STRENGTH, t);
        signs = {block->GetInt(Param::FLIP_RED, t) ? -1.f : 1.f, block->GetInt(Param::FLIP_GREEN, t) ? -1.f : 1.f, 1.f};
        swaps = block->GetInt(Param::SWAP, t);
    }

    int channel = 1;
    float strength = 1.f;
    float bumpStrength = 1.f;
    Point3 signs;
    bool swaps = false;
};

BuiltInClass<NormalBump> normalClass(TEXMAP_CLASS_ID, {0x243e22c6, 0x63f6a014}, u"Normal_Bump", true, TEXMAP_CAT_3D);
ParamBlockDesc2 blockDesc({.name = u"normalBump", .classDesc = &normalClass}, PARAMS);

NormalBump::NormalBump() : WithSlots(normalClass) {}

} // namespace
} // namespace HostStandin
