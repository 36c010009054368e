// Blend, Double Sided and Top/Bottom: each shows two materials, where a weight says.

#include "standins/host/src/shading/blockshader.h"

#include <host/shadecontext.h>
#include <host/subsystem.h>

#include <algorithm>
#include <array>

namespace HostStandin {
namespace {

/// The two sub-materials of a mixing material, with their switches. The first is shown where the weight is 0.
struct MixingLayout {
    std::array<ParamID, 2> materials;
    std::array<ParamID, 2> switches;
};

template <class Derived>
class MixingMaterial : public BlockShader<Mtl> {
public:
    int NumSubMtls() override { return 2; }
    Mtl* GetSubMtl(const int slot) override { return block->GetMtl(Derived::LAYOUT.materials.at(slot)); }
    void SetSubMtl(const int slot, Mtl* material) override {
        block->SetValue(Derived::LAYOUT.materials.at(slot), 0, material);
    }

    void Shade(ShadeContext& context) override {
        const float weight = std::clamp(static_cast<Derived*>(this)->weightOfSecond(context), 0.f, 1.f);
        const auto shadeWith = [&](Mtl* material) {
            context.out.c = {};
            context.out.t = {};
            if (material) {
                material->Shade(context);
            }
            return std::pair(context.out.c, context.out.t);
        };
        const auto [firstColor, firstTransparency] = shadeWith(weight < 1.f ? shown[0] : nullptr);
        const auto [secondColor, secondTransparency] = shadeWith(weight > 0.f ? shown[1] : nullptr);
        context.out.c = firstColor * (1.f - weight) + secondColor * weight;
        context.out.t = firstTransparency * (1.f - weight) + secondTransparency * weight;
    }

    Color GetAmbient(const int id, const BOOL back) override { return ask(&Mtl::GetAmbient, id, back); }
    Color GetDiffuse(const int id, const BOOL back) override { return ask(&Mtl::GetDiffuse, id, back); }
    Color GetSpecular(const int id, const BOOL back) override { return ask(&Mtl::GetSpecular, id, back); }
    float GetShininess(const int id, const BOOL back) override { return ask(&Mtl::GetShininess, id, back); }
    float GetShinStr(const int id, const BOOL back) override { return ask(&Mtl::GetShinStr, id, back); }
    float GetXParency(const int id, const BOOL back) override { return ask(&Mtl::GetXParency, id, back); }

    void SetAmbient(const Color color, const TimeValue t) override { tellAll(&Mtl::SetAmbient, color, t); }
    void SetDiffuse(const Color color, const TimeValue t) override { tellAll(&Mtl::SetDiffuse, color, t); }
    void SetSpecular(const Color color, const TimeValue t) override { tellAll(&Mtl::SetSpecular, color, t); }
    void SetShininess(const float value, const TimeValue t) override { tellAll(&Mtl::SetShininess, value, t); }

protected:
    explicit MixingMaterial(ClassDesc2& descriptor) : BlockShader(descriptor) {}

    void readParameters(const TimeValue t) override {
        for (int slot = 0; slot < 2; ++slot) {
            shown[slot] = block->GetInt(Derived::LAYOUT.switches[slot], t) ? GetSubMtl(slot) : nullptr;
        }
    }

    /// The viewports show the first material that is switched on.
    template <class T>
    T ask(T (Mtl::*getter)(int, BOOL), const int id, const BOOL back) {
        Mtl* material = shown[0] ? shown[0] : shown[1];
        return material ? (material->*getter)(id, back) : T();
    }

    template <class T>
    void tellAll(void (Mtl::*setter)(T, TimeValue), const T value, const TimeValue t) {
        for (int slot = 0; slot < 2; ++slot) {
            if (Mtl* material = GetSubMtl(slot)) {
                (material->*setter)(value, t);
            }
        }
    }

