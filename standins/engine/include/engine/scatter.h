#pragma once

// The scatter core: it places instances of a few models on triangles, inside boxes and along lines, and moves them
// with the geometry afterwards. The records below are read by their bytes, so their layouts are fixed.

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/math/matrix.h"
#include "tamrixlib/math/vector.h"

#include <engine/api.h>
#include <engine/map.h>

#include <cstddef>
#include <cstdint>

class INode;

namespace Tamrix::Scatter {

/// The most instances that one generation makes, whatever count or density asks for.
inline constexpr std::int64_t MAX_INSTANCE_COUNT = 150'000'000;

/// Values of `Config::scatterType`.
struct Distribution {
    enum : std::int32_t { SURFACE = 66, VOLUME = 67, SPLINE = 68 };
};

/// Values of `Config::surfaceType`.
struct SurfaceDistribution {
    enum : std::int32_t { RANDOM = 26, UV_GRID = 27 };
};

/// Values of `Config::gridType`.
struct UvGrid {
    enum : std::int32_t { GRID = 5, RUNNING = 6, HEXAGONAL = 7 };
};

/// A step to which a random value is rounded on the axes whose flags are set.
struct Stepping {
    float step = 5.f;
    bool x = false;
    bool y = false;
    bool z = false;
};

static_assert(sizeof(Stepping) == 8);

/// How the instances are spread, and the random transforms that they get.
struct Config {
    /// The random ranges of the instances' transforms, applied whenever a transform is asked for.
    struct Transforms {
        Dir translateMin;
        Dir translateRange;
        /// Radians about X, Y and Z.
        Dir rotateMin;
        Dir rotateRange;
        Dir scaleMin = Dir(1.f, 1.f, 1.f);
        Dir scaleRange = Dir(1.f, 1.f, 1.f);
        /// As a fraction of one.
        Stepping scaleStepping;
        /// In radians.
        Stepping rotationStepping;
        /// In world units.
        Stepping translationStepping;
        /// 0 stands an instance along the surface normal; towards 1 or -1 it turns to the world's +Z or -Z.
        float alignNormalZ = 0.f;
        bool uniformScaling = true;
    };

    /// The most instances to make.
    std::int32_t maxCount = 1000000;
    /// The count asked for when no density is used.
    std::int32_t count = 1000;
    /// Instances per square unit on surfaces and lines, per cubic unit in boxes.
    float density = 1.f;
    std::int32_t useDensity = 0;
    std::int32_t alwaysOne = 1;
    std::int32_t seed = 1234;
    std::int32_t scatterType = Distribution::SURFACE;
    std::int32_t surfaceType = SurfaceDistribution::RANDOM;
    bool legacyBoundingBoxDistributionDensity = false;
    std::int32_t gridType = UvGrid::GRID;
    float uvJitterU = 0.f;
    float uvJitterV = 0.f;
    float uvScaleU = 0.1f;
    float uvScaleV = 0.1f;
    float uvOffsetU = 0.5f;
    float uvOffsetV = 0.5f;
    /// 0 spreads the grid over the planar coordinates that every triangle carries in its first entry.
    std::int32_t mapChannel = 1;
    bool correlatedJitter = false;
    bool legacyMaterialIdBehavior = false;
    /// World units between instances along a line.
    float splineSpacing = 4.f;
    float splineJitter = 0.f;
    float splineOffset = 0.f;
    bool legacySplinePoints = false;
    Transforms transforms;
    bool avoidCollisions = false;
    /// How far apart the bounding spheres of two instances must stay, as a multiple of their radii.
    float collisionSpacing = 1.f;
    Dir lastRenderCamera;
    std::int32_t displayCount = 1000;
    std::int32_t previzType = 3;
    float pointCloudFraction = 0.01f;
    bool temporalConsistency = false;
    /// In ticks.
    std::int32_t restPoseFrame = 0;
};

static_assert(sizeof(Config) == 288);
static_assert(offsetof(Config, legacySplinePoints) == 84 && offsetof(Config, transforms) == 96);
static_assert(offsetof(Config, avoidCollisions) == 224 && offsetof(Config, lastRenderCamera) == 240);
static_assert(offsetof(Config, restPoseFrame) == 272);
static_assert(offsetof(Config, transforms) + offsetof(Config::Transforms, scaleStepping) == 192);
static_assert(offsetof(Config, transforms) + offsetof(Config::Transforms, uniformScaling) == 220);

/// A model that the core places copies of.
struct InstanceType {
    Dir boxMin;
    Dir boxMax;
    /// From the model's object to its node's pivot.
    AffineTm offset;
    INode* node = nullptr;
    /// How often it is chosen, relative to the others.
    float frequency = 1.f;
    std::uint32_t reserved = 0x7FC00001;
};

static_assert(sizeof(InstanceType) == 96 && offsetof(InstanceType, node) == 80);

/// The texture coordinates of a triangle's three corners in one map channel.
struct UvwEntry {
    Pos corners[3];
};

/// A triangle to place instances on, in its object's space.
struct TAMRIXCORE_API DistributionTriangle {
    static constexpr int INLINE_UVW_COUNT = 3;

