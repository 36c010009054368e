#include "placement.h"

#include "samplecontext.h"

#include "tamrixlib/math/xorshift.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace Tamrix::Scatter {

namespace {

/// UV triangles of less than this (twice their area) hold no cell of the grids.
constexpr float LEAST_UV_AREA = 1e-12f;

/// The smallest UV spacing of the grids, so that a zero spacing cannot make endless rows.
constexpr float MIN_UV_SPACING = 1e-4f;

/// The smallest spacing along lines, as the block allows it.
constexpr float MIN_LINE_SPACING = 0.01f;

std::uint64_t zigzag(const std::int64_t value) {
    return std::uint64_t(value) << 1 ^ std::uint64_t(value >> 63);
}

/// The index of the entry whose span of the running sums holds `target`.
std::size_t findSpan(const std::vector<double>& cumulative, const double target) {
    const auto found = std::upper_bound(cumulative.begin(), cumulative.end(), target);
    return std::min<std::size_t>(found - cumulative.begin(), cumulative.size() - 1);
}

/// The count that the configuration asks for over a total area or volume, within the limit.
std::int64_t requestedCount(const Config& config, const double extent, const std::int64_t limit) {
    const double wanted = config.useDensity != 0 ? double(config.density) * extent : double(config.count);
    if (!(wanted > 0.0)) {
        return 0;
    }
    return std::min<std::int64_t>(limit, std::llround(std::min(wanted, double(MAX_INSTANCE_COUNT))));
}

Dir weightsOf(const Instance& instance) {
    return {1.f - instance.u - instance.v, instance.u, instance.v};
}

float evalMap(const Abstract::Map& map, IShadeContext& context) {
    MapEvalCache cache;
    float alpha = 1.f;
    return map.evalMono(context, &cache, alpha);
}

/// An axis across the normal, for a tangent that is missing.
Dir anyTangent(const Dir& normal) {
    return Matrix33::basisAround(normal).column(0);
}

/// The object-space box of an input's triangles.
Bbox boxOf(const Stack<DistributionTriangle>& triangles) {
    Bbox box;
    for (const DistributionTriangle& triangle : triangles) {
        for (const Pos& corner : triangle.positions) {
            box.extend(corner);
        }
    }
    return box;
}

} // namespace

std::uint64_t candidateKey(const std::uint64_t seedHash, const std::uint64_t a, const std::uint64_t b,
                           const std::uint64_t c) {
    Stream stream(seedHash ^ a * 0xD1B54A32D192ED03ull ^ b * 0xABA0F6F3E1A5D4B1ull ^ c * 0x8CB92BA72F3D8DD7ull);
    return stream.next();
}

Placement::Placement(const Stack<InstanceType>& types, const Config& config, Stack<Instance, std::int64_t>& instances)
    : config(config),
      seedHash(Utils::hashSeed(std::uint32_t(config.seed))),
      limit(std::clamp<std::int64_t>(config.maxCount, 0, MAX_INSTANCE_COUNT)),
      instances(instances) {
    for (const InstanceType& type : types) {
        const float frequency = type.frequency;
        totalFrequency += std::isfinite(frequency) && frequency > 0.f ? frequency : 0.f;
        cumulativeFrequency.push_back(totalFrequency);
    }
}

void Placement::emit(Instance instance, Stream& stream) {
    // A model with no frequency covers no span of the sums, so it is never chosen.
    const double target = double(stream.nextFloat()) * totalFrequency;
    std::size_t model = findSpan(cumulativeFrequency, target);
    while (model > 0 && cumulativeFrequency[model] == cumulativeFrequency[model - 1]) {
        --model;
    }
    instance.typeIndex = std::int32_t(model);
    instance.randomKey = std::uint32_t(stream.next());
    instances.push(instance);
}

void placeOnTriangle(Instance& instance, const SurfaceInput& surface, const Pos (&positions)[3],
                     const Dir (&normals)[3], const Dir (&tangents)[3]) {
    const Dir w = weightsOf(instance);
    instance.local = positions[0] * w.x + positions[1] * w.y + positions[2] * w.z;
    instance.position = surface.transform * instance.local;

    Dir normal = normalize(surface.normalTransform * (normals[0] * w.x + normals[1] * w.y + normals[2] * w.z));
    if (!isUnit(normal)) {
        const Pos a = surface.transform * positions[0];
        normal = normalize(cross(surface.transform * positions[1] - a, surface.transform * positions[2] - a));
        if (!isUnit(normal)) {
            normal = Dir::UNIT_Z;
        }
    }
    instance.normal = normal;

    const Dir tangent = surface.transform * (tangents[0] * w.x + tangents[1] * w.y + tangents[2] * w.z);
    const Dir across = tangent - normal * dot(tangent, normal);
    instance.tangent = hasDirection(across) ? normalize(across) : anyTangent(normal);
}

