#include "standins/engine/src/tracing/surfacecontext.h"

#include "standins/engine/src/render/displacement.h"
#include "standins/engine/src/render/rendersettings.h"
#include "standins/engine/src/scene/material.h"
#include "standins/engine/src/tracing/bsdf.h"
#include "standins/engine/src/tracing/camera.h"

namespace Tamrix::Engine {
namespace {

/// Some sixteen roundings of a float.
constexpr float RELATIVE_OFFSET = 2e-6f;

/// The least cosine between a shading normal and the viewer.
constexpr float MIN_VIEW_COSINE = 0.01f;

/// Below this, two unit vectors count as parallel.
constexpr float MIN_SINE = 1e-4f;

float getMagnitude(const Pos& point) {
    return maxComponent(absolute(point));
}

/// The unit vector across the normal that is nearest to the given one.
Dir getTangentNear(const Dir& wanted, const Dir& normal) {
    const Dir across = cross(normal, normalize(wanted));
    return lengthSquared(across) > sqr(MIN_SINE) ? normalize(cross(across, normal))
                                                 : Matrix33::basisAround(normal).column(0);
}

} // namespace

SurfaceContext::SurfaceContext(PathSample& sample, const PathRay& ray, const Hit& hit)
    : RayContext(sample, ray),
      hit(hit),
      group(hit.instance->getGeometry()),
      toWorld(hit.instance->getTransform().at(sample.time)),
      triangle(group.isSphere(hit.primitive) || group.isStrand(hit.primitive) || group.isFractal(hit.primitive)
                   ? nullptr
                   : &group.getTriangles()[hit.primitive]),
      weights(hit.weights) {
    if (group.isStrand(hit.primitive)) {
        locateOnStrand();
    } else if (group.isFractal(hit.primitive)) {
        locateOnFractal();
    } else if (!triangle) {
        locateOnSphere();
    } else if (hit.facet) {
        locateOnFacet();
    } else {
        locateOnTriangle();
    }
    magnitude = std::max(magnitude, getMagnitude(toWorld.getTranslation()));

    backside = dot(geometryNormal, ray.direction) > 0.f;
    geometryNormal = backside ? -geometryNormal : geometryNormal;
    const float agreement = dot(smoothNormal, geometryNormal);
    if (!(std::fabs(agreement) > 0.f)) {
        smoothNormal = geometryNormal;
    }
    bumpedNormal = smoothNormal = bendTowardsViewer(limitDifference(agreement < 0.f ? -smoothNormal : smoothNormal));
}

void SurfaceContext::locateOnTriangle() {
    corners = toWorldSpace(group.getCorners(*triangle, sample.time));
    position = interpolate(corners, weights);
    geometryNormal = getFrontNormal(corners);
    smoothNormal = toWorldNormal(interpolate(group.getCornerNormals(*triangle, sample.time), weights));
    magnitude = std::max({getMagnitude(corners[0]), getMagnitude(corners[1]), getMagnitude(corners[2])});
}

void SurfaceContext::locateOnFacet() {
    const DisplacedMesh& mesh = group.getDisplacedMesh();
    const auto [a, b, c] = hit.facet->vertices;
    weights = interpolate(std::array{mesh.weights[a], mesh.weights[b], mesh.weights[c]}, hit.weights);
    locateOnTriangle();

    // The facet's tilt against its triangle is added to the smooth normal, so that a smooth surface stays smooth.
    const Corners facet = toWorldSpace(mesh.getCorners(*hit.facet, sample.time));
    const Dir facetNormal = getFrontNormal(facet);
    undisplacedNormal = smoothNormal;
    smoothNormal = normalize(smoothNormal + facetNormal - geometryNormal);
    geometryNormal = facetNormal;
    position = interpolate(facet, hit.weights);
    magnitude = std::max(magnitude, getMagnitude(position));
}

void SurfaceContext::locateOnSphere() {
    // Embree finds a sphere less exactly than a triangle.
    constexpr float SPHERE_UNCERTAINTY = 8.f;

    onSphere = normalize(Dir(toWorld.inverse() * ray.at(hit.distance)));
    position = toWorld * Pos(onSphere);
    geometryNormal = smoothNormal = toWorldNormal(onSphere);
    const float radius = std::max({length(toWorld.column(0)), length(toWorld.column(1)), length(toWorld.column(2))});
    magnitude = getMagnitude(position) + SPHERE_UNCERTAINTY * radius;
}

void SurfaceContext::locateOnFractal() {
    const VolumeFractalData& fractal = group.getFractals()[hit.primitive - group.getFirstFractal()];
    position = ray.at(hit.distance);
    geometryNormal = smoothNormal = toWorldNormal(hit.fractalNormal);
    // The march stops as close to the surface as its epsilon over its steps, in units of the cube's size: rays that
    // leave start twice as far out, so that they do not meet the surface that they leave.
    const float surfaceWidth =
        2.f * std::max(fractal.cdgEpsilon, 1e-6f) * 2.f / float(std::max(fractal.raymarchingSteps, 1));
    const float size = std::max({length(toWorld.column(0)), length(toWorld.column(1)), length(toWorld.column(2))});
    magnitude = getMagnitude(position) + surfaceWidth * size / RELATIVE_OFFSET;
}

void SurfaceContext::locateOnStrand() {
    const StrandPoint point = group.getStrandPoint(hit.strandSegment, hit.weights.x, sample.time);
    onStrand = true;
    position = ray.at(hit.distance);
    strandCentre = toWorld * point.centre;
    strandDerivative = toWorld * point.derivative;
    strandRadius = point.radius * std::cbrt(std::fabs(toWorld.determinant()));
    strandAxis = normalize(strandDerivative);
    if (!isFinite(strandAxis) || strandAxis == Dir::ZERO) {
        strandAxis = getTangentNear(Dir::UNIT_Z, ray.direction);
    }
    // Across the strand, tilted from the side that faces the viewer as far as the hit lies off the centre line, so
    // that a flat strip is shaded as a round fibre would be.
    const Dir facing = getTangentNear(-ray.direction, strandAxis);
    const Dir across = normalize(cross(strandAxis, facing));
    const float offset =
        strandRadius > 0.f ? clamp(dot(position - strandCentre, across) / strandRadius, -1.f, 1.f) : 0.f;
    geometryNormal = smoothNormal = normalize(facing * std::sqrt(1.f - sqr(offset)) + across * offset);
    magnitude = getMagnitude(position) + getMagnitude(strandCentre) + strandRadius;
}

Corners SurfaceContext::toWorldSpace(const Corners& local) const {
    return {toWorld * local[0], toWorld * local[1], toWorld * local[2]};
}

Dir SurfaceContext::toWorldNormal(const Dir& local) const {
    // The cofactors are the inverse transpose but for the determinant, of which only the sign matters.
    const Dir x = toWorld.column(0);
    const Dir y = toWorld.column(1);
    const Dir z = toWorld.column(2);
    const Dir normal = normalize(cross(y, z) * local.x + cross(z, x) * local.y + cross(x, y) * local.z);
    return dot(cross(x, y), z) < 0.f ? -normal : normal;
}

Dir SurfaceContext::getFrontNormal(const Corners& world) const {
    const Dir normal = normalize(getAreaNormal(world));
    if (normal == Dir::ZERO) {
        return -ray.direction;
    }
    return toWorld.determinant() < 0.f ? -normal : normal;
}

Dir SurfaceContext::bendTowardsViewer(const Dir& normal) const {
    const float shortfall = MIN_VIEW_COSINE + dot(normal, ray.direction);
    return shortfall > 0.f ? normalize(normal - ray.direction * shortfall) : normal;
}

Dir SurfaceContext::limitDifference(const Dir& normal) const {
    const float minCosine = 1.f - sample.stage.settings.maxNormalDifference;
    const float cosine = dot(normal, geometryNormal);
    if (cosine >= minCosine) {
        return normal;
    }
    // Turned towards the true normal in the plane of the two, until their cosine is the least allowed.
    const Dir across = getTangentNear(normal - geometryNormal * cosine, geometryNormal);
    return normalize(geometryNormal * minCosine + across * std::sqrt(std::max(1.f - sqr(minCosine), 0.f)));
}

Pos SurfaceContext::getShadowOrigin() const {
    const float shift = sample.stage.settings.shadowShift;
    if (!triangle || hit.facet || shift >= 1.f) {
        return position;
    }
    // Hanika's shadow terminator fix: the point is lifted onto the curved surface that the corner normals describe,
    // as the mean of its projections onto the planes of the three corners, where it lies below them.
    const std::array<Dir, 3> normals = group.getCornerNormals(*triangle, sample.time);
    const Dir weightsOf(1.f - weights.x - weights.y, weights.x, weights.y);
    Pos lifted = position;
    for (int i = 0; i < 3; ++i) {
        Dir normal = toWorldNormal(normals[i]);
        normal = dot(normal, geometryNormal) < 0.f ? -normal : normal;
        lifted = lifted - normal * (weightsOf[i] * std::min(dot(position - corners[i], normal), 0.f));
    }
    return lerp(lifted, position, shift);
}

SurfaceContext::MappedEdges SurfaceContext::getMappedEdges(const int channel) const {
    if (onStrand) {
        const Dir along = Dir(group.getStrandUvw(hit.strandSegment, 1.f, channel) -
                              group.getStrandUvw(hit.strandSegment, 0.f, channel));
        return {{cross(strandAxis, geometryNormal) * (2.f * strandRadius), strandDerivative}, {Dir::ZERO, along}};
    }
    if (!triangle) {
        const Dir east = getTangentNear(cross(Dir::UNIT_Z, onSphere), onSphere);
        const float ringRadius = std::max(std::hypot(onSphere.x, onSphere.y), MIN_SINE);
        return {{toWorld * east * (2.f * PI * ringRadius), toWorld * cross(onSphere, east) * PI},
                {Dir::UNIT_X, Dir::UNIT_Y}};
    }
    const Corners uvws = group.getCornerUvws(*triangle, channel);
    return {{corners[1] - corners[0], corners[2] - corners[0]}, {uvws[1] - uvws[0], uvws[2] - uvws[0]}};
}

Matrix33 SurfaceContext::getTangentFrame() const {
    const bool followsMapping = layer && layer->anisotropyOrientation == AnisotropyOrientation::UVW;
    const Dir wanted =
        followsMapping ? getUvwTangents(layer->anisotropyUvwChannel).column(0) : cross(toWorld.column(2), bumpedNormal);
    const Dir tangent = getTangentNear(wanted, bumpedNormal);
    return Matrix33::fromColumns(tangent, cross(bumpedNormal, tangent), bumpedNormal);
}

Dir SurfaceContext::getBarycentricCoords() const {
    if (onStrand) {
        return {1.f - weights.x, weights.x, 0.f};
    }
    return triangle ? Dir(1.f - weights.x - weights.y, weights.x, weights.y) : Dir::UNIT_X;
}

Optional<std::array<Pos, 3>> SurfaceContext::getReferencePositions() const {
    return triangle ? Optional<Corners>(corners) : std::nullopt;
}

Pos SurfaceContext::getUvw(const int channel) const {
    if (onStrand) {
        return group.getStrandUvw(hit.strandSegment, weights.x, channel);
    }
    if (!triangle) {
        return {std::atan2(onSphere.y, onSphere.x) / (2.f * PI) + 0.5f,
                std::asin(clamp(onSphere.z, -1.f, 1.f)) / PI + 0.5f, 0.f};
    }
    return interpolate(group.getCornerUvws(*triangle, channel), weights);
}

Dir SurfaceContext::getUvwFootprint(const int channel) const {
    const auto [world, uvw] = getMappedEdges(channel);
    const float area = length(cross(world[0], world[1]));
    Dir rates;
    for (int axis = 0; axis < 3 && area > 0.f; ++axis) {
        rates[axis] = length(world[1] * uvw[0][axis] - world[0] * uvw[1][axis]) / area;
    }
    return rates;
}

Matrix33 SurfaceContext::getUvwTangents(const int channel) const {
    const auto [world, uvw] = getMappedEdges(channel);
    const float area = uvw[0].x * uvw[1].y - uvw[0].y * uvw[1].x;
    const Dir alongU = (world[0] * uvw[1].y - world[1] * uvw[0].y) / area;
    const Dir alongV = (world[1] * uvw[0].x - world[0] * uvw[1].x) / area;
    if (!isFinite(alongU) || !isFinite(alongV)) {
        return Matrix33::basisAround(smoothNormal);
    }
    return Matrix33::fromColumns(alongU, alongV, smoothNormal);
}

float SurfaceContext::getPixelWorldRatio(const float factor) const {
    return sample.stage.camera.getPixelWidth(ray.travelled + hit.distance) * factor;
}

Dir SurfaceContext::getObjectGradient() const {
    const Bbox box = getObjectBox();
    const Dir offset = toWorld.inverse() * position - box.center();
    return mapLanes(offset, box.size(),
                    [](const float x, const float size) { return size > 0.f ? 2.f * x / size : 0.f; });
}

Vector2 SurfaceContext::getImagePosition() const {
    const Vector2 projected = projectToImage(position);
    return std::isfinite(projected.x + projected.y) ? projected : sample.position;
}

BsdfResponse SurfaceContext::evalBsdf(const Dir& toLight) const {
    if (!bsdf) {
        return {};
    }
    const BsdfValue value = bsdf->eval(toLight);
    return {value.terms, value.diffusePdf + value.translucencyPdf + value.reflectPdf};
}

Pos SurfaceContext::getPositionTowards(const Dir& direction) const {
    if (onStrand) {
        // On the side of the fibre that the direction leaves from, so that the ray cannot meet the fibre again.
        const Dir side = getTangentNear(direction, strandAxis);
        return strandCentre + side * (strandRadius * (1.f + RELATIVE_OFFSET) + magnitude * RELATIVE_OFFSET);
    }
    return position + geometryNormal * std::copysign(magnitude * RELATIVE_OFFSET, dot(direction, geometryNormal));
}

PathRay SurfaceContext::spawnRay(const Dir& direction) {
    PathRay spawned = RayContext::spawnRay(direction);
    spawned.origin = getPositionTowards(direction);
    spawned.travelled += hit.distance;
    if (layer && dot(direction, geometryNormal) < 0.f) {
        spawned.media.cross(layer->medium.get(), *this, &cache);
    }
    return spawned;
}

PathRay SurfaceContext::spawnShadowRay(const Dir& direction) {
    PathRay spawned = spawnRay(direction);
    // Towards the light as the smooth normal sees it, the ray starts on the viewer's side, shifted as far as asked.
    if (!onStrand && (dot(direction, geometryNormal) > 0.f || dot(direction, bumpedNormal) > 0.f)) {
        spawned.origin = getShadowOrigin() + geometryNormal * (magnitude * RELATIVE_OFFSET);
    }
    return spawned;
}

const NativeMtlData& SurfaceContext::pickLayer(const Material& material) {
    layer = &material.pickLayer(*this, &cache);
    picked = &material;
    return *layer;
}

float SurfaceContext::evalHeight(const DisplacementEntry& entry, const Vector2 at) {
    weights = at;
    position = interpolate(corners, at);
    cache.count = 0;
    return getDisplacementHeight(entry, evalDisplacementValue(entry, *this, &cache));
}

void SurfaceContext::applyAutoBump() {
    // A step of a thousandth of the triangle, much finer than its facets.
    constexpr float STEP = 1e-3f;

    const DisplacementEntry* entry = group.getDisplacement(hit.primitive);
    if (!hit.facet || !sample.stage.settings.autoBump || !entry || !entry->map ||
        entry->vectorMode != VectorDisplacement::NONE) {
        return;
    }
    // The normal of the height field itself: the triangle's, tilted by the slope of the heights along the surface.
    const Vector2 at = weights;
    const Pos onFacet = position;
    const float scale = std::cbrt(std::fabs(toWorld.determinant()));
    const float height = evalHeight(*entry, at);
    const std::array<float, 2> rises = {(evalHeight(*entry, at + Vector2(STEP, 0.f)) - height) * scale,
                                        (evalHeight(*entry, at + Vector2(0.f, STEP)) - height) * scale};
    weights = at;
    position = onFacet;
    cache.count = 0;

    // The slope g lies across the normal n, with g . e = rise along each edge step e.
    const Dir n = undisplacedNormal;
    std::array<Dir, 2> steps = {(corners[1] - corners[0]) * STEP, (corners[2] - corners[0]) * STEP};
    for (Dir& step : steps) {
        step = step - n * dot(step, n);
    }
    const float a = dot(steps[0], steps[0]);
    const float b = dot(steps[0], steps[1]);
    const float c = dot(steps[1], steps[1]);
    const float determinant = a * c - b * b;
    if (!(std::fabs(determinant) > 0.f)) {
        return;
    }
    const float along0 = (c * rises[0] - b * rises[1]) / determinant;
    const float along1 = (a * rises[1] - b * rises[0]) / determinant;
    const Dir slope = steps[0] * along0 + steps[1] * along1;
    // Seen from the back, the surface faces the other way.
    const float side = dot(n, smoothNormal) < 0.f ? -1.f : 1.f;
    const Dir bumped = normalize((n - slope) * side);
    if (isFinite(bumped) && dot(bumped, geometryNormal) > 0.f) {
        smoothNormal = bumpedNormal = bendTowardsViewer(limitDifference(bumped));
    }
}

void SurfaceContext::applyBump() {
    applyAutoBump();
    if (!layer->bump) {
        return;
    }
    const Dir bumped = normalize(smoothNormal + layer->bump->evalBump(*this, &cache));
    if (dot(bumped, geometryNormal) > 0.f) {
        bumpedNormal = bendTowardsViewer(limitDifference(bumped));
    }
    // What maps have kept may depend on the normal.
    cache.count = 0;
}

} // namespace Tamrix::Engine
