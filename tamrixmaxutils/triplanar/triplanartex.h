#pragma once

#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxshared/contract/triplanartex.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

#include "tamrixlib/math/matrix.h"
#include "tamrixlib/utility/optional.h"

#include <array>

namespace Tamrix {

class IShadeContext;

class TriplanarTex;
struct TriplanarTexTraits : TexmapTraits<TriplanarTex> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        using Param = TriplanarTexParam;
        return {{u"Texmap X", Param::TEXMAP_X, Param::TEXMAP_X_ON},
                {u"Texmap Y", Param::TEXMAP_Y, Param::TEXMAP_Y_ON},
                {u"Texmap Z", Param::TEXMAP_Z, Param::TEXMAP_Z_ON},
                {u"Texmap Blend", Param::TEXMAP_BLEND, Param::TEXMAP_BLEND_ON}};
    }
};

/// Projects up to three inputs along the axes of the object's, the world's or a reference node's space, and blends
/// them by the direction of the normal, so that a surface needs no texture coordinates. The renderer evaluates it at
/// every point; it has nothing to export.
class TriplanarTex final : public TexmapTemplate<TriplanarTexTraits>, public ExportableTexmap {
public:
    using TexmapTemplate::TexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;
    float EvalMono(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    IOResult Load(ILoad* load) override;

    Optional<XmlWriterNode> exportMap(IResourceManager&, const ChildExporter&) override { return {}; }

    void cloneDataFrom(const TriplanarTex& source);

    /// A share below this counts as none, and its axis is not evaluated.
    static constexpr float NO_WEIGHT = 1e-6f;

    /// Each axis's share, from the absolute normal and the blend amount; they add up to 1.
    static Dir getWeights(const Dir& absoluteNormal, float blend);
    /// The rotation about X, then Y, then Z as they act on a point: the Z rotation first.
    static Matrix33 getRotation(const Dir& radians);
    /// The coordinates of a point of mapping space along the X, Y and Z axes, mirrored by the normal's side.
    static std::array<Pos, 3> projectUvws(const Dir& point, const Dir& normal, const Dir& offset);

    /// From render space to mapping space.
    AffineTm getMappingTm(const IShadeContext& engine) const;

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    /// Nothing for an engine point that is not on a surface.
    template <typename T, typename Evaluate>
    Optional<T> evalTriplanar(ShadeContext& context, const std::array<T, 3>& fallbacks, const Evaluate& evaluate);

    Texmap* getAxisMap(int axis) const { return onlyMapX ? maps[0] : maps[axis]; }

    std::array<Texmap*, 3> maps = {};
    std::array<AColor, 3> colors = {};
    float blend = 0.5f;
    Texmap* blendMap = nullptr;
    float scale = 100.f;
    Dir offset;
    Matrix33 rotation;
    AffineTm referenceInverse;
    TriplanarSpace space = TriplanarSpace::LOCAL;
    bool onlyMapX = true;
    bool legacyBackside = false;
};

} // namespace Tamrix