float evalDensity(const SurfaceInput& surface, const DistributionTriangle* const triangle, const Instance& instance,
                  const Config& config) {
    const Abstract::Map* const map = surface.input->densityMap.get();
    if (!map || !triangle) {
        return 1.f;
    }
    SampleContext context(*triangle, weightsOf(instance), instance.position, instance.normal, surface.transform,
                          config.lastRenderCamera);
    const float value = evalMap(*map, context);
    return std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 1.f;
}

void evalScaleMaps(const SurfaceInput& surface, const DistributionTriangle* const triangle, const Pos& boxCoordinates,
                   Instance& instance, const Config& config) {
    const Abstract::Map* const maps[] = {surface.input->scaleMapX.get(), surface.input->scaleMapY.get(),
                                         surface.input->scaleMapZ.get()};
    if (!maps[0] && !maps[1] && !maps[2]) {
        return;
    }
    SampleContext context = triangle ? SampleContext(*triangle, weightsOf(instance), instance.position, instance.normal,
                                                     surface.transform, config.lastRenderCamera)
                                     : SampleContext(boxCoordinates, instance.position, instance.normal,
                                                     surface.transform, config.lastRenderCamera);
    for (int axis = 0; axis < 3; ++axis) {
        if (maps[axis]) {
            const float value = evalMap(*maps[axis], context);
            instance.mapScale[axis] = std::isfinite(value) ? std::max(value, 0.f) : 1.f;
        }
    }
}

void placeOnSurfacesAtRandom(Placement& placement, const std::vector<SurfaceInput>& surfaces) {
    // Each object's share is its area times its factor; within it, every triangle's is its area.
    std::vector<double> cumulativeWeight;
    double totalWeight = 0.0;
    for (const SurfaceInput& surface : surfaces) {
        const float factor = surface.input->densityFactor;
        totalWeight += surface.area * (std::isfinite(factor) && factor > 0.f ? factor : 0.f);
        cumulativeWeight.push_back(totalWeight);
    }
    if (!(totalWeight > 0.0)) {
        return;
    }
    const std::int64_t count = requestedCount(placement.config, totalWeight, placement.getLimit());
    for (std::int64_t k = 0; k < count && !placement.isFull(); ++k) {
        Stream stream(candidateKey(placement.seedHash, std::uint64_t(k)));
        const std::size_t index = findSpan(cumulativeWeight, double(stream.nextFloat()) * totalWeight);
        const SurfaceInput& surface = surfaces[index];
        const std::size_t element = findSpan(surface.cumulativeArea, double(stream.nextFloat()) * surface.area);
        const DistributionTriangle& triangle = surface.input->triangles[std::int64_t(element)];

        // Uniform over the triangle: the square root spreads the first corner's weight evenly over its area.
        const float root = std::sqrt(stream.nextFloat());
        const float along = stream.nextFloat();
        Instance instance;
        instance.source = std::int32_t(index);
        instance.element = std::int32_t(element);
        instance.u = root * (1.f - along);
        instance.v = root * along;
        instance.materialId = triangle.materialId;
        placeOnTriangle(instance, surface, triangle.positions, triangle.normals, triangle.tangents);
        if (stream.nextFloat() >= evalDensity(surface, &triangle, instance, placement.config)) {
            continue;
        }
        evalScaleMaps(surface, &triangle, Pos::ZERO, instance, placement.config);
        placement.emit(instance, stream);
    }
}

