#pragma once

#include "standins/engine/src/scene/hairstrands.h"
#include "standins/engine/src/scene/instance.h"
#include "standins/engine/src/scene/meshelements.h"
#include "tamrixlib/math/vector2.h"

#include <atomic>
#include <mutex>

namespace Tamrix::Engine {

using Corners = std::array<Pos, 3>;

/// Twice as long as the triangle's area.
inline Dir getAreaNormal(const Corners& corners) {
    return cross(corners[1] - corners[0], corners[2] - corners[0]);
}

/// The value at the point where the second and third corner have the weights x and y.
template <typename T>
T interpolate(const std::array<T, 3>& values, const Vector2 weights) {
    return values[0] * (1.f - weights.x - weights.y) + values[1] * weights.x + values[2] * weights.y;
}

/// The small triangles that take the place of a group's displaced ones.
struct DisplacedMesh {
    /// One that was cut away has no valid vertices.
    struct Facet {
        std::array<int, 3> vertices = {-1, -1, -1};
        int triangle = -1;
    };

    /// Per motion sample.
    Stack<Stack<Pos>> positions;

    /// Where each vertex lies on its triangle.
    Stack<Vector2> weights;
    Stack<Facet> facets;

    /// The size in the settings when it was made.
    DisplacementSize defaultSize;

    Corners getCorners(const Facet& facet, float time) const;
};

/// The Embree geometries of a group.
enum class Shape : unsigned { TRIANGLE, FACET, SPHERE, STRAND, FLAT_STRAND, FRACTAL };

class GeometryGroup;

/// The groups of a scene that have changed since the scene last prepared them, so that a restart after a small edit
/// looks at those alone.
class GroupEdits {
public:
    void add(const GeometryGroup& group);
    Stack<GeometryGroup*> take();
    void forget(const GeometryGroup& group);

private:
    std::mutex mutex;
    Stack<GeometryGroup*> groups;
};

class GeometryGroup final : public IGeometryGroup {
public:
    GeometryGroup(std::int64_t key, GroupEdits& edits);

    Stack<Pos>& getPositions(int sample) override { return edit(getSample(sample).positions); }
    const Stack<Pos>& getPositions(int sample) const override { return getSample(sample).positions; }
    Stack<EncodedNormal>& getNormals(int sample) override { return edit(getSample(sample).normals); }
    const Stack<EncodedNormal>& getNormals(int sample) const override { return getSample(sample).normals; }
    Stack<MapCoord>& getMapCoords() override { return edit(mapCoords); }
    const Stack<MapCoord>& getMapCoords() const override { return mapCoords; }
    Stack<int>& getMapIndices() override { return edit(mapIndices); }
    const Stack<int>& getMapIndices() const override { return mapIndices; }

    void setSegmentCount(int count) override;
    int getSegmentCount() const override { return samples.size() - 1; }
    void setMapChannelCount(const int count) override { edit(mapChannelCount) = count; }
    int getMapChannelCount() const override { return mapChannelCount; }
    void setCustomData(SharedPtr<IGeometryGroupCustomData> data) override { customData = std::move(data); }
    IGeometryGroupCustomData* getCustomData() const override { return customData.get(); }

    void reservePrimitives(int count) override;
    void addPrimitive(const TriangleData& triangle) override { edit(triangles).push(triangle); }
    void addTriangles(int count, const std::function<TriangleData(int)>& describe) override;
    void addPrimitive(const DisplacedTriangleData& triangle) override;
    void addPrimitive(const SphereData& sphere) override { edit(spheres).push(sphere); }
    void addPrimitive(const HairData& strand) override { edit(strands).add(strand); }
    void addStrands(const int count, const std::function<HairData(int)>& describe) override {
        edit(strands).addAll(count, describe);
    }
    void addPrimitive(const VolumeFractalData& fractal) override { edit(fractals).push(fractal); }

