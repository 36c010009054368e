#pragma once

#include "tamrixlib/math/bbox.h"

#include <engine/camera.h>
#include <engine/ray.h>

namespace Tamrix::Engine {

/// Which bake triangle each pixel shows.
class BakeMap {
public:
    BakeMap(const CameraData& camera, Pixel size);

    /// The point on the surface and its normal, for a position in pixels. Empty between the triangles.
    Optional<Ray> findSurface(Vector2 position) const;

    /// Around the triangles, in the world.
    const Bbox& getBounds() const { return bounds; }

private:
    static constexpr int NO_TRIANGLE = -1;

    std::array<Vector2, 3> getCornerPixels(const BakeTriangle& triangle) const;
    void draw(int index);
    void dilate();

    const CameraData& camera;
    BitmapImpl<int> triangles;
    Bbox bounds;
};

} // namespace Tamrix::Engine
