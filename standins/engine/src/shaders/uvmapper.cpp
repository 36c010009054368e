#include "tamrixlib/common/check.h"

#include <engine/shadecontext.h>
#include <engine/uvmapper.h>

#include <cmath>

namespace Tamrix {

namespace {

UvMapper::Lookup locateOnScreen(const IShadeContext& context) {
    Bbox bounds = context.getSceneBounds();
    bounds.extend(context.getEyePosition());
    const Vector2 uv = UvMapper::computeScreenEnviroUv(context, length(bounds.size()), Vector2::ZERO, Vector2::ONE);
    const Pixel size = context.getImageSize();
    return {{uv.x, uv.y, 0.f}, {1.f / float(size.x), 1.f / float(size.y), 0.f}};
}

/// The point of a cross's face at which the two coordinates, from -1 to 1, are `across` and `up`.
Pos onCrossFace(const int column, const int row, const float across, const float up) {
    return {(float(column) + 0.5f + 0.5f * across) / 4.f, (float(row) + 0.5f + 0.5f * up) / 3.f, 0.f};
}

} // namespace

UvMapper::Lookup UvMapper::locate(const Config& config, const IShadeContext& context) {
    const float pixelWidth = context.getPixelWorldRatio(1.f);
    if (context.getContextKind() == ContextKind::SURFACE) {
        return {context.getUvw(config.mapChannel), context.getUvwFootprint(config.mapChannel) * pixelWidth};
    }
    const Ray ray = context.getRay();
    switch (config.enviroMode) {
    case EnviroMode::SPHERICAL:
        return enviroSpherical(ray.direction, pixelWidth, config.enviroAngle);
    case EnviroMode::SCREEN:
        return locateOnScreen(context);
    case EnviroMode::DOME:
        return enviroSpherical(enviroDomeToSpherical(ray, config.dome), pixelWidth, config.enviroAngle);
    case EnviroMode::CROSS:
        return {enviroCross(ray.direction), Dir(pixelWidth / (2.f * PI))};
    case EnviroMode::MIRROR_BALL:
        return {enviroMirrorBall(ray.direction), Dir(pixelWidth / (2.f * PI))};
    }
    TAMRIX_STOP();
}

AffineTm UvMapper::compute3dsMaxTransform(const Dir& scale, const Dir& offset, const float wAngle, const WrapMode wrapU,
                                          const WrapMode wrapV, const bool realWorldScale) {
    const Dir pivot = realWorldScale ? Dir::ZERO : Dir(0.5f, 0.5f, 0.f);
    const Dir imagesPerTile(wrapU == WrapMode::MIRROR ? 2.f : 1.f, wrapV == WrapMode::MIRROR ? 2.f : 1.f, 1.f);
    return AffineTm::scale(imagesPerTile) * AffineTm::translation(pivot) * AffineTm::scale(scale) *
           AffineTm::rotation(Dir::UNIT_Z, wAngle) * AffineTm::translation(-pivot - offset);
}

UvMapper::Lookup UvMapper::enviroSpherical(const Dir& direction, const float spread, const float enviroAngle) {
    const float turns = 0.5f + (std::atan2(direction.y, direction.x) - enviroAngle) / (2.f * PI);
    const float height = clamp(direction.z, -1.f, 1.f);
    // Towards the poles a cone covers ever more longitudes; the last term keeps that finite.
    const float footprint = spread / (PI * (1.f - sqr(height)) + PI / 10.f);
    return {{turns - std::floor(turns), 0.5f + std::asin(height) / PI, 0.f}, Dir(footprint)};
}

Dir UvMapper::enviroDomeToSpherical(const Ray& ray, const Dome& dome) {
    const Dir start = ray.origin - dome.origin;
    const float toClosest = -dot(start, ray.direction);
    const float halfChordSquared = sqr(dome.radius) - lengthSquared(start + ray.direction * toClosest);
    if (!(halfChordSquared >= 0.f)) {
        return ray.direction;
    }
    float reach = toClosest + std::sqrt(halfChordSquared);
    if (start.z >= 0.f && ray.direction.z < 0.f) {
        reach = std::min(reach, -start.z / ray.direction.z);
    }
    const Dir seen = start + ray.direction * reach - Dir(0.f, 0.f, dome.cameraHeight);
    return reach >= 0.f && lengthSquared(seen) > 0.f ? normalize(seen) : ray.direction;
}

Pos UvMapper::enviroCross(const Dir& direction) {
    const Dir size = absolute(direction);
    const Dir onCube = direction / maxComponent(size);
    if (size.z >= size.x && size.z >= size.y) {
        return onCube.z > 0.f ? onCrossFace(1, 2, onCube.x, -onCube.y) : onCrossFace(1, 0, onCube.x, onCube.y);
    }
    if (size.x >= size.y) {
        return onCube.x > 0.f ? onCrossFace(2, 1, -onCube.y, onCube.z) : onCrossFace(0, 1, onCube.y, onCube.z);
    }
    return onCube.y > 0.f ? onCrossFace(1, 1, onCube.x, onCube.z) : onCrossFace(3, 1, -onCube.x, onCube.z);
}

Pos UvMapper::enviroMirrorBall(const Dir& direction) {
    const Dir halfway = direction - Dir::UNIT_Y;
    // What lies straight behind the ball shows all around its rim.
    const Dir normal = lengthSquared(halfway) > 0.f ? normalize(halfway) : Dir::UNIT_X;
    return {0.5f + 0.5f * normal.x, 0.5f + 0.5f * normal.z, 0.f};
}

Vector2 UvMapper::computeScreenEnviroUv(const IShadeContext& context, const float distance, const Vector2 lower,
                                        const Vector2 upper) {
    // Far enough that rounding cannot lose the direction, however small the scene and however far out the camera.
    const Ray ray = context.getRay();
    const float reach = std::max({distance, maxComponent(absolute(ray.origin)), 1.f});

    Vector2 pixel = context.projectToImage(ray.at(reach));
    if (!std::isfinite(pixel.x + pixel.y)) {
        pixel = context.getImagePosition();
    }
    const Pixel size = context.getImageSize();
    const Vector2 uv = lower + (upper - lower) * pixel / Vector2(float(size.x), float(size.y));
    return {saturate(uv.x), saturate(uv.y)};
}

Matrix33 UvMapper::bumpBase(const Dir& normal, const std::array<Pos, 3>& positions, const std::array<Pos, 3>& uvws,
                            const bool flip) {
    const Dir edge1 = positions[1] - positions[0];
    const Dir edge2 = positions[2] - positions[0];
    const float du1 = uvws[1].x - uvws[0].x;
    const float dv1 = uvws[1].y - uvws[0].y;
    const float du2 = uvws[2].x - uvws[0].x;
    const float dv2 = uvws[2].y - uvws[0].y;
    const float determinant = du1 * dv2 - du2 * dv1;
    const auto alongSurface = [&](const Dir& vector) { return vector - normal * dot(vector, normal); };
    const Dir byU = alongSurface((edge1 * dv2 - edge2 * dv1) * (1.f / determinant));
    const Dir byV = alongSurface((edge2 * du1 - edge1 * du2) * (1.f / determinant));
    if (!std::isfinite(determinant) || determinant == 0.f || !(lengthSquared(byU) > 0.f) ||
        !(lengthSquared(byV) > 0.f) || !isFinite(byU) || !isFinite(byV)) {
        return Matrix33::basisAround(normal);
    }
    return Matrix33::fromColumns(normalize(byU), normalize(byV) * (flip ? -1.f : 1.f), normal);
}

} // namespace Tamrix
