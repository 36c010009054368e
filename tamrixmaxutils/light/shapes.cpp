#include "tamrixmaxutils/light/shapes.h"

#include "tamrixmaxshared/lightemission.h"
#include "tamrixmaxutils/light/creation.h"
#include "tamrixmaxutils/light/light.h"
#include "tamrixmaxutils/light/meshes.h"
#include "tamrixmaxutils/scene/spheremesh.h"

namespace Tamrix {
namespace {

using Param = LightParam;

constexpr int MIN_SEGMENTS = 3;

/// From the light's power to the length of its rays.
constexpr float RAY_SCALE = 3e-6f;
constexpr float MAX_RAY_LENGTH = 250.f;

/// Rays around the axis of a disk or a cylinder.
constexpr int SPOKE_COUNT = 9;

/// All that a mesh is built from. A shape leaves alone what it has no use for.
struct Dimensions {
    float width = MIN_LIGHT_SIZE;
    float height = MIN_LIGHT_SIZE;
    int segments = 16;

    bool operator==(const Dimensions&) const = default;
};

/// Collects rays of one length.
class Rays {
public:
    explicit Rays(const float length) : length(length) {}

    void add(const Point3& start, const Point3& direction) {
        ends.push(start);
        ends.push(start + Normalize(direction) * length);
    }

    Stack<Point3> ends;

private:
    const float length;
};

/// Builds its mesh anew only when the dimensions have changed.
class ShapeBase : public Abstract::LightType {
public:
    explicit ShapeBase(const Light& light) : light(light) {}

    const Mesh& getMesh(const TimeValue t) final {
        const Dimensions wanted = readDimensions(t);
        if (wanted != size || mesh.faces.empty()) {
            size = wanted;
            mesh = buildMesh(std::max(size.width, MIN_LIGHT_SIZE), std::max(size.height, MIN_LIGHT_SIZE));
        }
        return mesh;
    }

    Stack<Point3> getGizmoLines(const TimeValue t, const float gizmoSize) final {
        Rays rays(getRayLength(t) * gizmoSize);
        addRays(t, rays);
        return std::move(rays.ends);
    }

protected:
    virtual Dimensions readDimensions(TimeValue t) const = 0;
    /// Both are positive.
    virtual Mesh buildMesh(float width, float height) const = 0;
    virtual void addRays(TimeValue t, Rays& rays) const = 0;

    IParamBlock2& block() const { return light.getBlock(); }
    float readWidth(const TimeValue t) const { return block().GetFloat(Param::WIDTH, t); }
    float readHeight(const TimeValue t) const { return block().GetFloat(Param::HEIGHT, t); }
    int readSegments(const TimeValue t) const { return std::max(block().GetInt(Param::SEGMENTS, t), MIN_SEGMENTS); }

    /// For a flat shape: a ray that leans outwards by `lean` for each unit that it falls, less so the more directional
    /// the light is, and its mirror image when the light is two-sided.
    void addFallingRay(const TimeValue t, const Point3& start, const Point3& lean, Rays& rays) const {
        const Point3 outwards = lean * (1.f - block().GetFloat(Param::DIRECTIONALITY, t));
        rays.add(start, {outwards.x, outwards.y, -1.f});
        if (block().GetInt(Param::TWOSIDED_EMISSION, t)) {
            rays.add(start, {outwards.x, outwards.y, 1.f});
        }
    }

    /// Of the mesh as it is.
    Dimensions size;

private:
    float getRayLength(const TimeValue t) const {
        const float area = light.getEmittingArea();
        if (!(area > 0.f)) {
            return 0.f;
        }
        const Color color = light.getViewportColor(t);
        const float radiance =
            convertIntensity(block().GetInt(Param::INTENSITY_UNITS, t), area, block().GetFloat(Param::INTENSITY, t));
        const float power = area * radiance * (color.r + color.g + color.b) / 3.f;
        return std::min(RAY_SCALE * getMillimetersPerUnit() * power, MAX_RAY_LENGTH);
    }

    const Light& light;
    Mesh mesh;
};

class SphereLightType final : public ShapeBase {
public:
    using ShapeBase::ShapeBase;

    Bbox getBoundingBox() const override { return {Pos(-size.width), Pos(size.width)}; }
    CreateMouseCallBack* getCreateMouseCallBack() override { return LightCreation::forSphere(block()); }

private:
    static constexpr int LATITUDE_STEPS = 6;
    static constexpr int LONGITUDE_COUNT = 10;

    Dimensions readDimensions(const TimeValue t) const override {
        return {.width = readWidth(t), .segments = readSegments(t)};
    }

    Mesh buildMesh(const float radius, float) const override {
        Mesh sphere;
        Utils::createSphereMesh(sphere, radius, 2 * size.segments, size.segments);
        return sphere;
    }