    std::array<Mtl*, 2> shown = {};
};

// The ids of the blocks are those that renderers read.

struct BlendParam {
    enum : ParamID { MIX_AMOUNT = 0, MAP1 = 5, MAP2 = 6, MASK = 7, MAP1_ON = 8, MAP2_ON = 9, MASK_ON = 10 };
};

class BlendMaterial final : public MixingMaterial<BlendMaterial> {
public:
    static constexpr MixingLayout LAYOUT{{BlendParam::MAP1, BlendParam::MAP2},
                                         {BlendParam::MAP1_ON, BlendParam::MAP2_ON}};

    BlendMaterial();

    int NumSubTexmaps() override { return 1; }
    Texmap* GetSubTexmap(int) override { return block->GetTexmap(BlendParam::MASK); }
    void SetSubTexmap(int, Texmap* map) override { block->SetValue(BlendParam::MASK, 0, map); }

    /// The mask where it is on, else the mix amount.
    float weightOfSecond(ShadeContext& context) const { return mask ? mask->EvalMono(context) : amount; }

private:
    void readParameters(const TimeValue t) override {
        MixingMaterial::readParameters(t);
        mask = block->GetInt(BlendParam::MASK_ON, t) ? block->GetTexmap(BlendParam::MASK, t) : nullptr;
        amount = block->GetFloat(BlendParam::MIX_AMOUNT, t);
    }

    Texmap* mask = nullptr;
    float amount = 0.f;
};

const ParamRow BLEND_PARAMS[] = {
    percentParam(BlendParam::MIX_AMOUNT, u"mixAmount").range(0, 100).animatable(),
    mtlParam(BlendParam::MAP1, u"map1").subObject(0),
    mtlParam(BlendParam::MAP2, u"map2").subObject(1),
    texmapParam(BlendParam::MASK, u"mask").subObject(0),
    boolParam(BlendParam::MAP1_ON, u"map1Enabled", true),
    boolParam(BlendParam::MAP2_ON, u"map2Enabled", true),
    boolParam(BlendParam::MASK_ON, u"maskEnabled", true),
};

BuiltInClass<BlendMaterial> blendClass(MATERIAL_CLASS_ID, {0x250, 0}, u"Blend");
ParamBlockDesc2 blendBlock({.name = u"blend", .classDesc = &blendClass}, BLEND_PARAMS);

BlendMaterial::BlendMaterial() : MixingMaterial(blendClass) {}

struct DoubleSidedParam {
    enum : ParamID { MATERIAL1 = 0, MATERIAL2 = 1, MAP1_ON = 2, MAP2_ON = 3, TRANSLUCENCY = 4 };
};

/// The first material shows on the front faces and the second on the back, each through the other by the
/// translucency.
class DoubleSidedMaterial final : public MixingMaterial<DoubleSidedMaterial> {
public:
    static constexpr MixingLayout LAYOUT{{DoubleSidedParam::MATERIAL1, DoubleSidedParam::MATERIAL2},
                                         {DoubleSidedParam::MAP1_ON, DoubleSidedParam::MAP2_ON}};

    DoubleSidedMaterial();

    float weightOfSecond(const ShadeContext& context) const {
        return context.backFace ? 1.f - translucency : translucency;
    }

private:
    void readParameters(const TimeValue t) override {
        MixingMaterial::readParameters(t);
        translucency = block->GetFloat(DoubleSidedParam::TRANSLUCENCY, t) / 100.f;
    }

