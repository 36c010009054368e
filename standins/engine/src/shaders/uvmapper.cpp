#include <engine/shadecontext.h>
#include <engine/uvmapper.h>

namespace Tamrix {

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

} // namespace Tamrix
