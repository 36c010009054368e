#include "standins/host/src/shading/blockshader.h"

#include <host/interface.h>
#include <host/shadecontext.h>
#include <host/stdmaterials.h>
#include <host/subsystem.h>

namespace HostStandin {
namespace {

struct Param {
    enum : ParamID {
        AMBIENT,
        DIFFUSE,
        SPECULAR,
        GLOSSINESS,
        SPECULAR_LEVEL,
        OPACITY,
        USE_SELF_ILLUM_COLOR,
        SELF_ILLUM_AMOUNT,
        SELF_ILLUM_COLOR,
        // Each of these is followed by the rest of its kind, in the order of StdMapId.
        MAP = 100,
        MAP_ON = 200,
        MAP_AMOUNT = 300,
    };
};

struct MapSlot {
    const MCHAR* scriptName;
    const MCHAR* label;
    float amount = 1.f;
};

constexpr MapSlot SLOTS[NTEXMAPS] = {
    {u"ambientMap", u"Ambient Color"},
    {u"diffuseMap", u"Diffuse Color"},
    {u"specularMap", u"Specular Color"},
    {u"glossinessMap", u"Glossiness"},
    {u"specularLevelMap", u"Specular Level"},
    {u"selfIllumMap", u"Self-Illumination"},
    {u"opacityMap", u"Opacity"},
    {u"filterMap", u"Filter Color"},
    {u"bumpMap", u"Bump", 0.3f},
    {u"reflectionMap", u"Reflection"},
    {u"refractionMap", u"Refraction"},
    {u"displacementMap", u"Displacement"},
};

std::vector<ParamRow> parameters() {
    constexpr Color GREY(150.f / 255.f, 150.f / 255.f, 150.f / 255.f);
    std::vector<ParamRow> rows = {
        colorParam(Param::AMBIENT, u"ambient", GREY).animatable(),
        colorParam(Param::DIFFUSE, u"diffuse", GREY).animatable(),
        colorParam(Param::SPECULAR, u"specular", {0.9f, 0.9f, 0.9f}).animatable(),
        percentParam(Param::GLOSSINESS, u"glossiness", 0.1f).range(0., 100.).animatable(),
        percentParam(Param::SPECULAR_LEVEL, u"specularLevel").range(0., 999.).animatable(),
        percentParam(Param::OPACITY, u"opacity", 1.f).range(0., 100.).animatable(),
        boolParam(Param::USE_SELF_ILLUM_COLOR, u"useSelfIllumColor"),
        percentParam(Param::SELF_ILLUM_AMOUNT, u"selfIllumAmount").range(0., 100.).animatable(),
        colorParam(Param::SELF_ILLUM_COLOR, u"selfIllumColor").animatable(),
    };
    for (int slot = 0; slot < NTEXMAPS; ++slot) {
        const MSTR name = SLOTS[slot].scriptName;
        rows.push_back(texmapParam(Param::MAP + slot, name).subObject(slot));
        rows.push_back(boolParam(Param::MAP_ON + slot, name + u"Enable", true));
        rows.push_back(percentParam(Param::MAP_AMOUNT + slot, name + u"Amount", SLOTS[slot].amount).animatable());
    }
    return rows;
}

TimeValue now() {
    return GetCOREInterface()->GetTime();
}

class StandardMaterial : public BlockShader<StdMat2>, private Shader {
public:
    StandardMaterial();

    /// Matt shading only: renderers that want more convert the material's values.
    void Shade(ShadeContext& context) override {
        const Color surface = mapped(ID_DI, diffuse, context);
        const float cover = Intens(mapped(ID_OP, Color(1.f, 1.f, 1.f) * opacity, context));
        const Color lit = surface * context.DiffuseIllum() * (1.f - selfIllumAmount) + surface * selfIllumAmount;
        context.out.c = (lit + mapped(ID_SI, selfIllumColor, context)) * cover;
        context.out.t = Color(1.f, 1.f, 1.f) * (1.f - cover);
        context.SetGBufferID(int(gbufID));
    }

    float EvalDisplacement(ShadeContext& context) override {
        return maps[ID_DP].map ? maps[ID_DP].map->EvalMono(context) * maps[ID_DP].amount : 0.f;
    }
    Interval DisplacementValidity(const TimeValue t) override { return SubTexmapOn(ID_DP) ? Validity(t) : FOREVER; }

    ULONG LocalRequirements(int) override {
        const bool seeThrough = GetOpacity(now()) < 1.f || SubTexmapOn(ID_OP);
        return MTLREQ_PHONG | (seeThrough ? MTLREQ_TRANSP : 0) | (SubTexmapOn(ID_BU) ? MTLREQ_BUMPUV : 0);
    }

    Color GetAmbient(const TimeValue t) override { return block->GetColor(Param::AMBIENT, t); }
    Color GetDiffuse(const TimeValue t) override { return block->GetColor(Param::DIFFUSE, t); }
    Color GetSpecular(const TimeValue t) override { return block->GetColor(Param::SPECULAR, t); }
    float GetShininess(const TimeValue t) override { return block->GetFloat(Param::GLOSSINESS, t); }
    float GetOpacity(const TimeValue t) override { return block->GetFloat(Param::OPACITY, t); }

