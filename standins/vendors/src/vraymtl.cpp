#include <vendors/vraymtl.h>

#include "standins/vendors/src/blockobject.h"

#include <host/classdesc.h>
#include <host/material.h>
#include <host/paramblock.h>
#include <host/shadecontext.h>

#include <algorithm>
#include <vector>

namespace Vendors::VRayMtl {

namespace {

/// A slot's map in the maps block, its switch 50 above it and its amount in per cent 100 above it.
struct MapSlot {
    int subMap;
    ParamID id;
    const MCHAR* name;
    const MCHAR* onName;
    const MCHAR* amountName;
};

constexpr MapSlot MAP_SLOTS[] = {
    {7, 100, u"texmap_diffuse", u"texmap_diffuse_on", u"texmap_diffuse_multiplier"},
    {8, 101, u"texmap_reflection", u"texmap_reflection_on", u"texmap_reflection_multiplier"},
    {9, 102, u"texmap_refraction", u"texmap_refraction_on", u"texmap_refraction_multiplier"},
    {10, 103, u"texmap_bump", u"texmap_bump_on", u"texmap_bump_multiplier"},
    {11, 104, u"texmap_reflectionGlossiness", u"texmap_reflectionGlossiness_on",
     u"texmap_reflectionGlossiness_multiplier"},
    {12, 105, u"texmap_refractionGlossiness", u"texmap_refractionGlossiness_on",
     u"texmap_refractionGlossiness_multiplier"},
    {13, 106, u"texmap_displacement", u"texmap_displacement_on", u"texmap_displacement_multiplier"},
    {14, 107, u"texmap_environment", u"texmap_environment_on", u"texmap_environment_multiplier"},
    {15, 108, u"texmap_translucent", u"texmap_translucent_on", u"texmap_translucent_multiplier"},
    {16, 109, u"texmap_refractionIOR", u"texmap_refractionIOR_on", u"texmap_refractionIOR_multiplier"},
    {18, 111, u"texmap_reflectionIOR", u"texmap_reflectionIOR_on", u"texmap_reflectionIOR_multiplier"},
    {19, 112, u"texmap_opacity", u"texmap_opacity_on", u"texmap_opacity_multiplier"},
    {21, 114, u"texmap_anisotropy", u"texmap_anisotropy_on", u"texmap_anisotropy_multiplier"},
    {22, 115, u"texmap_anisotropy_rotation", u"texmap_anisotropy_rotation_on",
     u"texmap_anisotropy_rotation_multiplier"},
    {23, 116, u"texmap_refraction_fog", u"texmap_refraction_fog_on", u"texmap_refraction_fog_multiplier"},
    {24, 117, u"texmap_self_illumination", u"texmap_self_illumination_on", u"texmap_self_illumination_multiplier"},
};

constexpr int SUB_MAP_COUNT = 25;

/// The blocks by their place.
enum Block : int { BASIC = 0, BRDF = 1, OPTIONS = 2, MAPS = 3 };
constexpr ParamID DIFFUSE = 1;

const std::vector<ParamRow> BASIC_ROWS = {
    colorParam(DIFFUSE, u"diffuse", Color(0.5f, 0.5f, 0.5f)),
    colorParam(2, u"reflection"),
    floatParam(3, u"reflection_glossiness", 1.f),
    colorParam(5, u"refraction"),
    floatParam(6, u"refraction_glossiness", 1.f),
    boolParam(8, u"reflection_fresnel", true),
    floatParam(9, u"refraction_ior", 1.6f),
    colorParam(23, u"refraction_fogColor", Color(1.f, 1.f, 1.f)),
    floatParam(24, u"refraction_fogMult", 1.f),
    colorParam(37, u"translucency_color"),
    floatParam(63, u"reflection_ior", 1.6f),
    boolParam(65, u"reflection_lockIOR", true),
    floatParam(74, u"refraction_dispersion", 50.f),
    boolParam(75, u"refraction_dispersion_on"),
    colorParam(81, u"selfIllumination"),
    floatParam(83, u"selfIllumination_multiplier", 1.f),
};

const std::vector<ParamRow> BRDF_ROWS = {
    intParam(10, u"brdf_type", 4),          floatParam(54, u"anisotropy"),
    intParam(55, u"anisotropy_channel", 1), floatParam(58, u"anisotropy_rotation"),
    intParam(59, u"anisotropy_derivation"),
};

const std::vector<ParamRow> OPTIONS_ROWS = {
    boolParam(1, u"option_traceReflection", true),
    boolParam(2, u"option_traceRefraction", true),
};

std::vector<ParamRow> mapRows() {
    std::vector<ParamRow> rows;
    for (const MapSlot& slot : MAP_SLOTS) {
        rows.push_back(texmapParam(slot.id, slot.name).subObject(slot.subMap));
        rows.push_back(boolParam(ParamID(slot.id + 50), slot.onName, true));
        rows.push_back(floatParam(ParamID(slot.id + 100), slot.amountName, 100.f));
    }
    return rows;
}

class VRayMtlDesc;

/// Its blocks are its references, in the order of their places.
class VRayMtl final : public BlockObject<VRayMtl, Mtl, BLOCK_COUNT> {
public:
    using BlockObject::BlockObject;

