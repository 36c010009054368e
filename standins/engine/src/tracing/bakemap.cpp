#include "standins/engine/src/tracing/bakemap.h"

#include "standins/engine/src/scene/geometrygroup.h"
#include "tamrixlib/image/bucket.h"

namespace Tamrix::Engine {
namespace {

/// Keeps the points of the border clear of the triangle's very edge, where a ray could slip past it.
constexpr float MIN_WEIGHT = 1e-4f;

/// Of the three corners. One is negative for a point outside.
Dir getWeights(const std::array<Vector2, 3>& corners, const Vector2 point) {
    const auto getArea = [](const Vector2 a, const Vector2 b) { return a.x * b.y - a.y * b.x; };
    const Vector2 a = corners[0] - point;
    const Vector2 b = corners[1] - point;
    const Vector2 c = corners[2] - point;
    const Dir areas(getArea(b, c), getArea(c, a), getArea(a, b));
    return areas / sum(areas);
}

Pixel getNearestPixel(const Vector2 position, const Pixel size) {
    const auto toIndex = [](const float x, const int count) {
        return x > 0.f ? int(std::min(x, float(count - 1))) : 0;
    };
    return {toIndex(position.x, size.x), toIndex(position.y, size.y)};
}

} // namespace

BakeMap::BakeMap(const CameraData& camera, const Pixel size) : camera(camera), triangles(size) {
    triangles.fill(NO_TRIANGLE);
    for (int index = 0; index < camera.bakeTriangles.size(); ++index) {
        draw(index);
    }
    for (int step = 0; step < camera.bakeDilations; ++step) {
        dilate();
    }
}

Optional<Ray> BakeMap::findSurface(const Vector2 position) const {
    const int index = triangles[getNearestPixel(position, triangles.size())];
    if (index == NO_TRIANGLE) {
        return {};
    }
    const BakeTriangle& triangle = camera.bakeTriangles[index];
    const Dir inside = max(getWeights(getCornerPixels(triangle), position), Dir(MIN_WEIGHT));
    const Vector2 weights = Vector2(inside.y, inside.z) / sum(inside);
    return Ray{triangle.vertex + triangle.edges[0] * weights.x + triangle.edges[1] * weights.y,
               normalize(interpolate(triangle.normals, weights))};
}

std::array<Vector2, 3> BakeMap::getCornerPixels(const BakeTriangle& triangle) const {
    const Vector2 scale =
        Vector2(float(triangles.width()), float(triangles.height())) / (camera.cropMax - camera.cropMin);
    std::array<Vector2, 3> corners = triangle.uvs;
    for (Vector2& corner : corners) {
        corner = (corner - camera.cropMin) * scale;
    }
    return corners;
}

void BakeMap::draw(const int index) {
    const BakeTriangle& triangle = camera.bakeTriangles[index];
    for (const Dir& offset : {Dir::ZERO, triangle.edges[0], triangle.edges[1]}) {
        bounds.extend(triangle.vertex + offset);
    }

    const std::array<Vector2, 3> corners = getCornerPixels(triangle);
    Pixel first = triangles.size();
    Pixel last = Pixel::ZERO;
    for (const Vector2 corner : corners) {
        first = min(first, getNearestPixel(corner, triangles.size()));
        last = max(last, getNearestPixel(corner, triangles.size()));
    }
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            const Dir weights = getWeights(corners, Vector2(float(x) + 0.5f, float(y) + 0.5f));
            if (isFinite(weights) && minComponent(weights) >= 0.f) {
                triangles(x, y) = index;
            }
        }
    }
}

void BakeMap::dilate() {
    const BitmapImpl<int> before = triangles;
    const Bucket whole = {Pixel::ZERO, before.size()};
    for (Pixel pixel; pixel.y < before.height(); ++pixel.y) {
        for (pixel.x = 0; pixel.x < before.width(); ++pixel.x) {
            for (const Pixel step : {Pixel(1, 0), Pixel(-1, 0), Pixel(0, 1), Pixel(0, -1)}) {
                if (triangles[pixel] == NO_TRIANGLE && whole.contains(pixel + step)) {
                    triangles[pixel] = before[pixel + step];
                }
            }
        }
    }
}

} // namespace Tamrix::Engine
