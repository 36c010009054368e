#include "standins/host/src/shading/blockshader.h"

#include <host/subsystem.h>
#include <host/uvgen.h>

namespace HostStandin {
namespace {

struct Param {
    enum : ParamID { SYSTEM, CHANNEL, OFFSET, TILING, BLUR };
};

const ParamRow PARAMS[] = {
    intParam(Param::SYSTEM, u"coordType", XYZ_COORDS).range(XYZ_COORDS, XYZ_WORLD_COORDS),
    intParam(Param::CHANNEL, u"mapChannel", 1).range(1, 99),
    point3Param(Param::OFFSET, u"offset").animatable(),
    point3Param(Param::TILING, u"tiling", {1.f, 1.f, 1.f}).animatable(),
    floatParam(Param::BLUR, u"blur", 1.f).range(0.01, 100.).animatable(),
};

class SolidCoordinates : public BlockShader<StdXYZGen> {
public:
    SolidCoordinates();

    void GetXYZ(ShadeContext& context, Point3& point, Point3& extent) override {
        if (system == XYZ_COORDS) {
            point = context.PObj();
            extent = context.DPObj();
        } else if (system == XYZ_WORLD_COORDS) {
            point = context.PointTo(context.P(), REF_WORLD);
            extent = context.DP();
        } else {
            point = context.UVW(channel);
            extent = context.DUVW(channel);
        }
        point = (point + offset) * tiling;
        extent *= tiling * blur;
    }

    int GetCoordSystem() override { return block->GetInt(Param::SYSTEM); }
    int GetMapChannel() override { return block->GetInt(Param::CHANNEL); }
    float GetOffs(const int axis, const TimeValue t) override { return block->GetPoint3(Param::OFFSET, t)[axis]; }
    float GetScl(const int axis, const TimeValue t) override { return block->GetPoint3(Param::TILING, t)[axis]; }
    float GetBlur(const TimeValue t) override { return block->GetFloat(Param::BLUR, t); }

    void SetCoordSystem(const int value) override { block->SetValue(Param::SYSTEM, 0, value); }
    void SetMapChannel(const int value) override { block->SetValue(Param::CHANNEL, 0, value); }
    void SetOffs(const int axis, const float value, const TimeValue t) override { set(Param::OFFSET, axis, value, t); }
    void SetScl(const int axis, const float value, const TimeValue t) override { set(Param::TILING, axis, value, t); }
    void SetBlur(const float value, const TimeValue t) override { block->SetValue(Param::BLUR, t, value); }

private:
    void set(const ParamID id, const int axis, const float value, const TimeValue t) {
        Point3 point = block->GetPoint3(id, t);
        point[axis] = value;
        block->SetValue(id, t, point);
    }

    void readParameters(const TimeValue t) override {
        system = GetCoordSystem();
        channel = system == UVW2_COORDS ? 0 : GetMapChannel();
        offset = block->GetPoint3(Param::OFFSET, t);
        tiling = block->GetPoint3(Param::TILING, t);
        blur = GetBlur(t);
    }

    int system = XYZ_COORDS;
    int channel = 1;
    Point3 offset;
    Point3 tiling{1.f, 1.f, 1.f};
    float blur = 1.f;
};

BuiltInClass<SolidCoordinates> solidClass(XYZGEN_CLASS_ID, {0x100, 0}, u"StandardXYZGen", false);
ParamBlockDesc2 blockDesc({.name = u"coordinates", .classDesc = &solidClass}, PARAMS);

SolidCoordinates::SolidCoordinates() : BlockShader(solidClass) {}

} // namespace
} // namespace HostStandin

StdXYZGen* GetNewDefaultXYZGen() {
    return new HostStandin::SolidCoordinates;
}
