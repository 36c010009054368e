#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixmaxshared/contract/userpropertytex.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

namespace Tamrix {

class UserPropertyTex;
struct UserPropertyTexTraits : TexmapTraits<UserPropertyTex> {};

/// Colours each object by one of its user properties, as the renderer read them from the node; the defaults stand in
/// where an object has none, and outside the renderer.
class UserPropertyTex final : public TexmapTemplate<UserPropertyTexTraits> {
public:
    using TexmapTemplate::TexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;

    void cloneDataFrom(const UserPropertyTex& source) {
        name = source.name;
        defaultColor = source.defaultColor;
        defaultMono = source.defaultMono;
    }

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    /// Null where the point's instance has no such property.
    const Rgb* find(ShadeContext& context) const;

    /// Trimmed and lower-case, as the renderer stores the keys.
    String name;
    AColor defaultColor;
    float defaultMono = 0.f;
};

} // namespace Tamrix
