#pragma once

#include "standins/engine/src/scene/hit.h"
#include "standins/engine/src/tracing/raycontext.h"

namespace Tamrix::Engine {

class Bsdf;
class Material;

class SurfaceContext final : public RayContext {
public:
    SurfaceContext(PathSample& sample, const PathRay& ray, const Hit& hit);
    SurfaceContext(PathSample&, const PathRay&&, const Hit&) = delete;

    ContextKind getContextKind() const override { return ContextKind::SURFACE; }

    Pos getPosition() const override { return position; }
    Dir getShadingNormal(const NormalKind kind = NormalKind::BUMPED) const override {
        return kind == NormalKind::BUMPED ? bumpedNormal : smoothNormal;
    }
    Dir getGeometryNormal() const override { return geometryNormal; }
    bool isBacksideHit() const override { return backside; }
    Matrix33 getTangentFrame() const override;
    Dir getBarycentricCoords() const override;
    Optional<std::array<Pos, 3>> getReferencePositions() const override;
    int getPrimitiveIndex() const override { return hit.primitive; }
    int getFaceIndex() const override { return group.getPrimitive(hit.primitive).faceIndex; }
    int getMaterialIndex() const override { return group.getPrimitive(hit.primitive).materialId; }
    int getMaterialGBufferId() const override { return layer ? layer->materialId : 0; }
    bool isVisibleInMasks() const override { return !layer || layer->visibleInMasks; }
    float getIor() const override { return layer ? layer->ior.average : 1.f; }

    Pos getUvw(int channel) const override;
    Dir getUvwFootprint(int channel) const override;
    Matrix33 getUvwTangents(int channel) const override;
    float getPixelWorldRatio(float factor) const override;

    const Abstract::InstanceData* getInstanceData() const override { return hit.instance->getInstanceData(); }
    const IGeometryGroup* getGeometryGroup() const override { return &group; }
    INode* getNode() const override { return hit.instance->getNode(); }
    AffineTm getObjectTransform() const override { return toWorld; }
    AffineTm getInverseObjectTransform() const override { return toWorld.inverse(); }
    Bbox getObjectBox() const override { return group.getBounds(); }
    Dir getObjectGradient() const override;

    Vector2 getImagePosition() const override;
    BsdfResponse evalBsdf(const Dir& toLight) const override;

    /// A ray that goes through the surface also enters or leaves the layer's medium.
    PathRay spawnRay(const Dir& direction) override;
    PathRay spawnShadowRay(const Dir& direction) override;

    const Hit& getHit() const { return hit; }
    /// Along a strand of hair, from root to tip; nothing elsewhere.
    Optional<Dir> getStrandAxis() const { return onStrand ? Optional<Dir>(strandAxis) : std::nullopt; }
    float getTriangleArea() const { return length(getAreaNormal(corners)) / 2.f; }

    /// The position, far enough off the surface on that side that rounding cannot put it behind.
    Pos getPositionTowards(const Dir& direction) const;

    /// Chooses what the point is shaded with.
    const NativeMtlData& pickLayer(const Material& material);
    const NativeMtlData& getLayer() const { return *layer; }
    /// The material that the layer was picked from.
    const Material* getPickedMaterial() const { return picked; }
    /// Tells layers apart by their names and ids; 0 until one has been chosen.
    std::uint64_t getMaterialKey() const {
        return layer ? std::hash<String>()(layer->name) + std::uint64_t(layer->materialId) : 0;
    }
    void applyBump();

    /// Lets light shaders ask for it.
    void setBsdf(const Bsdf& built) { bsdf = &built; }

private:
    /// A small piece of the surface: two edges in the world, and by how much the mapping changes along each.
    struct MappedEdges {
        std::array<Dir, 2> world;
        std::array<Dir, 2> uvw;
    };

    void locateOnTriangle();
    void locateOnFacet();
    void locateOnSphere();
    void locateOnFractal();
    void locateOnStrand();
    Corners toWorldSpace(const Corners& local) const;
    Dir toWorldNormal(const Dir& local) const;
    Dir getFrontNormal(const Corners& world) const;
    Dir bendTowardsViewer(const Dir& normal) const;
    Dir limitDifference(const Dir& normal) const;
    void applyAutoBump();
    float evalHeight(const DisplacementEntry& entry, Vector2 at);
    Pos getShadowOrigin() const;
    MappedEdges getMappedEdges(int channel) const;

    const Hit hit;
    const GeometryGroup& group;
    const AffineTm toWorld;

    /// Null on a sphere or a strand.
    const TriangleData* const triangle;
    Corners corners;
    Vector2 weights;

    /// Only on a sphere: the point, in object space.
    Dir onSphere;

    /// Only on a strand: its centre line there in the world, its direction and its radius.
    bool onStrand = false;
    Pos strandCentre;
    Dir strandAxis;
    Dir strandDerivative;
    float strandRadius = 0.f;

    Pos position;
    Dir geometryNormal;
    Dir smoothNormal;
    Dir bumpedNormal;
    /// On a facet, the smooth normal of its triangle.
    Dir undisplacedNormal;
    bool backside = false;

    /// The largest coordinate that went into the position.
    float magnitude = 0.f;

    const NativeMtlData* layer = nullptr;
    const Material* picked = nullptr;
    const Bsdf* bsdf = nullptr;
};

} // namespace Tamrix::Engine