void placeOnUvGrids(Placement& placement, const std::vector<SurfaceInput>& surfaces) {
    const Config& config = placement.config;
    const float spacingU = std::max(std::abs(config.uvScaleU), MIN_UV_SPACING);
    const float spacingV = std::max(std::abs(config.uvScaleV), MIN_UV_SPACING);
    // Hexagonal rows lie closer, so that each point has six neighbours at the same distance.
    const float rowStep = config.gridType == UvGrid::HEXAGONAL ? spacingV * std::sqrt(3.f) * 0.5f : spacingV;
    const bool shiftsRows = config.gridType == UvGrid::RUNNING || config.gridType == UvGrid::HEXAGONAL;
    const float marginU = std::abs(config.uvJitterU) * spacingU * 0.5f;
    const float marginV = std::abs(config.uvJitterV) * rowStep * 0.5f;
    const int channel = config.mapChannel;

    for (std::size_t index = 0; index < surfaces.size(); ++index) {
        const SurfaceInput& surface = surfaces[index];
        const Stack<DistributionTriangle>& triangles = surface.input->triangles;

        // Channel 0 is a planar mapping over the two longest sides of the object's box.
        const Bbox box = boxOf(triangles);
        const Dir extent = box.max - box.min;
        int axisU = 0;
        int axisV = 1;
        if (channel == 0) {
            const int shortest = extent.x <= extent.y && extent.x <= extent.z ? 0 : extent.y <= extent.z ? 1 : 2;
            axisU = shortest == 0 ? 1 : 0;
            axisV = shortest == 2 ? 1 : 2;
        }
        const auto planar = [&](const Pos& point, const int axis) {
            return extent[axis] > 0.f ? (point[axis] - box.min[axis]) / extent[axis] : 0.f;
        };

        // A point on an edge that two triangles share is placed once.
        std::unordered_set<std::uint64_t> taken;
        for (std::int64_t element = 0; element < triangles.size(); ++element) {
            const DistributionTriangle& triangle = triangles[element];
            float us[3];
            float vs[3];
            if (channel == 0) {
                for (int k = 0; k < 3; ++k) {
                    us[k] = planar(triangle.positions[k], axisU);
                    vs[k] = planar(triangle.positions[k], axisV);
                }
            } else if (channel > 0 && channel < triangle.uvwCount) {
                for (int k = 0; k < 3; ++k) {
                    us[k] = triangle.uvws[channel].corners[k].x;
                    vs[k] = triangle.uvws[channel].corners[k].y;
                }
            } else {
                continue;
            }
            const float det = (us[1] - us[0]) * (vs[2] - vs[0]) - (us[2] - us[0]) * (vs[1] - vs[0]);
            if (!(std::abs(det) > LEAST_UV_AREA)) {
                continue;
            }
            const float minU = std::min({us[0], us[1], us[2]}) - marginU;
            const float maxU = std::max({us[0], us[1], us[2]}) + marginU;
            const float minV = std::min({vs[0], vs[1], vs[2]}) - marginV;
            const float maxV = std::max({vs[0], vs[1], vs[2]}) + marginV;
            const float baseV = config.uvOffsetV * spacingV;
            const auto firstRow = std::int64_t(std::ceil((minV - baseV) / rowStep));
            const auto lastRow = std::int64_t(std::floor((maxV - baseV) / rowStep));
            for (std::int64_t row = firstRow; row <= lastRow; ++row) {
                const float shift = shiftsRows && (row & 1) ? 0.5f : 0.f;
                const float baseU = (config.uvOffsetU + shift) * spacingU;
                const auto firstColumn = std::int64_t(std::ceil((minU - baseU) / spacingU));
                const auto lastColumn = std::int64_t(std::floor((maxU - baseU) / spacingU));
                for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
                    Stream stream(candidateKey(placement.seedHash, index, zigzag(column), zigzag(row)));
                    const float jitterU = stream.nextFloat() - 0.5f;
                    const float jitterV = config.correlatedJitter ? jitterU : stream.nextFloat() - 0.5f;
                    const float u = baseU + float(column) * spacingU + jitterU * config.uvJitterU * spacingU;
                    const float v = baseV + float(row) * rowStep + jitterV * config.uvJitterV * rowStep;
                    const float w1 = ((u - us[0]) * (vs[2] - vs[0]) - (us[2] - us[0]) * (v - vs[0])) / det;
                    const float w2 = ((us[1] - us[0]) * (v - vs[0]) - (u - us[0]) * (vs[1] - vs[0])) / det;
                    if (w1 < 0.f || w2 < 0.f || w1 + w2 > 1.f) {
                        continue;
                    }
                    if (!taken.insert(zigzag(column) << 32 ^ zigzag(row)).second) {
                        continue;
                    }
                    Instance instance;
                    instance.source = std::int32_t(index);
                    instance.element = std::int32_t(element);
                    instance.u = w1;
                    instance.v = w2;
                    instance.materialId = triangle.materialId;
                    placeOnTriangle(instance, surface, triangle.positions, triangle.normals, triangle.tangents);
                    evalScaleMaps(surface, &triangle, Pos::ZERO, instance, config);
                    placement.emit(instance, stream);
                    if (placement.isFull()) {
                        return;
                    }
                }
            }
        }
    }
}