    int getPrimitiveCount() const override {
        return triangles.size() + spheres.size() + strands.size() + fractals.size();
    }
    ArrayView<const TriangleData> getTriangles() const override { return triangles; }
    ArrayView<const SphereData> getSpheres() const override { return spheres; }
    ArrayView<const HairData> getStrands() const override { return strands.getAll(); }
    ArrayView<const VolumeFractalData> getFractals() const override { return fractals; }
    const DisplacementEntry* getDisplacement(int primitive) const override;
    float getPrimitiveArea(int primitive, float time) const override;

    IInstance& addInstance(AnimatedType<AffineTm> transform, INode* node,
                           AutoPtr<Abstract::InstanceData> data) override;
    int addInstances(int count, const std::function<InstanceDescription(int)>& describe) override;
    int getInstanceCount() const override { return instances.size(); }
    IInstance& getInstance(int index) const override;

    /// Its index in the scene, or a number beyond all indices.
    std::int64_t getKey() const { return key; }
    ArrayView<const AutoPtr<Instance>> getInstances() const { return instances; }

    // Reading primitives. Nothing in them is trusted to be a valid index.

    bool isSphere(const int primitive) const {
        return primitive >= triangles.size() && primitive < triangles.size() + spheres.size();
    }
    bool isStrand(const int primitive) const {
        return primitive >= triangles.size() + spheres.size() && primitive < getFirstFractal();
    }
    bool isFractal(const int primitive) const { return primitive >= getFirstFractal(); }
    int getFirstFractal() const { return triangles.size() + spheres.size() + strands.size(); }
    const Abstract::PrimitiveData& getPrimitive(int primitive) const;

    /// The first primitive of the connected piece that this one belongs to.
    int getElement(const int primitive) const {
        return primitive >= triangles.size() ? primitive : elements.find(triangles, primitive);
    }

    /// Of a segment that Embree reports in the curves of that kind, as the group numbers primitives.
    std::pair<int, HairStrands::Segment> findStrandSegment(bool planar, unsigned primitive) const;
    /// On the segment of a strand primitive, at a shutter time. Only for a segment that `findStrandSegment` answered.
    StrandPoint getStrandPoint(const HairStrands::Segment& segment, float along, float time) const;
    Pos getStrandUvw(const HairStrands::Segment& segment, float along, int channel) const;

    /// 0 when the motion samples do not match.
    int getUsableSegmentCount() const;

    bool hasVertices(const TriangleData& triangle) const;
    // Shading a hit on a triangle reads the group, then the triangle's record, then its corners, each from memory in a
    // picture of many meshes. Each of these asks for what the one before has brought in, so that the steps of a few
    // hits can overlap.

    void prefetchHeader() const;
    void prefetchRecords(int primitive) const;
    void prefetchCorners(int primitive) const;

    /// Only for a triangle that has vertices.
    Corners getCorners(const TriangleData& triangle, float time) const;
    std::array<Dir, 3> getCornerNormals(const TriangleData& triangle, float time) const;

    Corners getCornerUvws(const TriangleData& triangle, int channel) const;

    // Preparing for a render

    bool needsDisplacing(const DisplacementSize& defaultSize) const;

    /// Gives the group the box of its vertices until it is built, for the displacement maps that ask for it.
    void measureUndisplaced();
    const DisplacedMesh& getDisplacedMesh() const { return displaced; }
    void setDisplacedMesh(DisplacedMesh mesh) { edit(displaced) = std::move(mesh); }

    bool isBuilt() const { return built.load(std::memory_order_relaxed); }

    /// Whether one of its instances is new, has moved, or shows a group that has been built again since it was placed,
    /// so that a commit need not look at every instance of the scene.
    bool hasUnplacedInstances() const { return unplaced.load(std::memory_order_relaxed); }
    void noteUnplacedInstance() const {
        unplaced.store(true, std::memory_order_relaxed);
        noteEdited();
    }
    /// Once every instance is placed.
    void notePlaced() { unplaced.store(false, std::memory_order_relaxed); }

