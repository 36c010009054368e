#pragma once

#include "tamrixlib/image/bitmap.h"
#include "tamrixlib/math/matrix.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector2.h"
#include "tamrixlib/utility/optional.h"

#include <engine/animated.h>
#include <engine/api.h>

#include <array>

namespace Tamrix {

/// How the camera takes directions to the picture.
enum class ProjectionType {
    ORTHOGRAPHIC = 0,
    PERSPECTIVE = 1,
    /// Longitude and latitude, with the view direction in the middle.
    SPHERICAL = 2,
    CYLINDRICAL = 3,
    /// Six faces from left to right: right, left, up, down, front, back.
    CUBEMAP = 4,
    /// Each pixel shows the bake triangle that has its texture coordinates.
    TEXTURE_BAKE = 5,
};

enum class BokehShape { CIRCULAR = 0, BLADED = 1, IMAGE = 2 };
enum class DistortionKind { NONE = 0, AMOUNT = 1, IMAGE = 2 };

/// In world space.
struct BakeTriangle {
    Pos vertex;
    /// From `vertex` to the second and to the third corner.
    std::array<Dir, 2> edges;
    std::array<Vector2, 3> uvs;
    std::array<Dir, 3> normals;
};

/// A camera looks down its negative Z axis, with Y up. Lengths are in scene units and angles in radians.
struct TAMRIXCORE_API CameraData {
    String name;

    /// From the world to the camera.
    AnimatedType<AffineTm> transform;

    AnimatedType<float> focusDistance = 100.f;

    /// Horizontal.
    AnimatedType<float> fieldOfView = PI / 4.f;

    /// The aperture is this over the f-number. When absent it follows from the field of view and the film width.
    Optional<AnimatedType<float>> focalLength;
    float filmWidth = 36.f;
    float fNumber = 16.f;
    bool dofEnabled = false;

    BokehShape bokehShape = BokehShape::CIRCULAR;
    int bladeCount = 6;
    BitmapImpl<Rgb, 0> bokehImage;
    bool bokehImageAffectsExposure = false;
    float bladeRotation = 0.f;
    float centerBias = 0.f;
    float vignetting = 0.f;
    float anisotropy = 0.f;

    DistortionKind distortionKind = DistortionKind::NONE;
    float distortionStrength = 0.f;
    BitmapImpl<Rgb, 0> distortionImage;

    /// The width of an orthographic view.
    AnimatedType<float> orthoSize = 100.f;

    /// An orthographic view that also shows what lies behind the camera, as a viewport does.
    bool parallelView = false;

    /// The height that a cylindrical view takes in at distance 1.
    float cylinderHeight = 2.f;

    bool vrEnabled = false;
    float eyeSeparation = 6.3f;
    float frontOffset = 0.f;
    float convergenceDistance = INFINITE_FLOAT;

    /// The part of the whole view, from (0, 0) at its bottom left to (1, 1), that fills the frame buffer.
    Vector2 cropMin = Vector2::ZERO;
    Vector2 cropMax = Vector2::ONE;

    /// The width of the whole view over its height.
    float imageAspect = 1.f;

    ProjectionType projectionType = ProjectionType::PERSPECTIVE;

    /// Planes across the view direction; spheres in the panoramic projections.
    float clipNear = 0.f;
    float clipFar = INFINITE_FLOAT;

    Stack<BakeTriangle> bakeTriangles;

    /// By how many pixels baked triangles are grown.
    int bakeDilations = 0;

    /// These set the projection with its two tracks and leave the rest as it is.
    void createPerspective(AnimatedType<AffineTm> worldToCamera, AnimatedType<float> horizontalFov);
    void createOrtho(AnimatedType<AffineTm> worldToCamera, AnimatedType<float> width);

    /// In the world, at a shutter time. The target is the point in focus.
    Pos getPosition(float time) const;
    Pos getTarget(float time) const;
    Dir getUp(float time) const;
};

} // namespace Tamrix