void placeInBoxes(Placement& placement, const std::vector<SurfaceInput>& surfaces) {
    const Config& config = placement.config;
    // The older scenes spread over the world-aligned box around the object, and count by its volume.
    const bool worldBoxes = config.legacyBoundingBoxDistributionDensity;
    struct Volume {
        Bbox box;
        AffineTm toWorld;
        AffineTm toObject;
    };
    std::vector<Volume> volumes;
    std::vector<double> cumulativeWeight;
    double totalWeight = 0.0;
    for (const SurfaceInput& surface : surfaces) {
        Volume volume{boxOf(surface.input->triangles), surface.transform, AffineTm()};
        double size = 0.0;
        if (worldBoxes) {
            Bbox world;
            for (int corner = 0; corner < Bbox::CORNER_COUNT; ++corner) {
                world.extend(surface.transform * volume.box.corner(corner));
            }
            volume.box = world;
            volume.toObject = surface.transform.inverse();
            volume.toWorld = AffineTm();
        }
        const Dir extent = volume.box.max - volume.box.min;
        size = double(extent.x) * extent.y * extent.z * (worldBoxes ? 1.0 : std::abs(surface.transform.determinant()));
        const float factor = surface.input->densityFactor;
        totalWeight += std::isfinite(size) ? size * (std::isfinite(factor) && factor > 0.f ? factor : 0.f) : 0.0;
        cumulativeWeight.push_back(totalWeight);
        volumes.push_back(volume);
    }
    if (!(totalWeight > 0.0)) {
        return;
    }
    const std::int64_t count = requestedCount(config, totalWeight, placement.getLimit());
    for (std::int64_t k = 0; k < count && !placement.isFull(); ++k) {
        Stream stream(candidateKey(placement.seedHash, std::uint64_t(k)));
        const std::size_t index = findSpan(cumulativeWeight, double(stream.nextFloat()) * totalWeight);
        const SurfaceInput& surface = surfaces[index];
        const Volume& volume = volumes[index];
        const Pos inBox(stream.nextFloat(), stream.nextFloat(), stream.nextFloat());
        const Pos point = volume.box.min + (volume.box.max - volume.box.min) * Dir(inBox);

        Instance instance;
        instance.source = std::int32_t(index);
        instance.position = volume.toWorld * point;
        instance.local = worldBoxes ? volume.toObject * point : point;
        const Dir up = normalize(volume.toWorld.column(2));
        instance.normal = isUnit(up) ? up : Dir::UNIT_Z;
        const Dir side = volume.toWorld.column(0);
        const Dir across = side - instance.normal * dot(side, instance.normal);
        instance.tangent = hasDirection(across) ? normalize(across) : anyTangent(instance.normal);
        evalScaleMaps(surface, nullptr, inBox, instance, config);
        placement.emit(instance, stream);
    }
}

void placeAlongLines(Placement& placement, const Stack<SplineObjectInput>& lines) {
    const Config& config = placement.config;
    const float spacing = std::max(config.splineSpacing, MIN_LINE_SPACING);
    for (std::int64_t index = 0; index < lines.size() && !placement.isFull(); ++index) {
        const SplineObjectInput& line = lines[index];
        const Stack<SplineSegment>& segments = line.segments;
        if (segments.isEmpty()) {
            continue;
        }
        std::vector<double> cumulativeLength;
        double total = 0.0;
        for (const SplineSegment& segment : segments) {
            total += distance(line.transform * segment.start, line.transform * segment.end);
            cumulativeLength.push_back(total);
        }
        const Dir up = normalize(line.up);
        const bool closed = distance(segments.front().start, segments.back().end) <= TINY;

        const auto place = [&](const std::size_t element, const float along, Stream& stream) {
            const SplineSegment& segment = segments[std::int64_t(element)];
            Instance instance;
            instance.source = std::int32_t(index);
            instance.element = std::int32_t(element);
            instance.u = along;
            instance.local = segment.start + (segment.end - segment.start) * along;
            instance.position = line.transform * instance.local;
            instance.normal = isUnit(up) ? up : Dir::UNIT_Z;
            const Dir direction = line.transform * (segment.end - segment.start);
            const Dir across = direction - instance.normal * dot(direction, instance.normal);
            instance.tangent = hasDirection(across) ? normalize(across) : anyTangent(instance.normal);
            placement.emit(instance, stream);
        };

        if (config.legacySplinePoints) {
            // The older scenes put one instance on every point of the line.
            const std::size_t pointCount = segments.size() + (closed ? 0 : 1);
            for (std::size_t point = 0; point < pointCount && !placement.isFull(); ++point) {
                Stream stream(candidateKey(placement.seedHash, std::uint64_t(index), point));
                const bool last = point == std::size_t(segments.size());
                place(last ? point - 1 : point, last ? 1.f : 0.f, stream);
            }
            continue;
        }

        if (!(total > 0.0)) {
            continue;
        }
        const double start = std::fmod(std::fmod(double(config.splineOffset) * spacing, spacing) + spacing, spacing);
        for (std::uint64_t k = 0; !placement.isFull(); ++k) {
            const double nominal = start + double(k) * spacing;
            if (nominal >= total) {
                break;
            }
            Stream stream(candidateKey(placement.seedHash, std::uint64_t(index), k));
            double at = nominal + (double(stream.nextFloat()) - 0.5) * config.splineJitter * spacing;
            if (closed) {
                at = std::fmod(std::fmod(at, total) + total, total);
            } else if (at < 0.0 || at >= total) {
                continue;
            }
            const std::size_t element = findSpan(cumulativeLength, at);
            const double from = element == 0 ? 0.0 : cumulativeLength[element - 1];
            const double length = cumulativeLength[element] - from;
            place(element, length > 0.0 ? float(std::clamp((at - from) / length, 0.0, 1.0)) : 0.f, stream);
        }
    }
}