    float translucency = 0.f;
};

const ParamRow DOUBLE_SIDED_PARAMS[] = {
    mtlParam(DoubleSidedParam::MATERIAL1, u"material1").subObject(0),
    mtlParam(DoubleSidedParam::MATERIAL2, u"material2").subObject(1),
    boolParam(DoubleSidedParam::MAP1_ON, u"map1Enabled", true),
    boolParam(DoubleSidedParam::MAP2_ON, u"map2Enabled", true),
    floatParam(DoubleSidedParam::TRANSLUCENCY, u"translucency").range(0, 100).animatable(),
};

BuiltInClass<DoubleSidedMaterial> doubleSidedClass(MATERIAL_CLASS_ID, {0x210, 0}, u"DoubleSided");
ParamBlockDesc2 doubleSidedBlock({.name = u"doubleSided", .classDesc = &doubleSidedClass}, DOUBLE_SIDED_PARAMS);

DoubleSidedMaterial::DoubleSidedMaterial() : MixingMaterial(doubleSidedClass) {}

struct TopBottomParam {
    enum : ParamID { TOP = 0, BOTTOM = 1, TOP_ON = 2, BOTTOM_ON = 3, BLEND = 4, POSITION = 5, COORDINATES = 6 };
};

/// The top material covers what faces upwards beyond the position, in the world or in the object, the bottom one the
/// rest; the blend softens the border.
class TopBottomMaterial final : public MixingMaterial<TopBottomMaterial> {
public:
    static constexpr MixingLayout LAYOUT{{TopBottomParam::BOTTOM, TopBottomParam::TOP},
                                         {TopBottomParam::BOTTOM_ON, TopBottomParam::TOP_ON}};

    TopBottomMaterial();

    // The top is sub-material 0 to the user, and the second of the mix here.
    Mtl* GetSubMtl(const int slot) override {
        return block->GetMtl(slot == 0 ? TopBottomParam::TOP : TopBottomParam::BOTTOM);
    }
    void SetSubMtl(const int slot, Mtl* material) override {
        block->SetValue(slot == 0 ? TopBottomParam::TOP : TopBottomParam::BOTTOM, 0, material);
    }

    float weightOfSecond(ShadeContext& context) const {
        const Point3 normal = Normalize(context.VectorTo(context.Normal(), local ? REF_OBJECT : REF_WORLD));
        const float height = normal.z - offset;
        if (blend <= 0.f) {
            return height > 0.f ? 1.f : 0.f;
        }
        return (height + blend) * (0.5f / blend);
    }

private:
    void readParameters(const TimeValue t) override {
        shown[0] = block->GetInt(TopBottomParam::BOTTOM_ON, t) ? block->GetMtl(TopBottomParam::BOTTOM, t) : nullptr;
        shown[1] = block->GetInt(TopBottomParam::TOP_ON, t) ? block->GetMtl(TopBottomParam::TOP, t) : nullptr;
        offset = block->GetFloat(TopBottomParam::POSITION, t) / 50.f - 1.f;
        blend = block->GetFloat(TopBottomParam::BLEND, t) / 100.f;
        local = block->GetInt(TopBottomParam::COORDINATES, t) != 0;
    }

    float offset = 0.f;
    float blend = 0.f;
    bool local = false;
};

const ParamRow TOP_BOTTOM_PARAMS[] = {
    mtlParam(TopBottomParam::TOP, u"topMaterial").subObject(0),
    mtlParam(TopBottomParam::BOTTOM, u"bottomMaterial").subObject(1),
    boolParam(TopBottomParam::TOP_ON, u"map1Enabled", true),
    boolParam(TopBottomParam::BOTTOM_ON, u"map2Enabled", true),
    floatParam(TopBottomParam::BLEND, u"blend").range(0, 100).animatable(),
    floatParam(TopBottomParam::POSITION, u"position", 50.f).range(0, 100).animatable(),
    intParam(TopBottomParam::COORDINATES, u"coordinates").range(0, 1),
};

BuiltInClass<TopBottomMaterial> topBottomClass(MATERIAL_CLASS_ID, {0x100, 0}, u"TopBottom");
ParamBlockDesc2 topBottomBlock({.name = u"topBottom", .classDesc = &topBottomClass}, TOP_BOTTOM_PARAMS);

TopBottomMaterial::TopBottomMaterial() : MixingMaterial(topBottomClass) {}

} // namespace
} // namespace HostStandin
