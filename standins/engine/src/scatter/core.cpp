#include "placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Tamrix::Scatter {

/// Where the distribution lies now: the geometry that the next morph is matched against.
struct Core::Inputs {
    struct Surface {
        Stack<MorphTriangle> triangles;
        AffineTm transform;
    };
    struct Line {
        Stack<SplineSegment> segments;
        AffineTm transform;
    };

    std::int32_t scatterType = Distribution::SURFACE;
    std::vector<Surface> surfaces;
    std::vector<Line> lines;
};

namespace {

/// The weights (1 - u - v, u, v) of the point of a triangle nearest to `point`, and its squared distance.
struct NearestPoint {
    float u = 0.f;
    float v = 0.f;
    float distanceSquared = std::numeric_limits<float>::infinity();
};

NearestPoint nearestOnTriangle(const Pos& point, const Pos& a, const Pos& b, const Pos& c) {
    // By the regions of the triangle's plane: three corners, three edges and the inside.
    const Dir ab = b - a;
    const Dir ac = c - a;
    const Dir ap = point - a;
    const auto result = [&](const float u, const float v) {
        const Pos nearest = a + ab * u + ac * v;
        return NearestPoint{u, v, lengthSquared(point - nearest)};
    };
    const float d1 = dot(ab, ap);
    const float d2 = dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) {
        return result(0.f, 0.f);
    }
    const Dir bp = point - b;
    const float d3 = dot(ab, bp);
    const float d4 = dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) {
        return result(1.f, 0.f);
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) {
        return result(d1 / (d1 - d3), 0.f);
    }
    const Dir cp = point - c;
    const float d5 = dot(ab, cp);
    const float d6 = dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) {
        return result(0.f, 1.f);
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) {
        return result(0.f, d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && d4 - d3 >= 0.f && d5 - d6 >= 0.f) {
        const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return result(1.f - w, w);
    }
    const float sum = va + vb + vc;
    if (!(std::abs(sum) > 0.f)) {
        return result(0.f, 0.f);
    }
    return result(vb / sum, vc / sum);
}

/// Finds the triangle nearest to a point among many, through a grid of the triangles' boxes.
class TriangleFinder {
public:
    explicit TriangleFinder(const Stack<MorphTriangle>& triangles) : triangles(triangles) {
        double sizes = 0.0;
        for (const MorphTriangle& triangle : triangles) {
            Bbox box;
            for (const Pos& corner : triangle.positions) {
                box.extend(corner);
                bounds.extend(corner);
            }
            sizes += length(box.max - box.min);
        }
        const float average = triangles.isEmpty() ? 1.f : float(sizes / double(triangles.size()));
        cellSize = std::max(average, 1e-4f * std::max(1.f, length(bounds.max - bounds.min)));
        for (std::int64_t index = 0; index < triangles.size(); ++index) {
            Bbox box;
            for (const Pos& corner : triangles[index].positions) {
                box.extend(corner);
            }
            const auto low = cellOf(box.min);
            const auto high = cellOf(box.max);
            for (std::int64_t x = low[0]; x <= high[0]; ++x) {
                for (std::int64_t y = low[1]; y <= high[1]; ++y) {
                    for (std::int64_t z = low[2]; z <= high[2]; ++z) {
                        cells[keyOf(x, y, z)].push_back(std::int32_t(index));
                    }
                }
            }
        }
        const auto low = cellOf(bounds.min);
        const auto high = cellOf(bounds.max);
        widestRing = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]}) + 1;
    }

    /// The triangle and its nearest point; -1 when there is no triangle.
    std::int64_t find(const Pos& point, NearestPoint& nearest) const {
        std::int64_t best = -1;
        nearest = NearestPoint();
        if (triangles.isEmpty()) {
            return best;
        }
        // Rings of cells around the point's cell, until no closer triangle can lie in the next ring.
        const Pos clamped(std::clamp(point.x, bounds.min.x, bounds.max.x),
                          std::clamp(point.y, bounds.min.y, bounds.max.y),
                          std::clamp(point.z, bounds.min.z, bounds.max.z));
        const float outside = distance(point, clamped);
        const auto center = cellOf(clamped);
        for (std::int64_t ring = 0; ring <= widestRing; ++ring) {
            for (std::int64_t x = -ring; x <= ring; ++x) {
                for (std::int64_t y = -ring; y <= ring; ++y) {
                    for (std::int64_t z = -ring; z <= ring; ++z) {
                        if (std::max({std::abs(x), std::abs(y), std::abs(z)}) != ring) {
                            continue;
                        }
                        const auto found = cells.find(keyOf(center[0] + x, center[1] + y, center[2] + z));
                        if (found == cells.end()) {
                            continue;
                        }
                        for (const std::int32_t index : found->second) {
                            const MorphTriangle& triangle = triangles[index];
                            const NearestPoint candidate = nearestOnTriangle(
                                point, triangle.positions[0], triangle.positions[1], triangle.positions[2]);
                            if (candidate.distanceSquared < nearest.distanceSquared) {
                                nearest = candidate;
                                best = index;
                            }
                        }
                    }
                }
            }
            const float reach = outside + float(ring) * cellSize;
            if (best >= 0 && nearest.distanceSquared <= reach * reach) {
                break;
            }
        }
        return best;
    }

