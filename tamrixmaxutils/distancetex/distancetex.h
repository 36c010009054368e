#pragma once

#include "tamrixmaxshared/contract/distancetex.h"
#include "tamrixmaxshared/contract/exportabletexmap.h"
#include "tamrixmaxutils/distancetex/distancebvh.h"
#include "tamrixmaxutils/framework/texmaptemplate.h"

#include "tamrixlib/math/matrix.h"

#include <engine/textshader.h>

#include <bit>

class SplineShape;

namespace Tamrix {

namespace Scatter {
class FpInterface;
} // namespace Scatter

class DistanceTex;
struct DistanceTexTraits : TexmapTraits<DistanceTex> {
    static Array<TexmapSlot> getSubTexmapSlots() {
        using Param = DistanceTexParam;
        return {{u"Near Texmap", Param::TEXMAP_NEAR, Param::TEXMAP_NEAR_ON},
                {u"Far Texmap", Param::TEXMAP_FAR, Param::TEXMAP_FAR_ON},
                {u"Distance Scale Texmap", Param::DISTANCE_SCALE_TEXMAP, Param::DISTANCE_SCALE_TEXMAP_ON},
                {u"Inside Texmap", Param::TEXMAP_INSIDE, Param::TEXMAP_INSIDE_ON}};
    }
};

/// Blends a near and a far colour by the distance from the shaded point to the nearest surface of the listed nodes,
/// and may give points inside those objects a colour of their own. Every update gathers the nodes' geometry in world
/// space and builds a search structure over it; the renderer then evaluates the map at every point, as it has nothing
/// to export.
class DistanceTex final : public TexmapTemplate<DistanceTexTraits>, public ExportableTexmap {
public:
    /// A scatter object contributes no more triangles than this, its first instances first.
    static constexpr std::int64_t SCATTER_TRIANGLE_BUDGET = 5'000'000;

    using TexmapTemplate::TexmapTemplate;

    AColor EvalColor(ShadeContext& context) override;
    Point3 EvalNormalPerturb(ShadeContext& context) override;

    Optional<XmlWriterNode> exportMap(IResourceManager&, const ChildExporter&) override { return {}; }

    /// Takes over the source's gathered geometry and search structure, so that the clone answers before its update.
    void cloneDataFrom(const DistanceTex& source);

    // The geometry of the listed nodes, in world space unless `objectSpace` (geometry.cpp).

    void addNodeGeometry(INode* node, TimeValue t, bool objectSpace, Stack<DistancePrimitive>& output);
    static void addMesh(const Mesh& mesh, const AffineTm& tm, Stack<DistancePrimitive>& output);
    static void addShape(SplineShape& shape, const AffineTm& tm, TimeValue t, Stack<DistancePrimitive>& output);
    /// The triangles of a scatter object's instances, within the budget, as its script interface hands them out.
    void addScatter(Scatter::FpInterface& scatter, TimeValue t, Stack<DistancePrimitive>& output);

    ArrayView<const DistancePrimitive> getPrimitives() const { return primitives; }
    /// Whether the last update left out triangles of a scatter object.
    bool isScatterCapped() const { return scatterCapped; }
    const TextShader& getNoObjectsShader() const { return noObjectsShader; }

private:
    void updateImpl(TimeValue t, Interval& valid) override;

    struct Side {
        AColor color;
        Texmap* map;
    };

    /// The scaled window of distances at the point.
    struct Window {
        float nearDistance;
        float farDistance;
    };

    static AColor evalSide(const Side& side, ShadeContext& context) {
        return side.map ? side.map->EvalColor(context) : side.color;
    }

    /// True where the material editor of our renderer previews the map: it shows its far side alone.
    static bool isRendererPreview(ShadeContext& context);
    Window getWindow(ShadeContext& context) const;
    DistanceBvh::QueryResult query(const Pos& point, const Window& window) const;
    /// Behind the nearest primitive, as the orientation of its triangle tells.
    bool isInside(const Pos& point, const DistanceBvh::QueryResult& nearest) const;
    AColor evalGradient(ShadeContext& context) const;
    Point3 evalPerturbation(ShadeContext& context) const;

    static constexpr float UNSET = std::bit_cast<float>(0x7FC00001u);

    AColor nearColor{UNSET, UNSET, UNSET, 1.f};
    Texmap* nearMap = nullptr;
    float nearDistance = UNSET;
    AColor farColor{UNSET, UNSET, UNSET, 1.f};
    Texmap* farMap = nullptr;
    float farDistance = UNSET;
    Texmap* distanceScaleMap = nullptr;
    Texmap* insideMap = nullptr;
    AColor insideColor{UNSET, UNSET, UNSET, 1.f};
    bool useInside = false;
    Stack<DistancePrimitive> primitives;
    DistanceBvh searchStructure;
    bool scatterCapped = false;
    TextShader noObjectsShader;
};

} // namespace Tamrix
