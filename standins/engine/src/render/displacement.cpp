#include "standins/engine/src/render/displacement.h"

#include "standins/engine/src/render/rendersettings.h"
#include "standins/engine/src/render/workers.h"
#include "standins/engine/src/tracing/camera.h"
#include "standins/engine/src/tracing/surfacecontext.h"

#include <engine/animated.h>

#include <bit>

namespace Tamrix::Engine {
namespace {

/// A group that would have more is displaced more coarsely than it asks for.
constexpr std::int64_t MAX_FACET_COUNT = 8'000'000;
constexpr float MAX_RATE = 2048.f;
constexpr int ROWS_PER_TASK = 16;

/// A triangle as a grid of vertices: row r has its second corner's weight at r / rate, and one vertex fewer than the
/// row before it.
struct Patch {
    int triangle = 0;

    /// The pieces of the edge opposite each corner. All are powers of two, and a neighbour gets the same for the edge
    /// that it shares.
    std::array<int, 3> edgeRates = {};
    int rate = 0;
    int firstVertex = 0;
    int firstFacet = 0;

    int getVertex(const int row, const int column) const {
        return firstVertex + row * (rate + 1) - row * (row - 1) / 2 + column;
    }

    int getFirstFacet(const int row) const { return firstFacet + row * (2 * rate - row); }

    /// On an edge that is coarser than the grid, the nearest of that edge's own vertices, so that no crack opens.
    Vector2 getWeights(int row, int column) const {
        const auto snap = [this](const int index, const int edge) {
            const int step = rate / edgeRates[edge];
            return (index + step / 2) / step * step;
        };
        if (row + column == rate) {
            row = snap(row, 0);
            column = rate - row;
        } else if (row == 0) {
            column = snap(column, 1);
        } else if (column == 0) {
            row = snap(row, 2);
        }
        return Vector2(float(row), float(column)) / float(rate);
    }
};

/// How a map moves one vertex, in object space.
struct Offset {
    float alongNormal = 0.f;
    Dir vector = {};
    bool underWater = false;
};

class Displacer {
public:
    Displacer(const GeometryGroup& group, const Stage& stage)
        : group(group),
          instance(*group.getInstances().front()),
          stage(stage),
          toWorld(instance.getTransform().at(MID_SHUTTER)),
          eye(stage.camera.getEyePosition(MID_SHUTTER)) {}

    bool run(const Workers& workers, DisplacedMesh& mesh) {
        for (float coarseness = 1.f; !planPatches(coarseness); coarseness *= 2.f) {
        }
        Stack<std::pair<const Patch*, int>> rows;
        for (const Patch& patch : patches) {
            for (int row = 0; row <= patch.rate; ++row) {
                rows.emplace(&patch, row);
            }
        }
        const int segmentCount = group.getUsableSegmentCount();
        for (int sample = 0; sample <= segmentCount; ++sample) {
            const float time = float(sample) / float(std::max(segmentCount, 1));
            motion.push({time, getVertexDirections(time)});
            mesh.positions.emplace(vertexCount);
        }
        mesh.weights.resize(vertexCount);
        mesh.facets.resize(facetCount);
        underWater.resize(vertexCount);

        const auto forEachRow = [&](const auto step) {
            return workers.forEach(rows.size(), ROWS_PER_TASK,
                                   [&](const std::int64_t i) { (this->*step)(*rows[i].first, rows[i].second, mesh); });
        };
        return forEachRow(&Displacer::placeVertices) && forEachRow(&Displacer::connectFacets);
    }

private:
    struct MotionSample {
        float time = 0.f;

        /// For each vertex of the group, where one unit of displacement takes it.
        Stack<Dir> directions;
    };

    /// False when there would be too many facets.
    bool planPatches(const float coarseness) {
        const ArrayView<const TriangleData> triangles = group.getTriangles();
        patches.clear();
        vertexCount = facetCount = 0;
        for (int i = 0; i < triangles.size(); ++i) {
            const DisplacementEntry* entry = group.getDisplacement(i);
            if (!entry || !group.hasVertices(triangles[i])) {
                continue;
            }
            DisplacementSize size = entry->sizeOverride.valueOr(stage.settings.displacementSize);
            size.size *= coarseness;
            const Corners corners = group.getCorners(triangles[i], MID_SHUTTER);
            Patch& patch = patches.push({.triangle = i, .firstVertex = vertexCount, .firstFacet = facetCount});
            for (int edge = 0; edge < 3; ++edge) {
                patch.edgeRates[edge] =
                    getRate(toWorld * corners[(edge + 1) % 3], toWorld * corners[(edge + 2) % 3], size);
            }
            patch.rate = std::ranges::max(patch.edgeRates);
            vertexCount += (patch.rate + 1) * (patch.rate + 2) / 2;
            facetCount += sqr(patch.rate);
            if (facetCount > std::max(MAX_FACET_COUNT, triangles.size())) {
                return false;
            }
        }
        return true;
    }

    int getRate(const Pos& a, const Pos& b, const DisplacementSize& size) const {
        float pieceLength = size.size;
        if (size.sizeType == DisplacementSizeType::SCREEN) {
            const float nearest = std::min({distance(a, eye), distance(b, eye), distance((a + b) / 2.f, eye)});
            pieceLength *= stage.camera.getPixelWidth(nearest);
        }
        const float pieces = distance(a, b) / pieceLength;
        return std::isfinite(pieces) ? int(std::bit_ceil(unsigned(clamp(std::ceil(pieces), 1.f, MAX_RATE)))) : 1;
    }