void removeCollisions(const Core& core, const Stack<InstanceType>& types, const Config& config,
                      Stack<Instance, std::int64_t>& instances) {
    struct Sphere {
        Pos center;
        float radius;
    };
    const float spacing = std::isfinite(config.collisionSpacing) ? std::max(config.collisionSpacing, 0.f) : 1.f;
    std::vector<Sphere> spheres(static_cast<std::size_t>(instances.size()));
    float largest = 0.f;
    for (std::int64_t i = 0; i < instances.size(); ++i) {
        const Instance& instance = instances[i];
        const InstanceType& type = types[instance.typeIndex];
        const AffineTm transform = core.getTransform(instance, config.transforms);
        const Pos center = transform * Pos((type.boxMin + type.boxMax) * 0.5f);
        float radius = 0.f;
        if (type.boxMin.x <= type.boxMax.x && type.boxMin.y <= type.boxMax.y && type.boxMin.z <= type.boxMax.z) {
            const Bbox box(Pos(type.boxMin), Pos(type.boxMax));
            for (int corner = 0; corner < Bbox::CORNER_COUNT; ++corner) {
                radius = std::max(radius, distance(transform * box.corner(corner), center));
            }
        }
        radius = std::isfinite(radius) ? radius * spacing : 0.f;
        spheres[std::size_t(i)] = {center, radius};
        largest = std::max(largest, radius);
    }

    // Cells twice the largest radius wide: two spheres that meet lie in neighbouring cells.
    const float cellSize = std::max(2.f * largest, TINY);
    const auto cellOf = [cellSize](const Pos& point) {
        return std::array<std::int64_t, 3>{std::int64_t(std::floor(point.x / cellSize)),
                                           std::int64_t(std::floor(point.y / cellSize)),
                                           std::int64_t(std::floor(point.z / cellSize))};
    };
    const auto keyOf = [](const std::int64_t x, const std::int64_t y, const std::int64_t z) {
        return zigzag(x) * 0x9E3779B97F4A7C15ull ^ zigzag(y) * 0xC2B2AE3D27D4EB4Full ^ zigzag(z);
    };
    std::unordered_map<std::uint64_t, std::vector<std::int64_t>> grid;
    std::int64_t kept = 0;
    for (std::int64_t i = 0; i < instances.size(); ++i) {
        const Sphere& sphere = spheres[std::size_t(i)];
        if (!std::isfinite(sphere.center.x) || !std::isfinite(sphere.center.y) || !std::isfinite(sphere.center.z)) {
            continue;
        }
        const auto cell = cellOf(sphere.center);
        bool free = true;
        for (int dx = -1; dx <= 1 && free; ++dx) {
            for (int dy = -1; dy <= 1 && free; ++dy) {
                for (int dz = -1; dz <= 1 && free; ++dz) {
                    const auto found = grid.find(keyOf(cell[0] + dx, cell[1] + dy, cell[2] + dz));
                    if (found == grid.end()) {
                        continue;
                    }
                    for (const std::int64_t other : found->second) {
                        const Sphere& placed = spheres[std::size_t(other)];
                        if (distance(placed.center, sphere.center) < placed.radius + sphere.radius) {
                            free = false;
                            break;
                        }
                    }
                }
            }
        }
        if (!free) {
            continue;
        }
        // The kept sphere moves down with its instance, so the grid names it by its new place.
        spheres[std::size_t(kept)] = sphere;
        grid[keyOf(cell[0], cell[1], cell[2])].push_back(kept);
        instances[kept++] = instances[i];
    }
    instances.truncate(kept);
}

} // namespace Tamrix::Scatter
