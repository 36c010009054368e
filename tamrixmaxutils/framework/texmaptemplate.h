#pragma once

// The base of every map:
//
//     class FrontBackTex;
//     struct FrontBackTexTraits : TexmapTraits<FrontBackTex> {
//         static Array<TexmapSlot> getSubTexmapSlots() { return {{u"Front", Param::FRONT_MAP, Param::FRONT_ON}}; }
//     };
//
//     class FrontBackTex final : public TexmapTemplate<FrontBackTexTraits> {
//     public:
//         using TexmapTemplate::TexmapTemplate;
//         AColor EvalColor(ShadeContext& context) override;
//
//     private:
//         void updateImpl(TimeValue t, Interval& valid) override;
//     };

#include "tamrixmaxutils/framework/mtlbasetemplate.h"

#include <atomic>

namespace Tamrix {

template <class TClass>
using TexmapTraits = MtlBaseTraits<TClass, Texmap>;

/// The mean of red, green and blue: what a colour counts for where a number is needed.
inline float monoOf(const AColor& color) {
    return (color.r + color.g + color.b) * (1.f / 3.f);
}

/// The same mean taken a third at a time. It can differ from `monoOf` in the last bit, and the maps that use it
/// keep the exact values that they have always given.
template <typename TColor>
float meanOfThirds(const TColor& color) {
    return color.r * (1.f / 3.f) + color.g * (1.f / 3.f) + color.b * (1.f / 3.f);
}

namespace Detail {

/// Calls LoadMapFiles on `root` and on each map below it, unless `walking` says that such a walk is under way.
void loadMapFilesOfTree(Texmap& root, TimeValue t, std::atomic<bool>& walking);

} // namespace Detail

template <class TTraits>
class TexmapTemplate : public MtlBaseTemplate<TTraits> {
public:
    using MtlBaseTemplate<TTraits>::MtlBaseTemplate;

    float EvalMono(ShadeContext& context) override { return monoOf(this->EvalColor(context)); }
    Point3 EvalNormalPerturb(ShadeContext&) override { return {}; }

    Interval Validity(const TimeValue t) override { return this->blockValidity(t); }

    /// The walk comes back to this map, hence the flag. Maps of one class share it.
    int LoadMapFiles(const TimeValue t) override {
        static std::atomic<bool> walking = false;
        Detail::loadMapFilesOfTree(*this, t, walking);
        return 1;
    }
};

} // namespace Tamrix