    /// Whether one of its instances has been given material sets since the last commit that shine or let the
    /// environment in, or has lost such sets.
    bool takeLightingEdit() { return lightingEdited.exchange(false, std::memory_order_relaxed); }
    void noteLightingEdit() const {
        lightingEdited.store(true, std::memory_order_relaxed);
        noteEdited();
    }
    /// Whether one of its instances has been given material sets that shine, or that let the environment in, since the
    /// group was made. Lights and portals are looked for only among the instances of such groups: a group of a million
    /// plain instances is not walked for them at every restart.
    bool mayHaveLights() const { return lightsGiven.load(std::memory_order_relaxed); }
    bool mayHavePortals() const { return portalsGiven.load(std::memory_order_relaxed); }
    /// Cheap when repeated, as it is for every instance made.
    void noteMaterials(const bool shines, const bool portal) const {
        if (shines && !lightsGiven.load(std::memory_order_relaxed)) {
            lightsGiven.store(true, std::memory_order_relaxed);
        }
        if (portal && !portalsGiven.load(std::memory_order_relaxed)) {
            portalsGiven.store(true, std::memory_order_relaxed);
        }
    }
    /// Once the scene has prepared the group for its edits.
    void notePrepared() { listed.store(false, std::memory_order_relaxed); }

    // Kept by the scene: what it has counted of the group.
    int countedPrimitives = 0;
    std::int64_t countedInstancedPrimitives = 0;

    /// Afterwards all instances have to be placed again.
    void build(const EmbreeDevice& device, const EmbreeBuild& way);
    /// Counts the builds, so that an instance knows whether it was placed with the group as it is.
    std::uint32_t getBuildCount() const { return buildCount; }
    RTCScene getEmbreeScene() const { return embreeScene.get(); }
    const Bbox& getBounds() const { return bounds; }

private:
    struct MotionSample {
        Stack<Pos> positions;
        Stack<EncodedNormal> normals;
    };

    static constexpr int NOT_DISPLACED = -1;

    template <typename T>
    T& edit(T& member) {
        built.store(false, std::memory_order_relaxed);
        noteEdited();
        return member;
    }

    /// Cheap when repeated, as it is for every primitive added.
    void noteEdited() const {
        if (!listed.load(std::memory_order_relaxed) && !listed.exchange(true, std::memory_order_relaxed)) {
            edits.add(*this);
        }
    }

    MotionSample& getSample(int sample) const;

    EmbreeGeometry createTriangles(const EmbreeDevice& device) const;
    EmbreeGeometry createFacets(const EmbreeDevice& device) const;
    EmbreeGeometry createSpheres(const EmbreeDevice& device) const;
    EmbreeGeometry createFractals(const EmbreeDevice& device) const;
    EmbreeGeometry createStrands(const EmbreeDevice& device, bool planar, int subdivisions) const;

    const std::int64_t key;
    GroupEdits& edits;
    /// Whether the group is among the edits.
    mutable std::atomic<bool> listed = false;
    Stack<AutoPtr<MotionSample>> samples;
    Stack<MapCoord> mapCoords;
    Stack<int> mapIndices;
    int mapChannelCount = 0;
    Stack<TriangleData> triangles;
    Stack<SphereData> spheres;
    HairStrands strands;
    Stack<VolumeFractalData> fractals;
    mutable MeshElements elements;

    /// The different ones, and an index into them for each triangle up to the last that is displaced.
    Stack<DisplacementEntry> displacements;
    Stack<int> displacementIndices;
    DisplacedMesh displaced;

    SharedPtr<IGeometryGroupCustomData> customData;
    Stack<AutoPtr<Instance>> instances;

    /// Atomic, because custom data may ask for the arrays while rendering.
    std::atomic<bool> built = false;
    mutable std::atomic<bool> unplaced = false;
    mutable std::atomic<bool> lightingEdited = false;
    mutable std::atomic<bool> lightsGiven = false;
    mutable std::atomic<bool> portalsGiven = false;
    EmbreeScene embreeScene;
    Bbox bounds;
    std::uint32_t buildCount = 0;
};

} // namespace Tamrix::Engine
