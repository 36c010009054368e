#pragma once

#include "tamrixlib/math/matrix.h"
#include "tamrixlib/math/vector2.h"

#include <engine/api.h>
#include <engine/ray.h>

#include <array>

namespace Tamrix {

class IShadeContext;

/// Turns points and rays into texture coordinates. Z is up, V runs upwards, and directions have unit length.
class TAMRIXCORE_API UvMapper {
public:
    enum class WrapMode { NONE = 0, REPEAT = 1, MIRROR = 2 };
    enum class EnviroMode { SPHERICAL = 0, SCREEN = 1, DOME = 2, CROSS = 3, MIRROR_BALL = 4 };

    /// Half a sphere on a flat floor, onto which a panorama is thrown from where its camera stood.
    struct Dome {
        Pos origin;
        float radius = 200.f;
        float cameraHeight = 20.f;
    };

    /// Where a texture is looked up, and how far around that it is averaged.
    struct Lookup {
        Pos uvw;
        Dir footprint;
    };

    struct Config {
        WrapMode wrapU = WrapMode::REPEAT;
        WrapMode wrapV = WrapMode::REPEAT;
        EnviroMode enviroMode = EnviroMode::SPHERICAL;
        /// From mapping coordinates to those in which the image is the unit square.
        AffineTm transform;
        /// Where the middle of a panorama lies: the angle from the X axis, counter-clockwise from above.
        float enviroAngle = 0.f;
        /// Multiplies the footprint.
        float blur = 1.f;
        int mapChannel = 0;
        Dome dome;
    };

    /// The mapping coordinates of a surface, or for a ray that left the scene its projection. Not yet transformed.
    static Lookup locate(const Config& config, const IShadeContext& context);

    /// What the host's coordinates do. Tiling and rotation turn about the middle of the unit square, with real-world
    /// scale about its corner, and a mirrored tile holds the image beside its mirror image.
    static AffineTm compute3dsMaxTransform(const Dir& scale, const Dir& offset, float wAngle, WrapMode wrapU,
                                           WrapMode wrapV, bool realWorldScale);

    /// Longitude and latitude. `spread` is the angle of the ray's cone.
    static Lookup enviroSpherical(const Dir& direction, float spread, float enviroAngle);

    /// The direction in which the dome's camera saw the point that the ray meets; the ray's own when it misses.
    static Dir enviroDomeToSpherical(const Ray& ray, const Dome& dome);

    /// A cube seen from inside and unfolded to four faces by three: -X, +Y, +X, -Y, with +Z above and -Z below +Y.
    static Pos enviroCross(const Dir& direction);

    /// A mirror ball that fills the image, photographed from far along -Y.
    static Pos enviroMirrorBall(const Dir& direction);

    /// Where a ray that left the scene meets a backdrop that fills the picture, taken to be `distance` along the ray.
    /// The picture's corners map to `lower` and `upper`, and the result is kept within 0 to 1.
    static Vector2 computeScreenEnviroUv(const IShadeContext& context, float distance, Vector2 lower, Vector2 upper);

    /// The columns are how a triangle's position changes with U and with V, both made perpendicular to the normal and
    /// of unit length, and the normal. Seen from the back, V runs the other way. Coordinates that do not span the
    /// triangle give any basis around the normal.
    static Matrix33 bumpBase(const Dir& normal, const std::array<Pos, 3>& positions, const std::array<Pos, 3>& uvws,
                             bool flip);
};

} // namespace Tamrix