    /// Where faces meet at a hard edge, the vertex moves as the corner of a mitre does: each face rises by the full
    /// amount, and they stay joined.
    Stack<Dir> getVertexDirections(const float time) const {
        constexpr float MAX_STRETCH = 2.f;

        Stack<Dir> directions(group.getPositions(0).size());
        Stack<float> angles(directions.size(), 0.f);
        for (const Patch& patch : patches) {
            const TriangleData& triangle = group.getTriangles()[patch.triangle];
            const Corners corners = group.getCorners(triangle, time);
            const std::array<Dir, 3> normals = group.getCornerNormals(triangle, time);
            for (int i = 0; i < 3; ++i) {
                const Dir next = corners[(i + 1) % 3] - corners[i];
                const Dir previous = corners[(i + 2) % 3] - corners[i];
                const float angle = std::atan2(length(cross(next, previous)), dot(next, previous));
                directions[triangle.vertices[i]] += normals[i] * angle;
                angles[triangle.vertices[i]] += angle;
            }
        }
        for (int i = 0; i < directions.size(); ++i) {
            const Dir mean = angles[i] > 0.f ? directions[i] / angles[i] : Dir::ZERO;
            directions[i] = mean / std::max(lengthSquared(mean), 1.f / sqr(MAX_STRETCH));
        }
        return directions;
    }

    void placeVertices(const Patch& patch, const int row, DisplacedMesh& mesh) {
        const TriangleData& triangle = group.getTriangles()[patch.triangle];
        const auto [a, b, c] = triangle.vertices;
        for (int column = 0; column <= patch.rate - row; ++column) {
            const int vertex = patch.getVertex(row, column);
            const Vector2 weights = patch.getWeights(row, column);
            const Offset offset = evalOffset(patch.triangle, weights);
            mesh.weights[vertex] = weights;
            underWater[vertex] = offset.underWater;
            for (int sample = 0; sample < motion.size(); ++sample) {
                const auto& [time, directions] = motion[sample];
                const Dir direction = interpolate(std::array{directions[a], directions[b], directions[c]}, weights);
                mesh.positions[sample][vertex] = interpolate(group.getCorners(triangle, time), weights) +
                                                 direction * offset.alongNormal + offset.vector;
            }
        }
    }

    Offset evalOffset(const int triangle, const Vector2 weights) const {
        const Corners corners = group.getCorners(group.getTriangles()[triangle], MID_SHUTTER);
        const float fromEye = distance(toWorld * interpolate(corners, weights), eye);
        const PathRay ray = {{eye, -toWorld.transformNormal(getAreaNormal(corners))}};
        PathSample sample = {stage, Sampler(0, 0)};
        SurfaceContext context(sample, ray, {&instance, triangle, nullptr, weights, fromEye, {}, {}});

        const DisplacementEntry& entry = *group.getDisplacement(triangle);
        float alpha = 1.f;
        if (entry.vectorMode == VectorDisplacement::NONE) {
            const float value = evalDisplacementValue(entry, context, context.getCache());
            return {.alongNormal = getDisplacementHeight(entry, value), .underWater = value < entry.waterLevel};
        }
        const Dir color(entry.map->evalColor(context, context.getCache(), alpha));
        Dir vector = (entry.vectorFlag ? color : color * 2.f - Dir(1.f)) * entry.maximum;
        if (entry.vectorMode == VectorDisplacement::TANGENT_SPACE) {
            const Matrix33 axes = toWorld.getLinear().inverse() * context.getUvwTangents(entry.uvwChannel);
            vector =
                Matrix33::fromColumns(normalize(axes.column(0)), normalize(axes.column(1)), normalize(axes.column(2))) *
                vector;
        }
        return {.vector = isFinite(vector) ? vector : Dir::ZERO};
    }

    void connectFacets(const Patch& patch, const int row, DisplacedMesh& mesh) {
        int facet = patch.getFirstFacet(row);
        const auto connect = [&](const int a, const int b, const int c) {
            if (!underWater[a] || !underWater[b] || !underWater[c]) {
                mesh.facets[facet] = {{a, b, c}, patch.triangle};
            }
            ++facet;
        };
        for (int column = 0; column < patch.rate - row; ++column) {
            const int near = patch.getVertex(row, column);
            const int far = patch.getVertex(row + 1, column);
            connect(near, far, near + 1);
            if (column + 1 < patch.rate - row) {
                connect(far, far + 1, near + 1);
            }
        }
    }

    const GeometryGroup& group;
    const Instance& instance;
    const Stage& stage;
    const AffineTm toWorld;
    const Pos eye;

    Stack<Patch> patches;
    int vertexCount = 0;
    int facetCount = 0;
    Stack<MotionSample> motion;
    Stack<bool> underWater;
};

} // namespace

Optional<DisplacedMesh> displace(const GeometryGroup& group, const Stage& stage, const Workers& workers) {
    DisplacedMesh mesh;
    if (group.getInstances().isEmpty()) {
        return mesh;
    }
    mesh.defaultSize = stage.settings.displacementSize;
    return Displacer(group, stage).run(workers, mesh) ? Optional<DisplacedMesh>(std::move(mesh)) : std::nullopt;
}

float evalDisplacementValue(const DisplacementEntry& entry, IShadeContext& context, MapEvalCache* const cache) {
    float alpha = 1.f;
    const float mapped = entry.map->evalMono(context, cache, alpha);
    return std::isfinite(mapped) ? mapped : 0.f;
}

} // namespace Tamrix::Engine