    IParamBlock2* GetParamBlockByID(const BlockID id) override { return GetParamBlock(id); }

    int NumSubTexmaps() override { return SUB_MAP_COUNT; }
    Texmap* GetSubTexmap(const int i) override {
        const auto* const slot = std::ranges::find(MAP_SLOTS, i, &MapSlot::subMap);
        return slot != std::end(MAP_SLOTS) && block(MAPS) ? block(MAPS)->GetTexmap(slot->id) : nullptr;
    }
    void SetSubTexmap(const int i, Texmap* const map) override {
        const auto* const slot = std::ranges::find(MAP_SLOTS, i, &MapSlot::subMap);
        if (slot != std::end(MAP_SLOTS) && block(MAPS)) {
            block(MAPS)->SetValue(slot->id, 0, map);
        }
    }

    void Update(TimeValue, Interval&) override {}
    void Reset() override { desc.Reset(this); }
    Interval Validity(TimeValue) override { return FOREVER; }
    Color GetAmbient(int, BOOL) override { return {}; }
    Color GetDiffuse(int, BOOL) override { return block(BASIC) ? block(BASIC)->GetColor(DIFFUSE, 0) : Color(); }
    Color GetSpecular(int, BOOL) override { return {}; }
    float GetShininess(int, BOOL) override { return 0.f; }
    float GetShinStr(int, BOOL) override { return 0.f; }
    float GetXParency(int, BOOL) override { return 0.f; }
    void SetDiffuse(const Color color, const TimeValue t) override {
        if (block(BASIC)) {
            block(BASIC)->SetValue(DIFFUSE, t, color);
        }
    }
    // V-Ray's material has no ambient colour, specular colour or shininess of the host's kind to set.
    void SetAmbient(Color, TimeValue) override {}
    void SetSpecular(Color, TimeValue) override {}
    void SetShininess(float, TimeValue) override {}
    /// V-Ray's own shading is not ours to give: the host's renderers see it grey.
    void Shade(ShadeContext& context) override;
};

class VRayMtlDesc final : public ClassDesc2 {
public:
    VRayMtlDesc()
        : basic({.id = BASIC, .name = u"basic", .classDesc = this, .reference = BASIC}, BASIC_ROWS),
          brdf({.id = BRDF, .name = u"brdf", .classDesc = this, .reference = BRDF}, BRDF_ROWS),
          options({.id = OPTIONS, .name = u"options", .classDesc = this, .reference = OPTIONS}, OPTIONS_ROWS),
          maps({.id = MAPS, .name = u"maps", .classDesc = this, .reference = MAPS}, mapRows()) {}

    int IsPublic() override { return TRUE; }
    void* Create(BOOL = FALSE) override { return static_cast<Mtl*>(new VRayMtl(*this)); }
    const MCHAR* ClassName() override { return u"VRayMtl"; }
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    Class_ID ClassID() override { return CLASS_ID; }
    const MCHAR* Category() override { return u"V-Ray"; }

private:
    ParamBlockDesc2 basic;
    ParamBlockDesc2 brdf;
    ParamBlockDesc2 options;
    ParamBlockDesc2 maps;
};

void VRayMtl::Shade(ShadeContext& context) {
    context.out.c = GetDiffuse(0, FALSE);
    context.out.t = Color(0.f, 0.f, 0.f);
}

} // namespace

ClassDesc2& classDesc() {
    static VRayMtlDesc desc;
    return desc;
}

void install() {
    ClassDirectory& directory = ClassDirectory::GetInstance();
    if (!directory.FindClass(MATERIAL_CLASS_ID, CLASS_ID)) {
        directory.AddClass(&classDesc());
    }
}

} // namespace Vendors::VRayMtl