    Color GetAmbient(int, BOOL) override { return GetAmbient(now()); }
    Color GetDiffuse(int, BOOL) override { return GetDiffuse(now()); }
    Color GetSpecular(int, BOOL) override { return GetSpecular(now()); }
    float GetShininess(int, BOOL) override { return GetShininess(now()); }
    float GetShinStr(int, BOOL) override { return GetSpecularLevel(now()); }
    float GetXParency(int, BOOL) override { return 1.f - GetOpacity(now()); }
    BOOL GetSelfIllumColorOn(int, BOOL) override { return block->GetInt(Param::USE_SELF_ILLUM_COLOR); }
    float GetSelfIllum(int, BOOL) override { return block->GetFloat(Param::SELF_ILLUM_AMOUNT, updatedAt); }
    Color GetSelfIllumColor(int, BOOL) override { return block->GetColor(Param::SELF_ILLUM_COLOR, updatedAt); }

    void SetAmbient(const Color color, const TimeValue t) override { block->SetValue(Param::AMBIENT, t, color); }
    void SetDiffuse(const Color color, const TimeValue t) override { block->SetValue(Param::DIFFUSE, t, color); }
    void SetSpecular(const Color color, const TimeValue t) override { block->SetValue(Param::SPECULAR, t, color); }
    void SetShininess(const float value, const TimeValue t) override { block->SetValue(Param::GLOSSINESS, t, value); }
    void SetOpacity(const float value, const TimeValue t) override { block->SetValue(Param::OPACITY, t, value); }
    void SetSelfIllumColorOn(const BOOL on) override { block->SetValue(Param::USE_SELF_ILLUM_COLOR, 0, on); }
    void SetSelfIllumColor(const Color color, const TimeValue t) override {
        block->SetValue(Param::SELF_ILLUM_COLOR, t, color);
    }

    Shader* GetShader() override { return this; }
    BOOL SupportsShaders() override { return TRUE; }

    int StdIDToChannel(const int id) override { return id >= 0 && id < NTEXMAPS ? id : -1; }
    int NumSubTexmaps() override { return NTEXMAPS; }
    Texmap* GetSubTexmap(const int slot) override { return block->GetTexmap(Param::MAP + slot); }
    void SetSubTexmap(const int slot, Texmap* map) override { block->SetValue(Param::MAP + slot, 0, map); }
    int SubTexmapOn(const int slot) override { return GetSubTexmap(slot) && block->GetInt(Param::MAP_ON + slot); }
    void EnableMap(const int slot, const BOOL on) override { block->SetValue(Param::MAP_ON + slot, 0, on); }
    MSTR GetSubTexmapSlotName(const int slot) override { return StdIDToChannel(slot) < 0 ? u"" : SLOTS[slot].label; }
    int MapSlotType(const int slot) override {
        return slot == ID_RL || slot == ID_RR ? MAPSLOT_ENVIRON
               : slot == ID_DP                ? MAPSLOT_DISPLACEMENT
                                              : MAPSLOT_TEXTURE;
    }
    float GetTexmapAmt(const int slot, const TimeValue t) override {
        return block->GetFloat(Param::MAP_AMOUNT + slot, t);
    }
    void SetTexmapAmt(const int slot, const float amount, const TimeValue t) override {
        block->SetValue(Param::MAP_AMOUNT + slot, t, amount);
    }

private:
    struct ActiveMap {
        Texmap* map = nullptr;
        float amount = 0.f;
    };

    float GetSpecularLevel(const TimeValue t) override { return block->GetFloat(Param::SPECULAR_LEVEL, t); }
    void SetSpecularLevel(const float level, const TimeValue t) override {
        block->SetValue(Param::SPECULAR_LEVEL, t, level);
    }

    void readParameters(const TimeValue t) override {
        updatedAt = t;
        diffuse = GetDiffuse(t);
        opacity = GetOpacity(t);
        const bool glowsInColor = IsSelfIllumColorOn();
        selfIllumAmount = glowsInColor ? 0.f : GetSelfIllum(0, FALSE);
        selfIllumColor = glowsInColor ? GetSelfIllumColor(0, FALSE) : Color();
        for (int slot = 0; slot < NTEXMAPS; ++slot) {
            maps[slot] = {SubTexmapOn(slot) ? GetSubTexmap(slot) : nullptr, GetTexmapAmt(slot, t)};
        }
    }

    Color mapped(const int slot, const Color& plain, ShadeContext& context) const {
        const auto [map, amount] = maps[slot];
        return map && context.doMaps ? plain * (1.f - amount) + Color(map->EvalColor(context)) * amount : plain;
    }

    /// Self-illumination has no getter that takes a time, so renderers get that of their last Update.
    TimeValue updatedAt = 0;
    Color diffuse;
    Color selfIllumColor;
    float selfIllumAmount = 0.f;
    float opacity = 1.f;
    ActiveMap maps[NTEXMAPS];
};

BuiltInClass<StandardMaterial> standardClass(MATERIAL_CLASS_ID, {DMTL_CLASS_ID, 0}, u"Standardmaterial");
ParamBlockDesc2 blockDesc({.name = u"standard", .classDesc = &standardClass}, parameters());

StandardMaterial::StandardMaterial() : BlockShader(standardClass) {}

} // namespace
} // namespace HostStandin

StdMat2* NewDefaultStdMat() {
    return new HostStandin::StandardMaterial;
}