private:
    std::array<std::int64_t, 3> cellOf(const Pos& point) const {
        return {std::int64_t(std::floor(point.x / cellSize)), std::int64_t(std::floor(point.y / cellSize)),
                std::int64_t(std::floor(point.z / cellSize))};
    }

    static std::uint64_t keyOf(const std::int64_t x, const std::int64_t y, const std::int64_t z) {
        return std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^
               std::uint64_t(z) * 0x165667B19E3779F9ull;
    }

    const Stack<MorphTriangle>& triangles;
    Bbox bounds;
    float cellSize = 1.f;
    std::int64_t widestRing = 0;
    std::unordered_map<std::uint64_t, std::vector<std::int32_t>> cells;
};

/// The segment nearest to a point, and the parameter of the nearest point along it; -1 when there is none.
std::int64_t nearestSegment(const Stack<SplineSegment>& segments, const Pos& point, float& along) {
    std::int64_t best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::int64_t index = 0; index < segments.size(); ++index) {
        const SplineSegment& segment = segments[index];
        const Dir direction = segment.end - segment.start;
        const float size = lengthSquared(direction);
        const float t = size > 0.f ? std::clamp(dot(point - segment.start, direction) / size, 0.f, 1.f) : 0.f;
        const float gap = lengthSquared(point - (segment.start + direction * t));
        if (gap < bestDistance) {
            bestDistance = gap;
            best = index;
            along = t;
        }
    }
    return best;
}

Stack<MorphTriangle> toMorphTriangles(const Stack<DistributionTriangle>& triangles) {
    Stack<MorphTriangle> result;
    result.reserve(triangles.size());
    for (const DistributionTriangle& triangle : triangles) {
        MorphTriangle& morph = result.emplace();
        std::copy_n(triangle.positions, 3, morph.positions);
        std::copy_n(triangle.normals, 3, morph.normals);
        std::copy_n(triangle.tangents, 3, morph.tangents);
    }
    return result;
}

SurfaceInput describeSurface(const DistributionObjectInput& input) {
    SurfaceInput surface;
    surface.input = &input;
    surface.transform = input.transform;
    surface.normalTransform = input.transform.getLinear().inverse().transposed();
    surface.cumulativeArea.reserve(std::size_t(input.triangles.size()));
    for (const DistributionTriangle& triangle : input.triangles) {
        const Pos a = input.transform * triangle.positions[0];
        const Dir normal =
            cross(input.transform * triangle.positions[1] - a, input.transform * triangle.positions[2] - a);
        const double area = 0.5 * double(length(normal));
        surface.area += std::isfinite(area) ? area : 0.0;
        surface.cumulativeArea.push_back(surface.area);
    }
    return surface;
}

/// Rounds to the step when stepping is on for the axis.
float stepped(const float value, const float step, const bool on) {
    return on && std::abs(step) > TINY ? std::round(value / step) * step : value;
}

} // namespace

Core::Core() = default;

Core::~Core() {
    clear();
}

void Core::clear() {
    instanceTypes.clear();
    instances.clear();
    delete inputs;
    inputs = nullptr;
}