    Pos positions[3];
    Dir normals[3];
    /// Unnormalised: the direction of increasing V crossed with the corner's normal.
    Dir tangents[3];
    UvwEntry inlineUvws[INLINE_UVW_COUNT];
    /// The inline storage while it suffices.
    UvwEntry* uvws = inlineUvws;
    /// One entry per map channel, channel 0 first.
    std::int32_t uvwCount = 0;
    std::int32_t uvwCapacity = INLINE_UVW_COUNT;
    /// 0-based.
    std::uint16_t materialId = 0;

    DistributionTriangle() = default;
    DistributionTriangle(const DistributionTriangle& other);
    DistributionTriangle(DistributionTriangle&& other) noexcept;
    DistributionTriangle& operator=(const DistributionTriangle& other);
    DistributionTriangle& operator=(DistributionTriangle&& other) noexcept;
    ~DistributionTriangle();

    /// Room for `count` entries, their values undefined; the capacity then equals the count beyond the inline three.
    void resizeUvws(int count);

    ArrayView<UvwEntry> getUvws() { return ArrayView<UvwEntry>(uvws, uvwCount); }
    ArrayView<const UvwEntry> getUvws() const { return ArrayView<const UvwEntry>(uvws, uvwCount); }

private:
    void release();
};

static_assert(sizeof(DistributionTriangle) == 320 && offsetof(DistributionTriangle, uvws) == 288);
static_assert(offsetof(DistributionTriangle, materialId) == 304);

/// Where a triangle has moved to: the positions, normals and tangents of a distribution triangle.
struct MorphTriangle {
    Pos positions[3];
    Dir normals[3];
    Dir tangents[3];
};

static_assert(sizeof(MorphTriangle) == 144);

/// A piece of a line to place instances along, in its object's space.
struct SplineSegment {
    Pos start;
    Pos end;
};

static_assert(sizeof(SplineSegment) == 32);

/// One object to place instances on or in.
struct DistributionObjectInput {
    /// In the object's face order.
    Stack<DistributionTriangle> triangles;
    /// From the object to the world.
    AffineTm transform;
    /// Where the triangles are now, when that differs from where they are spread.
    Stack<MorphTriangle> currentTriangles;
    AffineTm currentTransform;
    bool hasCurrent = false;
    /// Scale the instances per axis; the value 1 keeps the scale.
    alignas(16) SharedPtr<Abstract::Map> scaleMapX;
    SharedPtr<Abstract::Map> scaleMapY;
    SharedPtr<Abstract::Map> scaleMapZ;
    /// Where it is 0, no instance stands; where it is 1, all that the count gives.
    SharedPtr<Abstract::Map> densityMap;
    /// The share of this object in a count spread by density.
    float densityFactor = 1.f;
};

static_assert(sizeof(DistributionObjectInput) == 224 && offsetof(DistributionObjectInput, hasCurrent) == 128);
static_assert(offsetof(DistributionObjectInput, scaleMapX) == 144 &&
              offsetof(DistributionObjectInput, densityFactor) == 208);

/// Where one distribution object is now, in the order of the inputs of the last generation.
struct DistributionObjectMorphing {
    Stack<MorphTriangle> triangles;
    AffineTm transform;
};

static_assert(sizeof(DistributionObjectMorphing) == 64);

/// One line to place instances along.
struct SplineObjectInput {
    /// Which way is up for the instances: the Z axis of the line's node.
    Dir up;
    Stack<SplineSegment> segments;
    AffineTm transform;
    /// Where the line is now, when that differs from where the instances are spread.
    Stack<SplineSegment> currentSegments;
    AffineTm currentTransform;
    bool hasCurrent = false;
};

static_assert(sizeof(SplineObjectInput) == 160 && offsetof(SplineObjectInput, currentSegments) == 80);
static_assert(offsetof(SplineObjectInput, hasCurrent) == 144);

/// Where one line is now.
struct SplineObjectMorphing {
    Stack<SplineSegment> segments;
    AffineTm transform;
};

static_assert(sizeof(SplineObjectMorphing) == 64);

/// One placed copy. Its random transform is applied only when it is asked for, so that changed ranges need no new
/// generation.
struct Instance {
    /// Index into the instance types of the last generation.
    std::int32_t typeIndex = 0;
    /// The key of its random transform.
    std::uint32_t randomKey = 0;
    /// The distribution input or line it stands on; -1 in a box.
    std::int32_t source = -1;
    /// The triangle or segment of that input.
    std::int32_t element = -1;
    /// In world space, before the random translation.
    Pos position;
    /// The unit normal of the surface there, or the line's up direction.
    Dir normal;
    /// A unit direction across the normal: the surface's tangent, or the line's direction.
    Dir tangent;
    /// The values of the three scale maps there.
    Dir mapScale = Dir(1.f, 1.f, 1.f);
    /// Barycentric coordinates of the position on its triangle, or the parameter along its segment in `u`.
    float u = 0.f;
    float v = 0.f;
    /// 0-based material id of the triangle below it.
    std::int32_t materialId = 0;
    std::uint32_t reserved = 0;
    /// The place in the object's own space, for morphing onto a changed input.
    Pos local;
    std::uint8_t padding[16] = {};
};

static_assert(sizeof(Instance) == 128 && offsetof(Instance, position) == 16);

/// The scatter core of one scatter object. It is used from one thread at a time.
class TAMRIXCORE_API Core {
public:
    Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    ~Core();

    /// Places instances anew. The maps of the inputs may be evaluated on several threads at once.
    void generate(const Stack<InstanceType>& types, const Stack<DistributionObjectInput>& distribution,
                  const Config& config, const Stack<SplineObjectInput>& splines);

    /// Moves the instances onto the geometry where it is now. Inputs are matched to those of the last generation by
    /// their order; an instance whose triangle or segment is gone finds the nearest place on what remains.
    void morph(const Stack<DistributionObjectMorphing>& distribution, const Stack<SplineObjectMorphing>& splines);

    /// Forgets the instances and their types.
    void clear();

    /// The object-to-world transform of an instance under the given ranges. Constant time.
    AffineTm getTransform(const Instance& instance, const Config::Transforms& ranges) const;

    /// What the last generation received and made; both stay unchanged until the next generate, morph or clear.
    ArrayView<const InstanceType> getInstanceTypes() const { return instanceTypes.view(); }
    ArrayView<const Instance> getInstances() const { return instances.view(); }

private:
    Stack<InstanceType> instanceTypes;
    Stack<Instance, std::int64_t> instances;

    struct Inputs;
    /// What the last generation spread over, kept for morphing.
    Inputs* inputs = nullptr;
};

} // namespace Tamrix::Scatter
