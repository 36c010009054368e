#pragma once

// What the host's maps are put together from. Each part derives from a BlockShader, or from another part.

#include "standins/host/src/shading/blockshader.h"

#include <host/hold.h>
#include <host/shadecontext.h>
#include <host/textureoutput.h>

#include <array>

namespace HostStandin {

template <class T>
T blend(const T& from, const T& to, const float amount) {
    return from + (to - from) * amount;
}

/// The parameters of one slot.
struct SlotParams {
    static constexpr ParamID NO_COLOR = -1;

    const MCHAR* name;
    ParamID color;
    ParamID map;
    ParamID mapOn;
};

/// Most maps begin their blocks alike: all their colours, then as many maps, then the switches of those.
template <int COUNT>
inline constexpr auto LEADING_SLOTS = [] {
    constexpr const MCHAR* NAMES[] = {u"Color 1", u"Color 2", u"Color 3"};
    std::array<SlotParams, COUNT> slots = {};
    for (int i = 0; i < COUNT; ++i) {
        slots[i] = {NAMES[i], ParamID(i), ParamID(COUNT + i), ParamID(2 * COUNT + i)};
    }
    return slots;
}();

/// The rows of `slots`, with these colours at first, and then the others.
std::vector<ParamRow> rowsWithSlots(std::span<const SlotParams> slots, const std::vector<Color>& colors,
                                    const std::vector<ParamRow>& others = {});

inline constexpr Color BLACK_COLOR(0.f, 0.f, 0.f);
inline constexpr Color GREY_COLOR(0.5f, 0.5f, 0.5f);
inline constexpr Color WHITE_COLOR(1.f, 1.f, 1.f);

/// Slots in which a map may stand for a colour.
template <class Base, const auto& SLOTS>
class WithSlots : public Base {
public:
    int NumSubTexmaps() override { return COUNT; }
    Texmap* GetSubTexmap(const int slot) override {
        return has(slot) ? this->block->GetTexmap(SLOTS[slot].map) : nullptr;
    }
    void SetSubTexmap(const int slot, Texmap* map) override {
        if (has(slot)) {
            this->block->SetValue(SLOTS[slot].map, 0, map);
        }
    }
    int SubTexmapOn(const int slot) override { return has(slot) && this->block->GetInt(SLOTS[slot].mapOn); }
    MSTR GetSubTexmapSlotName(const int slot) override { return has(slot) ? SLOTS[slot].name : u""; }

protected:
    static constexpr int COUNT = int(std::size(SLOTS));

    struct Input {
        Color color;
        /// Null while it is switched off.
        Texmap* map = nullptr;

        AColor evalColor(ShadeContext& context) const { return map ? map->EvalColor(context) : AColor(color); }
        float evalMono(ShadeContext& context) const { return map ? map->EvalMono(context) : Intens(color); }
        Point3 evalBump(ShadeContext& context) const { return map ? map->EvalNormalPerturb(context) : Point3(); }
    };

    using Base::Base;

    void readParameters(const TimeValue t) override {
        Base::readParameters(t);
        for (int slot = 0; slot < COUNT; ++slot) {
            inputs[slot] = {this->block->GetColor(SLOTS[slot].color, t),
                            SubTexmapOn(slot) ? GetSubTexmap(slot) : nullptr};
        }
    }

    /// For three slots, of which the second lies at `middle`, between the first at 0 and the last at 1.
    AColor alongRamp(ShadeContext& context, const float position, const float middle) const {
        const bool isUpper = position >= middle;
        const float width = isUpper ? 1.f - middle : middle;
        const float share = width > 0.f ? std::clamp(std::abs(position - middle) / width, 0.f, 1.f) : 1.f;
        return blend(inputs[1].evalColor(context), inputs[isUpper ? 2 : 0].evalColor(context), share);
    }

    std::array<Input, COUNT> inputs;

private:
    static bool has(const int slot) { return slot >= 0 && slot < COUNT; }
};

/// The map's output, in parameter `OUTPUT`. Renderers look for it among the map's own references, so it is one too.
template <class Base, ParamID OUTPUT, int OUTPUT_REFERENCE = 1, int REFERENCE_COUNT = OUTPUT_REFERENCE + 1>
class WithOutput : public Base {
public:
    int NumRefs() override { return REFERENCE_COUNT; }
    RefTargetHandle GetReference(const int i) override { return i == 0 ? this->block : parts.at(i); }
    void SetReference(const int i, const RefTargetHandle target) override {
        if (i == 0) {
            Base::SetReference(i, target);
        } else {
            parts.at(i) = target;
        }
    }

    void Reset() override {
        Base::Reset();
        setPart(OUTPUT, OUTPUT_REFERENCE, GetNewDefaultTextureOutput());
    }

protected:
    explicit WithOutput(ClassDesc2& descriptor) : Base(descriptor) {
        const HoldSuspend suspend;
        setPart(OUTPUT, OUTPUT_REFERENCE, GetNewDefaultTextureOutput());
    }

    void setPart(const ParamID id, const int reference, ReferenceTarget* part) {
        this->block->SetValue(id, 0, part);
        this->ReplaceReference(reference, part);
    }

    TextureOutput* findOutput() const { return dynamic_cast<TextureOutput*>(this->block->GetReferenceTarget(OUTPUT)); }

    void readParameters(const TimeValue t) override {
        Base::readParameters(t);
        output = findOutput();
    }

    template <class T>
    T filtered(const T& value) const {
        return output ? output->Filter(value) : value;
    }

private:
    std::array<RefTargetHandle, REFERENCE_COUNT> parts = {};
    TextureOutput* output = nullptr;
};

} // namespace HostStandin