void Core::generate(const Stack<InstanceType>& types, const Stack<DistributionObjectInput>& distribution,
                    const Config& config, const Stack<SplineObjectInput>& splines) {
    clear();
    instanceTypes = types;
    inputs = new Inputs();
    inputs->scatterType = config.scatterType;

    Placement placement(instanceTypes, config, instances);
    std::vector<SurfaceInput> surfaces;
    if (config.scatterType != Distribution::SPLINE) {
        surfaces.reserve(std::size_t(distribution.size()));
        for (const DistributionObjectInput& input : distribution) {
            surfaces.push_back(describeSurface(input));
        }
    }
    if (placement.hasModels()) {
        switch (config.scatterType) {
        case Distribution::SURFACE:
            if (config.surfaceType == SurfaceDistribution::UV_GRID) {
                placeOnUvGrids(placement, surfaces);
            } else {
                placeOnSurfacesAtRandom(placement, surfaces);
            }
            break;
        case Distribution::VOLUME:
            placeInBoxes(placement, surfaces);
            break;
        case Distribution::SPLINE:
            placeAlongLines(placement, splines);
            break;
        default:
            break;
        }
    }
    if (config.avoidCollisions && !instances.isEmpty()) {
        removeCollisions(*this, instanceTypes, config, instances);
    }

    // Remember where the instances were spread, and move them at once to where the geometry is now.
    bool moved = false;
    if (config.scatterType == Distribution::SPLINE) {
        for (const SplineObjectInput& line : splines) {
            inputs->lines.push_back({line.segments, line.transform});
            moved = moved || line.hasCurrent;
        }
    } else {
        for (const DistributionObjectInput& input : distribution) {
            inputs->surfaces.push_back({toMorphTriangles(input.triangles), input.transform});
            moved = moved || input.hasCurrent;
        }
    }
    if (!moved) {
        return;
    }
    Stack<DistributionObjectMorphing> currentSurfaces;
    Stack<SplineObjectMorphing> currentLines;
    if (config.scatterType == Distribution::SPLINE) {
        for (const SplineObjectInput& line : splines) {
            currentLines.push(line.hasCurrent ? SplineObjectMorphing{line.currentSegments, line.currentTransform}
                                              : SplineObjectMorphing{line.segments, line.transform});
        }
    } else {
        for (std::int64_t index = 0; index < distribution.size(); ++index) {
            const DistributionObjectInput& input = distribution[index];
            currentSurfaces.push(
                input.hasCurrent
                    ? DistributionObjectMorphing{input.currentTriangles, input.currentTransform}
                    : DistributionObjectMorphing{inputs->surfaces[std::size_t(index)].triangles, input.transform});
        }
    }
    morph(currentSurfaces, currentLines);
}

void Core::morph(const Stack<DistributionObjectMorphing>& distribution, const Stack<SplineObjectMorphing>& splines) {
    if (!inputs) {
        return;
    }
    if (inputs->scatterType == Distribution::SPLINE) {
        const std::int64_t shared = std::min<std::int64_t>(splines.size(), std::int64_t(inputs->lines.size()));
        std::vector<bool> reshaped(static_cast<std::size_t>(shared));
        for (std::int64_t index = 0; index < shared; ++index) {
            reshaped[std::size_t(index)] =
                splines[index].segments.size() != inputs->lines[std::size_t(index)].segments.size();
        }
        for (Instance& instance : instances) {
            if (instance.source < 0 || instance.source >= shared) {
                continue;
            }
            const SplineObjectMorphing& line = splines[instance.source];
            std::int64_t element = instance.element;
            float along = instance.u;
            if (reshaped[std::size_t(instance.source)] || element < 0 || element >= line.segments.size()) {
                element = nearestSegment(line.segments, instance.local, along);
                if (element < 0) {
                    continue;
                }
            }
            const SplineSegment& segment = line.segments[element];
            instance.element = std::int32_t(element);
            instance.u = along;
            instance.local = segment.start + (segment.end - segment.start) * along;
            instance.position = line.transform * instance.local;
            const Dir direction = line.transform * (segment.end - segment.start);
            const Dir across = direction - instance.normal * dot(direction, instance.normal);
            if (hasDirection(across)) {
                instance.tangent = normalize(across);
            }
        }
        for (std::int64_t index = 0; index < shared; ++index) {
            inputs->lines[std::size_t(index)] = {splines[index].segments, splines[index].transform};
        }
        return;
    }

    const std::int64_t shared = std::min<std::int64_t>(distribution.size(), std::int64_t(inputs->surfaces.size()));
    std::vector<SurfaceInput> surfaces(static_cast<std::size_t>(shared));
    std::vector<std::unique_ptr<TriangleFinder>> finders(static_cast<std::size_t>(shared));
    for (std::int64_t index = 0; index < shared; ++index) {
        const DistributionObjectMorphing& moved = distribution[index];
        SurfaceInput& surface = surfaces[std::size_t(index)];
        surface.transform = moved.transform;
        surface.normalTransform = moved.transform.getLinear().inverse().transposed();
        // A mesh whose faces changed in number is matched by place: each instance finds the nearest face.
        if (moved.triangles.size() != inputs->surfaces[std::size_t(index)].triangles.size() &&
            inputs->scatterType == Distribution::SURFACE) {
            finders[std::size_t(index)] = std::make_unique<TriangleFinder>(moved.triangles);
        }
    }
    for (Instance& instance : instances) {
        if (instance.source < 0 || instance.source >= shared) {
            continue;
        }
        const DistributionObjectMorphing& moved = distribution[instance.source];
        const SurfaceInput& surface = surfaces[std::size_t(instance.source)];
        if (inputs->scatterType == Distribution::VOLUME) {
            instance.position = moved.transform * instance.local;
            const Dir up = normalize(moved.transform.column(2));
            if (isUnit(up)) {
                instance.normal = up;
                const Dir side = moved.transform.column(0);
                const Dir across = side - up * dot(side, up);
                if (hasDirection(across)) {
                    instance.tangent = normalize(across);
                }
            }
            continue;
        }
        const TriangleFinder* const finder = finders[std::size_t(instance.source)].get();
        if (finder || instance.element < 0 || instance.element >= moved.triangles.size()) {
            if (!finder) {
                continue;
            }
            NearestPoint nearest;
            const std::int64_t element = finder->find(instance.local, nearest);
            if (element < 0) {
                continue;
            }
            instance.element = std::int32_t(element);
            instance.u = nearest.u;
            instance.v = nearest.v;
        }
        const MorphTriangle& triangle = moved.triangles[instance.element];
        placeOnTriangle(instance, surface, triangle.positions, triangle.normals, triangle.tangents);
    }
    for (std::int64_t index = 0; index < shared; ++index) {
        inputs->surfaces[std::size_t(index)] = {distribution[index].triangles, distribution[index].transform};
    }
}

