#include "standins/host/src/shading/blockshader.h"

#include <host/interface.h>
#include <host/shadecontext.h>
#include <host/subsystem.h>

namespace HostStandin {
namespace {

/// The values of the host's physically based material, by the ids that renderers read. A mapped value's map has the id
/// `MAP` plus the number of its slot, and its switch `MAP_ON` plus that.
struct Param {
    enum : ParamID {
        BASE_WEIGHT = 1,
        BASE_COLOR = 2,
        REFLECTIVITY = 3,
        ROUGHNESS = 4,
        ROUGHNESS_INVERTED = 5,
        METALNESS = 6,
        REFLECTION_COLOR = 10,
        ANISOTROPY = 20,
        ANISOTROPY_ANGLE = 21,
        ANISOTROPY_MODE = 22,
        ANISOTROPY_CHANNEL = 23,
        TRANSPARENCY = 30,
        TRANSPARENCY_COLOR = 31,
        TRANSPARENCY_IOR = 33,
        TRANSPARENCY_ROUGHNESS_LOCKED = 34,
        TRANSPARENCY_ROUGHNESS = 35,
        TRANSPARENCY_ROUGHNESS_INVERTED = 36,
        THIN_WALLED = 37,
        SCATTERING = 40,
        SCATTERING_COLOR = 41,
        SCATTERING_DEPTH = 42,
        SCATTERING_SCALE = 43,
        SCATTERING_MEDIUM_COLOR = 44,
        EMISSION = 50,
        EMISSION_COLOR = 51,
        EMISSION_LUMINANCE = 52,
        EMISSION_KELVIN = 54,
        COATING = 60,
        COATING_COLOR = 61,
        COATING_ROUGHNESS = 62,
        COATING_ROUGHNESS_INVERTED = 63,
        COATING_IOR = 66,
        MAP = 100,
        MAP_ON = 150,
        MAP_AMOUNT = 200,
    };
};

/// The slots, by number. The last four have amounts.
constexpr const MCHAR* MAP_NAMES[] = {
    u"base_weight_map",
    u"base_color_map",
    u"reflectivity_map",
    u"refl_color_map",
    u"roughness_map",
    u"metalness_map",
    u"diff_rough_map",
    u"anisotropy_map",
    u"aniso_angle_map",
    u"transparency_map",
    u"trans_color_map",
    u"trans_rough_map",
    u"trans_ior_map",
    u"scattering_map",
    u"sss_color_map",
    u"sss_scale_map",
    u"emission_map",
    u"emit_color_map",
    u"coat_map",
    u"coat_color_map",
    u"coat_rough_map",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"",
    u"bump_map",
    u"coat_bump_map",
    u"displacement_map",
    u"cutout_map",
};
constexpr int SLOT_COUNT = int(std::size(MAP_NAMES));
constexpr int FIRST_SLOT_WITH_AMOUNT = 30;

std::vector<ParamRow> parameters() {
    constexpr Color GREY(0.5f, 0.5f, 0.5f);
    constexpr Color WHITE(1.f, 1.f, 1.f);
    std::vector<ParamRow> rows = {
        floatParam(Param::BASE_WEIGHT, u"base_weight", 1.f).range(0., 1.).animatable(),
        colorParam(Param::BASE_COLOR, u"base_color", GREY).animatable(),
        floatParam(Param::REFLECTIVITY, u"reflectivity", 1.f).range(0., 1.).animatable(),
        floatParam(Param::ROUGHNESS, u"roughness", 0.f).range(0., 1.).animatable(),
        boolParam(Param::ROUGHNESS_INVERTED, u"roughness_inv"),
        floatParam(Param::METALNESS, u"metalness", 0.f).range(0., 1.).animatable(),
        colorParam(Param::REFLECTION_COLOR, u"refl_color", WHITE).animatable(),
        floatParam(Param::ANISOTROPY, u"anisotropy", 1.f).range(0.01, 100.).animatable(),
        floatParam(Param::ANISOTROPY_ANGLE, u"aniso_angle", 0.f).range(-1., 1.).animatable(),
        intParam(Param::ANISOTROPY_MODE, u"aniso_mode").range(0, 1),
        intParam(Param::ANISOTROPY_CHANNEL, u"aniso_channel", 1).range(0, 99),
        floatParam(Param::TRANSPARENCY, u"transparency", 0.f).range(0., 1.).animatable(),
        colorParam(Param::TRANSPARENCY_COLOR, u"trans_color", WHITE).animatable(),
        floatParam(Param::TRANSPARENCY_IOR, u"trans_ior", 1.52f).range(0.1, 50.).animatable(),
        boolParam(Param::TRANSPARENCY_ROUGHNESS_LOCKED, u"trans_roughness_lock", true),
        floatParam(Param::TRANSPARENCY_ROUGHNESS, u"trans_roughness", 0.f).range(0., 1.).animatable(),
        boolParam(Param::TRANSPARENCY_ROUGHNESS_INVERTED, u"trans_roughness_inv"),
        boolParam(Param::THIN_WALLED, u"thin_walled"),
        floatParam(Param::SCATTERING, u"scattering", 0.f).range(0., 1.).animatable(),
        colorParam(Param::SCATTERING_COLOR, u"sss_color", WHITE).animatable(),
        worldParam(Param::SCATTERING_DEPTH, u"sss_depth", 10.f).range(0., 1e6).animatable(),
        floatParam(Param::SCATTERING_SCALE, u"sss_scale", 1.f).range(0., 1e6).animatable(),
        colorParam(Param::SCATTERING_MEDIUM_COLOR, u"sss_scatter_color", {1.f, 0.5f, 0.25f}).animatable(),
        floatParam(Param::EMISSION, u"emission", 0.f).range(0., 1.).animatable(),
        colorParam(Param::EMISSION_COLOR, u"emit_color", WHITE).animatable(),
        floatParam(Param::EMISSION_LUMINANCE, u"emit_luminance", 1500.f).range(0., 1e9).animatable(),
        floatParam(Param::EMISSION_KELVIN, u"emit_kelvin", 6500.f).range(1000., 20000.).animatable(),
        floatParam(Param::COATING, u"coating", 0.f).range(0., 1.).animatable(),
        colorParam(Param::COATING_COLOR, u"coat_color", WHITE).animatable(),
        floatParam(Param::COATING_ROUGHNESS, u"coat_roughness", 0.f).range(0., 1.).animatable(),
        boolParam(Param::COATING_ROUGHNESS_INVERTED, u"coat_roughness_inv"),
        floatParam(Param::COATING_IOR, u"coat_ior", 1.52f).range(0.1, 50.).animatable(),
    };
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (const MSTR name = MAP_NAMES[slot]; !name.isNull() && name != u"") {
            rows.push_back(texmapParam(Param::MAP + slot, name).subObject(slot));
            rows.push_back(boolParam(Param::MAP_ON + slot, name + u"_on", true));
            if (slot >= FIRST_SLOT_WITH_AMOUNT) {
                rows.push_back(floatParam(Param::MAP_AMOUNT + slot, name + u"_amt", 1.f).range(-100., 100.));
            }
        }
    }
    return rows;
}

TimeValue now() {
    return GetCOREInterface()->GetTime();
}

/// The host shades only its base colour and cutout; renderers convert the rest of it.
class PhysicalMaterial : public BlockShader<Mtl> {
public:
    PhysicalMaterial();

