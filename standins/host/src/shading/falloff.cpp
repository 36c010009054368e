#include "standins/host/src/shading/mapparts.h"

#include <host/curvecontrol.h>
#include <host/node.h>
#include <host/subsystem.h>

namespace HostStandin {
namespace {

struct Param {
    enum : ParamID {
        COLOR_1,
        AMOUNT_1,
        MAP_1,
        MAP_1_ON,
        COLOR_2,
        AMOUNT_2,
        MAP_2,
        MAP_2_ON,
        TYPE,
        DIRECTION,
        NODE,
        IOR_OVERRIDE,
        IOR,
        EXTRAPOLATE,
        NEAR_DISTANCE,
        FAR_DISTANCE,
        OUTPUT,
        CURVE,
    };
};

enum Type { TOWARDS_AWAY, PERPENDICULAR_PARALLEL, FRESNEL, SHADOW_LIGHT, DISTANCE_BLEND };
enum Direction { VIEW, CAMERA_X, OBJECT = 3, LOCAL_X, WORLD_X = 7, WORLD_Z = 9 };
enum Reference { OUTPUT_REFERENCE = 2, CURVE_REFERENCE = 6, REFERENCE_COUNT };

constexpr SlotParams SLOTS[] = {
    {u"Map 1", Param::COLOR_1, Param::MAP_1, Param::MAP_1_ON},
    {u"Map 2", Param::COLOR_2, Param::MAP_2, Param::MAP_2_ON},
};

const auto PARAMS =
    rowsWithSlots(SLOTS, {BLACK_COLOR, WHITE_COLOR},
                  {
                      floatParam(Param::AMOUNT_1, u"map1Amount", 100.f).range(0., 100.).animatable(),
                      floatParam(Param::AMOUNT_2, u"map2Amount", 100.f).range(0., 100.).animatable(),
                      intParam(Param::TYPE, u"type", PERPENDICULAR_PARALLEL).range(TOWARDS_AWAY, DISTANCE_BLEND),
                      intParam(Param::DIRECTION, u"direction", VIEW).range(VIEW, WORLD_Z),
                      nodeParam(Param::NODE, u"node"),
                      boolParam(Param::IOR_OVERRIDE, u"mtlIOROverride", true),
                      floatParam(Param::IOR, u"ior", 1.6f).range(0.1, 100.).animatable(),
                      boolParam(Param::EXTRAPOLATE, u"extrapolateOn"),
                      worldParam(Param::NEAR_DISTANCE, u"nearDistance", 0.f).animatable(),
                      worldParam(Param::FAR_DISTANCE, u"farDistance", 100.f).animatable(),
                      referenceParam(Param::OUTPUT, u"output").readOnly().subAnim(),
                      referenceParam(Param::CURVE, u"mixCurve").readOnly().subAnim(),
                  });

/// From its first slot where a surface faces the chosen direction to its second where it does not.
class Falloff
    : public WithOutput<WithSlots<BlockShader<Texmap>, SLOTS>, Param::OUTPUT, OUTPUT_REFERENCE, REFERENCE_COUNT> {
public:
    Falloff();

    AColor EvalColor(ShadeContext& context) override {
        const auto end = [&](const int i) {
            return blend(AColor(inputs[i].color), inputs[i].evalColor(context), amounts[i]);
        };
        return filtered(blend(end(0), end(1), mixAmount(context)));
    }

    Point3 EvalNormalPerturb(ShadeContext& context) override {
        return filtered(blend(inputs[0].evalBump(context) * amounts[0], inputs[1].evalBump(context) * amounts[1],
                              mixAmount(context)));
    }

    void Reset() override {
        WithOutput::Reset();
        setPart(Param::CURVE, CURVE_REFERENCE, NewDefaultCurveCtl());
    }

private:
    /// The cosine between the normal and the direction, and the distance along that.
    std::pair<float, float> measure(ShadeContext& context) const {
        if (direction == VIEW || direction == OBJECT) {
            const Point3 way =
                (direction == VIEW ? context.CamPos() : context.PointFrom(nodePosition, REF_WORLD)) - context.P();
            return {DotProd(context.Normal(), direction == VIEW ? -context.V() : Normalize(way)), Length(way)};
        }
        const RefFrame frame = direction >= WORLD_X ? REF_WORLD : direction >= LOCAL_X ? REF_OBJECT : REF_CAMERA;
        const int axis = (direction - CAMERA_X) % 3;
        return {context.VectorToNoScale(context.Normal(), frame)[axis], context.PointTo(context.P(), frame)[axis]};
    }

    float ratio(ShadeContext& context) const {
        const auto [cosine, distance] = measure(context);
        switch (type) {
        case TOWARDS_AWAY:
            return (1.f - cosine) / 2.f;
        case FRESNEL: {
            const float index = overridesIor ? ior : context.GetIOR();
            return blend(std::pow((index - 1.f) / (index + 1.f), 2.f), 1.f, std::pow(1.f - std::abs(cosine), 5.f));
        }
        case SHADOW_LIGHT:
            return Intens(context.DiffuseIllum());
        case DISTANCE_BLEND: {
            const float nearness = (farDistance - distance) / std::max(farDistance - nearDistance, 1e-6f);
            return extrapolates ? nearness : std::clamp(nearness, 0.f, 1.f);
        }
        default:
            return 1.f - std::abs(cosine);
        }
    }

    float mixAmount(ShadeContext& context) const {
        return curve ? curve->GetValue(context.CurTime(), ratio(context)) : ratio(context);
    }

    void readParameters(const TimeValue t) override {
        WithOutput::readParameters(t);
        amounts = {block->GetFloat(Param::AMOUNT_1, t) / 100.f, block->GetFloat(Param::AMOUNT_2, t) / 100.f};
        type = block->GetInt(Param::TYPE, t);
        direction = std::clamp<int>(block->GetInt(Param::DIRECTION, t), VIEW, WORLD_Z);
        overridesIor = block->GetInt(Param::IOR_OVERRIDE, t);
        ior = block->GetFloat(Param::IOR, t);
        extrapolates = block->GetInt(Param::EXTRAPOLATE, t);
        nearDistance = block->GetFloat(Param::NEAR_DISTANCE, t);
        farDistance = block->GetFloat(Param::FAR_DISTANCE, t);
        auto* curves = dynamic_cast<ICurveCtl*>(block->GetReferenceTarget(Param::CURVE));
        curve = curves ? curves->GetControlCurve(0) : nullptr;
    }

    void Update(const TimeValue t, Interval& valid) override {
        WithOutput::Update(t, valid);
        const INode* node = block->GetINode(Param::NODE);
        nodePosition = node ? node->GetNodeTM(t, &valid).GetTrans() : Point3();
    }

    std::array<float, 2> amounts = {};
    int type = PERPENDICULAR_PARALLEL;
    int direction = VIEW;
    Point3 nodePosition;
    bool overridesIor = false;
    float ior = 1.f;
    bool extrapolates = false;
    float nearDistance = 0.f;
    float farDistance = 0.f;
    ICurve* curve = nullptr;
};

BuiltInClass<Falloff> falloffClass(TEXMAP_CLASS_ID, {0x6ec3730c, 0}, u"Falloff", true, TEXMAP_CAT_3D);
ParamBlockDesc2 blockDesc({.name = u"falloff", .classDesc = &falloffClass}, PARAMS);

Falloff::Falloff() : WithOutput(falloffClass) {
    const HoldSuspend suspend;
    setPart(Param::CURVE, CURVE_REFERENCE, NewDefaultCurveCtl());
}

} // namespace
} // namespace HostStandin