AffineTm Core::getTransform(const Instance& instance, const Config::Transforms& ranges) const {
    // The frame: the normal, turned towards the world's Z by the alignment, and the tangent across it.
    const float align = std::isfinite(ranges.alignNormalZ) ? std::clamp(ranges.alignNormalZ, -1.f, 1.f) : 0.f;
    const Dir worldUp = align >= 0.f ? Dir::UNIT_Z : -Dir::UNIT_Z;
    Dir z = normalize(instance.normal * (1.f - std::abs(align)) + worldUp * std::abs(align));
    if (!isUnit(z)) {
        z = isUnit(instance.normal) ? instance.normal : Dir::UNIT_Z;
    }
    Dir x = instance.tangent - z * dot(instance.tangent, z);
    x = hasDirection(x) ? normalize(x) : Matrix33::basisAround(z).column(0);
    const Dir y = cross(z, x);
    const AffineTm frame = AffineTm::fromColumns(x, y, z, instance.position);

    // The random part, from the instance's own key: the same key and ranges always give the same transform.
    Stream stream(0xA0761D6478BD642Full ^ std::uint64_t(instance.randomKey) * 0xE7037ED1A0B428DBull);
    float draws[9];
    for (float& draw : draws) {
        draw = stream.nextFloat();
    }
    const Stepping& moveSteps = ranges.translationStepping;
    const Dir offset(stepped(ranges.translateMin.x + draws[0] * ranges.translateRange.x, moveSteps.step, moveSteps.x),
                     stepped(ranges.translateMin.y + draws[1] * ranges.translateRange.y, moveSteps.step, moveSteps.y),
                     stepped(ranges.translateMin.z + draws[2] * ranges.translateRange.z, moveSteps.step, moveSteps.z));
    const Stepping& turnSteps = ranges.rotationStepping;
    const float angles[3] = {
        stepped(ranges.rotateMin.x + draws[3] * ranges.rotateRange.x, turnSteps.step, turnSteps.x),
        stepped(ranges.rotateMin.y + draws[4] * ranges.rotateRange.y, turnSteps.step, turnSteps.y),
        stepped(ranges.rotateMin.z + draws[5] * ranges.rotateRange.z, turnSteps.step, turnSteps.z)};
    const Stepping& scaleSteps = ranges.scaleStepping;
    Dir scale;
    if (ranges.uniformScaling) {
        const float all = stepped(ranges.scaleMin.x + draws[6] * ranges.scaleRange.x, scaleSteps.step, scaleSteps.x);
        scale = Dir(all, all, all);
    } else {
        scale = Dir(stepped(ranges.scaleMin.x + draws[6] * ranges.scaleRange.x, scaleSteps.step, scaleSteps.x),
                    stepped(ranges.scaleMin.y + draws[7] * ranges.scaleRange.y, scaleSteps.step, scaleSteps.y),
                    stepped(ranges.scaleMin.z + draws[8] * ranges.scaleRange.z, scaleSteps.step, scaleSteps.z));
    }
    scale = scale * instance.mapScale;

    // About X first, then Y, then Z, all in the frame.
    const AffineTm rotation = AffineTm::rotation(Dir::UNIT_Z, angles[2]) * AffineTm::rotation(Dir::UNIT_Y, angles[1]) *
                              AffineTm::rotation(Dir::UNIT_X, angles[0]);
    AffineTm local = rotation * AffineTm::scale(scale);
    local.setTranslation(Pos(offset));

    const bool known = instance.typeIndex >= 0 && instance.typeIndex < instanceTypes.size();
    const AffineTm& model = known ? instanceTypes[instance.typeIndex].offset : AFFINETM_IDENTITY;
    return frame * local * model;
}

} // namespace Tamrix::Scatter