    void Shade(ShadeContext& context) override {
        Color surface = base;
        if (Texmap* map = SubTexmapOn(BASE_COLOR_SLOT) ? GetSubTexmap(BASE_COLOR_SLOT) : nullptr;
            map && context.doMaps) {
            surface = Color(map->EvalColor(context));
        }
        Texmap* cutout = SubTexmapOn(CUTOUT_SLOT) ? GetSubTexmap(CUTOUT_SLOT) : nullptr;
        const float cover = cutout && context.doMaps ? cutout->EvalMono(context) : 1.f;
        context.out.c = surface * weight * context.DiffuseIllum() * cover;
        context.out.t = Color(1.f, 1.f, 1.f) * (1.f - cover);
    }

    Color GetAmbient(int, BOOL) override { return GetDiffuse(0, FALSE); }
    Color GetDiffuse(int, BOOL) override {
        return block->GetColor(Param::BASE_COLOR, now()) * block->GetFloat(Param::BASE_WEIGHT, now());
    }
    Color GetSpecular(int, BOOL) override { return block->GetColor(Param::REFLECTION_COLOR, now()); }
    float GetShininess(int, BOOL) override { return 1.f - block->GetFloat(Param::ROUGHNESS, now()); }
    float GetShinStr(int, BOOL) override { return block->GetFloat(Param::REFLECTIVITY, now()); }
    float GetXParency(int, BOOL) override { return block->GetFloat(Param::TRANSPARENCY, now()); }

    void SetAmbient(Color, TimeValue) override {}
    void SetDiffuse(const Color color, const TimeValue t) override { block->SetValue(Param::BASE_COLOR, t, color); }
    void SetSpecular(const Color color, const TimeValue t) override {
        block->SetValue(Param::REFLECTION_COLOR, t, color);
    }
    void SetShininess(const float value, const TimeValue t) override {
        block->SetValue(Param::ROUGHNESS, t, 1.f - value);
    }

    int NumSubTexmaps() override { return SLOT_COUNT; }
    Texmap* GetSubTexmap(const int slot) override {
        return hasSlot(slot) ? block->GetTexmap(Param::MAP + slot) : nullptr;
    }
    void SetSubTexmap(const int slot, Texmap* map) override {
        if (hasSlot(slot)) {
            block->SetValue(Param::MAP + slot, 0, map);
        }
    }
    int SubTexmapOn(const int slot) override { return GetSubTexmap(slot) && block->GetInt(Param::MAP_ON + slot); }
    MSTR GetSubTexmapSlotName(const int slot) override { return hasSlot(slot) ? MAP_NAMES[slot] : u""; }

private:
    static constexpr int BASE_COLOR_SLOT = 1;
    static constexpr int CUTOUT_SLOT = 33;

    static bool hasSlot(const int slot) { return slot >= 0 && slot < SLOT_COUNT && MSTR(MAP_NAMES[slot]) != u""; }

    void readParameters(const TimeValue t) override {
        base = block->GetColor(Param::BASE_COLOR, t);
        weight = block->GetFloat(Param::BASE_WEIGHT, t);
    }

    Color base;
    float weight = 1.f;
};

BuiltInClass<PhysicalMaterial> physicalClass(MATERIAL_CLASS_ID, {0x3d6b1cec, 0xdeadc001}, u"PhysicalMaterial");
ParamBlockDesc2 blockDesc({.name = u"physical", .classDesc = &physicalClass}, parameters());

PhysicalMaterial::PhysicalMaterial() : BlockShader(physicalClass) {}

} // namespace
} // namespace HostStandin