    void addRays(TimeValue, Rays& rays) const override {
        for (int latitude = 1; latitude < LATITUDE_STEPS; ++latitude) {
            const float polar = PI * float(latitude) / LATITUDE_STEPS;
            for (int longitude = 0; longitude < LONGITUDE_COUNT; ++longitude) {
                Point3 normal = pointOnCircle(longitude, LONGITUDE_COUNT) * std::sin(polar);
                normal.z = std::cos(polar);
                rays.add(normal * size.width, normal);
            }
        }
    }
};

class RectangleLightType final : public ShapeBase {
public:
    using ShapeBase::ShapeBase;

    Bbox getBoundingBox() const override {
        return {Pos(-size.width / 2.f, -size.height / 2.f, 0.f), Pos(size.width / 2.f, size.height / 2.f, 0.f)};
    }
    CreateMouseCallBack* getCreateMouseCallBack() override { return LightCreation::forRectangle(block()); }

private:
    /// The rays stand on a grid that has so many lines to each side of the middle one.
    static constexpr int GRID_REACH = 2;
    static constexpr float LEAN_PER_LINE = 0.8f;

    Dimensions readDimensions(const TimeValue t) const override {
        return {.width = readWidth(t), .height = readHeight(t)};
    }

    Mesh buildMesh(const float width, const float height) const override { return makeRectangleMesh(width, height); }

    void addRays(const TimeValue t, Rays& rays) const override {
        const Point3 cell = Point3(size.width, size.height, 0.f) / float(2 * GRID_REACH + 1);
        for (int i = -GRID_REACH; i <= GRID_REACH; ++i) {
            for (int j = -GRID_REACH; j <= GRID_REACH; ++j) {
                const Point3 place(float(i), float(j), 0.f);
                addFallingRay(t, place * cell, place * LEAN_PER_LINE, rays);
            }
        }
    }
};

class DiskLightType final : public ShapeBase {
public:
    using ShapeBase::ShapeBase;

    Bbox getBoundingBox() const override {
        return {Pos(-size.width, -size.width, 0.f), Pos(size.width, size.width, 0.f)};
    }
    CreateMouseCallBack* getCreateMouseCallBack() override { return LightCreation::forDisk(block()); }

private:
    static constexpr int RING_COUNT = 3;
    static constexpr float LEAN_AT_RIM = 2.f;

    Dimensions readDimensions(const TimeValue t) const override {
        return {.width = std::max(readWidth(t), 0.f), .segments = readSegments(t)};
    }

    Mesh buildMesh(const float radius, float) const override { return makeDiskMesh(radius, size.segments); }

    void addRays(const TimeValue t, Rays& rays) const override {
        for (int ring = 0; ring < RING_COUNT; ++ring) {
            for (int spoke = 0; spoke < SPOKE_COUNT; ++spoke) {
                const Point3 place = pointOnCircle(spoke, SPOKE_COUNT) * ((float(ring) + 0.5f) / RING_COUNT);
                addFallingRay(t, place * size.width, place * LEAN_AT_RIM, rays);
            }
        }
    }
};

class CylinderLightType final : public ShapeBase {
public:
    using ShapeBase::ShapeBase;

    Bbox getBoundingBox() const override {
        return {Pos(-size.width, -size.width, 0.f), Pos(size.width, size.width, size.height)};
    }
    CreateMouseCallBack* getCreateMouseCallBack() override { return LightCreation::forCylinder(block()); }

private:
    static constexpr int LEVEL_COUNT = 5;

    /// A cylinder that has collapsed keeps its last mesh.
    Dimensions readDimensions(const TimeValue t) const override {
        const Dimensions wanted{readWidth(t), readHeight(t), readSegments(t)};
        return wanted.width > 0.f && wanted.height > 0.f ? wanted : size;
    }

    Mesh buildMesh(const float radius, const float height) const override {
        return makeCylinderMesh(radius, height, size.segments);
    }

    void addRays(TimeValue, Rays& rays) const override {
        for (int level = 0; level < LEVEL_COUNT; ++level) {
            const Point3 centre(0.f, 0.f, size.height * (float(level) + 0.5f) / LEVEL_COUNT);
            for (int spoke = 0; spoke < SPOKE_COUNT; ++spoke) {
                const Point3 normal = pointOnCircle(spoke, SPOKE_COUNT);
                rays.add(centre + normal * size.width, normal);
            }
        }
    }
};

} // namespace

AutoPtr<Abstract::LightType> createLightShape(const Light& light, const int shape) {
    switch (shape) {
    case LightShape::SPHERE:
        return makeAuto<SphereLightType>(light);
    case LightShape::RECTANGLE:
        return makeAuto<RectangleLightType>(light);
    case LightShape::DISK:
        return makeAuto<DiskLightType>(light);
    case LightShape::CYLINDER:
        return makeAuto<CylinderLightType>(light);
    default:
        TAMRIX_STOP();
    }
}

} // namespace Tamrix
