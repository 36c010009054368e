#include <engine/wireshader.h>

#include <engine/geometry.h>
#include <engine/primitives.h>
#include <engine/shadecontext.h>

#include <algorithm>

namespace Tamrix {

namespace {

/// A weight that is whole up to the inner part of the half width and fades to nothing at its end.
struct Band {
    float halfWidth;
    float falloff;

    float weight(const float distance) const {
        const float fade = halfWidth * falloff;
        if (distance >= halfWidth) {
            return 0.f;
        }
        return fade > 0.f ? std::min(1.f, (halfWidth - distance) / fade) : 1.f;
    }

    /// By how much the weight changes with the distance.
    float slope(const float distance) const {
        const float fade = halfWidth * falloff;
        return fade > 0.f && distance < halfWidth && distance > halfWidth - fade ? -1.f / fade : 0.f;
    }
};

/// The nearest of the candidates, and the way away from it along the surface.
struct Nearest {
    float distance = INFINITE_FLOAT;
    Dir away;
};

Nearest nearestEdge(const std::array<Pos, 3>& corners, const Pos& point, const std::array<bool, 3>& visible) {
    const Dir normal = cross(corners[1] - corners[0], corners[2] - corners[0]);
    Nearest nearest;
    for (int opposite = 0; opposite < 3; ++opposite) {
        if (!visible[opposite]) {
            continue;
        }
        const Pos& from = corners[(opposite + 1) % 3];
        const Pos& to = corners[(opposite + 2) % 3];
        Dir inward = normalize(cross(normal, to - from));
        if (dot(inward, corners[opposite] - from) < 0.f) {
            inward = -inward;
        }
        const float distance = std::max(0.f, dot(point - from, inward));
        if (distance < nearest.distance) {
            nearest = {distance, inward};
        }
    }
    return nearest;
}

Nearest nearestCorner(const std::array<Pos, 3>& corners, const Pos& point) {
    Nearest nearest;
    for (const Pos& corner : corners) {
        const float distance = Tamrix::distance(point, corner);
        if (distance < nearest.distance) {
            nearest = {distance, distance > 0.f ? (point - corner) * (1.f / distance) : Dir::ZERO};
        }
    }
    return nearest;
}

/// Which edges the geometry shows, each numbered by the corner opposite it.
std::array<bool, 3> visibleEdges(const IShadeContext& context, const bool allEdges) {
    const IGeometryGroup* const group = context.getGeometryGroup();
    const int primitive = context.getPrimitiveIndex();
    if (allEdges || !group || primitive < 0) {
        return {true, true, true};
    }
    const ArrayView<const TriangleData> triangles = group->getTriangles();
    return primitive < std::int64_t(triangles.size()) ? triangles[std::size_t(primitive)].edgeVisible
                                                      : std::array<bool, 3>{true, true, true};
}

} // namespace

WireShader::Weights WireShader::evalWeights(const IShadeContext& context) const {
    const Optional<std::array<Pos, 3>> corners = context.getReferencePositions();
    if (context.getContextKind() != ContextKind::SURFACE || !corners || !(edges || vertices)) {
        return {};
    }
    const Dir bary = context.getBarycentricCoords();
    // On the flat triangle, where the edges are straight.
    const Pos point =
        (*corners)[0] + ((*corners)[1] - (*corners)[0]) * bary.y + ((*corners)[2] - (*corners)[0]) * bary.z;
    const auto toWorld = [&](const float width) { return worldUnits ? width : context.getPixelWorldRatio(width); };

    Weights weights;
    float edgeWeight = 0.f;
    Dir edgeGradient;
    if (edges) {
        const Band band{0.5f * toWorld(edgeWidth), falloff};
        const Nearest edge = nearestEdge(*corners, point, visibleEdges(context, allEdges));
        if (edge.distance < INFINITE_FLOAT) {
            edgeWeight = band.weight(edge.distance);
            edgeGradient = edge.away * band.slope(edge.distance);
        }
    }
    if (vertices) {
        const Band band{0.5f * toWorld(vertexWidth), falloff};
        const Nearest corner = nearestCorner(*corners, point);
        weights.result.vertexWeight = band.weight(corner.distance);
        weights.vertexGradient = corner.away * band.slope(corner.distance);
    }
    // A corner covers the edges that meet there.
    const float uncovered = 1.f - weights.result.vertexWeight;
    weights.result.edgeWeight = edgeWeight * uncovered;
    weights.edgeGradient = edgeGradient * uncovered - weights.vertexGradient * edgeWeight;
    return weights;
}

WireShader::Result WireShader::eval(const IShadeContext& context) const {
    return evalWeights(context).result;
}

Dir WireShader::evalPerturbation(const IShadeContext& context, const Dir& basePerturbation, const float vertexHeight,
                                 const float edgeHeight, const float baseHeight) const {
    const Weights weights = evalWeights(context);
    const float uncovered = 1.f - weights.result.edgeWeight - weights.result.vertexWeight;
    return basePerturbation * uncovered + weights.vertexGradient * (vertexHeight - baseHeight) +
           weights.edgeGradient * (edgeHeight - baseHeight);
}

} // namespace Tamrix
