#include "standins/host/src/shading/blockshader.h"

#include <host/subsystem.h>
#include <host/textureoutput.h>

namespace HostStandin {
namespace {

struct Param {
    enum : ParamID { INVERT, CLAMP, ALPHA_FROM_RGB, USE_CURVE, AMOUNT, RGB_OFFSET, RGB_LEVEL, BUMP_AMOUNT, CURVE };
};

const ParamRow PARAMS[] = {
    boolParam(Param::INVERT, u"invert"),
    boolParam(Param::CLAMP, u"clamp"),
    boolParam(Param::ALPHA_FROM_RGB, u"alphaFromRGB"),
    boolParam(Param::USE_CURVE, u"enableColorMap"),
    floatParam(Param::AMOUNT, u"output_amount", 1.f).animatable(),
    floatParam(Param::RGB_OFFSET, u"rgb_offset").animatable(),
    floatParam(Param::RGB_LEVEL, u"rgb_level", 1.f).animatable(),
    floatParam(Param::BUMP_AMOUNT, u"bump_amount", 1.f).animatable(),
    point3Param(Param::CURVE, u"colorMapPoints").table(),
};

constexpr std::pair<ULONG, ParamID> FLAGS[] = {{TEXOUT_INVERT, Param::INVERT},
                                               {TEXOUT_CLAMP, Param::CLAMP},
                                               {TEXOUT_ALPHA_RGB, Param::ALPHA_FROM_RGB},
                                               {TEXOUT_COLOR_MAP, Param::USE_CURVE}};

class Output : public BlockShader<StdTexoutGen> {
public:
    Output();

    AColor Filter(const AColor color) override {
        AColor result(Filter(color.r), Filter(color.g), Filter(color.b), color.a * amount);
        if (flags & TEXOUT_ALPHA_RGB) {
            result.a = Intens(result);
        }
        return result;
    }

    float Filter(float value) override {
        value = (alongCurve(value) * level + offset) * amount;
        if (flags & TEXOUT_INVERT) {
            value = 1.f - value;
        }
        return flags & TEXOUT_CLAMP ? std::clamp(value, 0.f, 1.f) : value;
    }

    Point3 Filter(const Point3 bump) override {
        return bump * (flags & TEXOUT_INVERT ? -bumpAmount : bumpAmount) * amount;
    }

    BOOL GetFlag(const ULONG mask) override {
        return std::ranges::any_of(FLAGS,
                                   [&](const auto& row) { return (mask & row.first) && block->GetInt(row.second); });
    }

    void SetFlag(const ULONG mask, const BOOL on) override {
        for (const auto& [flag, id] : FLAGS) {
            if (mask & flag) {
                set(id, on != FALSE, 0);
            }
        }
    }

    void SetColorMap(const std::span<const Point2> points) override {
        block->SetCount(Param::CURVE, int(points.size()));
        for (int i = 0; i < int(points.size()); ++i) {
            block->SetValue(Param::CURVE, 0, Point3(points[i].x, points[i].y, 0.f), i);
        }
        readParameters(0);
    }

    BOOL GetInvert() override { return GetFlag(TEXOUT_INVERT); }
    float GetOutputLevel(const TimeValue t) override { return GetOutAmt(t); }
    float GetRGBAmt(const TimeValue t) override { return block->GetFloat(Param::RGB_LEVEL, t); }
    float GetRGBOff(const TimeValue t) override { return block->GetFloat(Param::RGB_OFFSET, t); }
    float GetOutAmt(const TimeValue t) override { return block->GetFloat(Param::AMOUNT, t); }
    float GetBumpAmt(const TimeValue t) override { return block->GetFloat(Param::BUMP_AMOUNT, t); }

    void SetInvert(const BOOL on) override { SetFlag(TEXOUT_INVERT, on); }
    void SetOutputLevel(const TimeValue t, const float value) override { SetOutAmt(value, t); }
    void SetRGBAmt(const float value, const TimeValue t) override { set(Param::RGB_LEVEL, value, t); }
    void SetRGBOff(const float value, const TimeValue t) override { set(Param::RGB_OFFSET, value, t); }
    void SetOutAmt(const float value, const TimeValue t) override { set(Param::AMOUNT, value, t); }
    void SetBumpAmt(const float value, const TimeValue t) override { set(Param::BUMP_AMOUNT, value, t); }

private:
    /// The setters take effect without an Update.
    void set(const ParamID id, const float value, const TimeValue t) {
        block->SetValue(id, t, value);
        readParameters(t);
    }

    void readParameters(const TimeValue t) override {
        flags = 0;
        for (const auto& [flag, id] : FLAGS) {
            flags |= block->GetInt(id) ? flag : 0;
        }
        level = GetRGBAmt(t);
        offset = GetRGBOff(t);
        amount = GetOutAmt(t);
        bumpAmount = GetBumpAmt(t);

        curve.clear();
        for (int i = 0; (flags & TEXOUT_COLOR_MAP) && i < block->Count(Param::CURVE); ++i) {
            curve.push_back(block->GetPoint3(Param::CURVE, t, i));
        }
        std::ranges::stable_sort(curve, {}, &Point3::x);
    }

    float alongCurve(const float value) const {
        if (curve.empty()) {
            return value;
        }
        const auto after = std::ranges::upper_bound(curve, value, {}, &Point3::x);
        if (after == curve.begin() || after == curve.end()) {
            return (after == curve.begin() ? curve.front() : curve.back()).y;
        }
        const auto before = std::prev(after);
        return std::lerp(before->y, after->y, (value - before->x) / (after->x - before->x));
    }

    ULONG flags = 0;
    float level = 1.f;
    float offset = 0.f;
    float amount = 1.f;
    float bumpAmount = 1.f;
    std::vector<Point3> curve;
};

BuiltInClass<Output> outputClass(TEXOUTPUT_CLASS_ID, {0x100, 0}, u"StandardTextureOutput", false);
ParamBlockDesc2 blockDesc({.name = u"output", .classDesc = &outputClass}, PARAMS);

Output::Output() : BlockShader(outputClass) {}

} // namespace
} // namespace HostStandin

StdTexoutGen* GetNewDefaultTextureOutput() {
    return new HostStandin::Output;
}
