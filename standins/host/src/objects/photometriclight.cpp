// A photometric point light: its intensity in candela falls off with the square of the distance in metres.

#include "standins/host/src/objects/blockobject.h"
#include "standins/host/src/objects/iconobject.h"
#include "standins/host/src/objects/lightstate.h"

#include <host/light.h>
#include <host/shadecontext.h>

namespace HostStandin {
namespace {

constexpr Class_ID FREE_LIGHT_CLASS_ID(0x4a1f0d21, 0x2c6b7e13);
constexpr float CENTIMETRES_PER_METRE = 100.f;
constexpr float DEFAULT_CANDELA = 1500.f;

class FreeLight final : public IconObject<BlockObject<LightscapeLight>> {
public:
    enum Param : ParamID { ON, COLOR, INTENSITY, FILTER_COLOR };

    FreeLight();

    void InitNodeName(MSTR& name) override { name = u"PhotometricLight"; }
    GenLight* NewLight(int) override { return new FreeLight; }
    int Type() override { return OMNI_LIGHT; }

    using GenLight::CreateLightDesc;
    ObjLightDesc* CreateLightDesc(INode* node, BOOL forceShadowBuffer) override;

    /// The state's colour is the one that reaches the scene, through the filter.
    RefResult EvalLightState(const TimeValue t, Interval& valid, LightState* state) override {
        return evalLightState(*this, t, valid, GetRGBFilter(t, valid), *state);
    }

    /// A physical light reaches both.
    BOOL GetAffectDiffuse() override { return TRUE; }
    BOOL GetAffectSpecular() override { return TRUE; }

    BOOL GetUseLight() override { return block->GetInt(ON); }
    void SetUseLight(const int on) override { block->SetValue(ON, 0, on); }
    Point3 GetRGBColor(const TimeValue t, Interval& valid) override { return param<Color>(COLOR, t, valid); }
    void SetRGBColor(const TimeValue t, const Point3& color) override { block->SetValue(COLOR, t, Color(color)); }
    Point3 GetRGBFilter(const TimeValue t, Interval& valid) override { return param<Color>(FILTER_COLOR, t, valid); }
    void SetRGBFilter(const TimeValue t, const Point3& color) override {
        block->SetValue(FILTER_COLOR, t, Color(color));
    }
    float GetIntensity(const TimeValue t, Interval& valid) override { return param<float>(INTENSITY, t, valid); }
    void SetIntensity(const TimeValue t, const float value) override { block->SetValue(INTENSITY, t, value); }

    /// It lights everything: the list stays empty.
    ExclList& GetExclusionList() override { return exclusions; }
    ExclList* GetExclList() override { return &exclusions; }

private:
    ExclList exclusions;
};

class FreeLightDesc final : public ObjLightDesc {
public:
    using ObjLightDesc::ObjLightDesc;

    BOOL Illuminate(ShadeContext& sc, Point3& normal, Color& color, Point3& dir, float& dotNL,
                    float& diffuseCoef) override {
        const Point3 toLight = lightPos - sc.P();
        dir = Normalize(toLight);
        dotNL = DotProd(normal, dir);
        diffuseCoef = std::max(dotNL, 0.f);
        color.Black();
        if (!ls.on || dotNL <= 0.f) {
            return FALSE;
        }
        const float metres = std::max(Length(toLight) / CENTIMETRES_PER_METRE, 1e-3f);
        color = ls.color * globalLightLevel * (ls.intens / (metres * metres));
        return TRUE;
    }
};

ObjLightDesc* FreeLight::CreateLightDesc(INode* node, BOOL) {
    return new FreeLightDesc(node);
}

BuiltInClass<FreeLight> freeLightClass(LIGHT_CLASS_ID, FREE_LIGHT_CLASS_ID, u"Free_Light");
const ParamRow FREE_LIGHT_PARAMS[] = {
    boolParam(FreeLight::ON, u"enabled", true),
    colorParam(FreeLight::COLOR, u"rgb", {1.f, 1.f, 1.f}).animatable(),
    floatParam(FreeLight::INTENSITY, u"intensity", DEFAULT_CANDELA).range(0, 1e30).animatable(),
    colorParam(FreeLight::FILTER_COLOR, u"rgbFilter", {1.f, 1.f, 1.f}).animatable(),
};
ParamBlockDesc2 freeLightBlock({.name = u"FreeLightParameters", .classDesc = &freeLightClass}, FREE_LIGHT_PARAMS);

FreeLight::FreeLight() : IconObject(freeLightClass) {}

} // namespace
} // namespace HostStandin
