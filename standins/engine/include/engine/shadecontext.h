#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/math/bbox.h"
#include "tamrixlib/math/pixel.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector2.h"
#include "tamrixlib/utility/flags.h"
#include "tamrixlib/utility/optional.h"

#include <engine/api.h>
#include <engine/ray.h>

#include <array>

class INode;

namespace Tamrix {

class IGeometryGroup;
struct CameraData;
struct SunParamsSharedWithSky;

namespace Abstract {
class InstanceData;
}

/// What a shade context stands for.
enum class ContextKind : std::uint8_t {
    /// A ray that met a surface.
    SURFACE = 38,
    /// A ray that left the scene.
    ENVIRONMENT = 93,
};

enum class NormalKind { BUMPED = 0, UNBUMPED = 1 };

/// What happens to a pixel between the render and the screen.
enum class PostStage { EXPOSURE = 0x001, LUT = 0x040, TONE_MAPPING = 0x2BE, DISPLAY_ENCODING = 0x100 };

/// Light, or a response to it, split by the layer of the material. In wide-gamut RGB.
struct BsdfComponents {
    Rgb diffuse;
    Rgb translucency;
    Rgb reflect;
    Rgb refract;

    constexpr Rgb total() const { return diffuse + translucency + reflect + refract; }

    constexpr BsdfComponents operator*(const Rgb& factor) const {
        return {diffuse * factor, translucency * factor, reflect * factor, refract * factor};
    }
};

struct BsdfResponse {
    /// The BSDF times the cosine: a white diffuse surface answers 1 / pi for light along its normal.
    BsdfComponents terms;

    /// The density with which the surface would itself choose the direction; 0 when it does not respond.
    float weight = 0.f;
};

/// The point that is being shaded, for the length of one call. Points and directions are in world space. A ray that
/// left the scene answers the questions about the surface with zeros, nulls and identities.
class TAMRIXCORE_API IShadeContext : public Polymorphic {
public:
    virtual ContextKind getContextKind() const = 0;

    // The ray

    /// Its direction has unit length.
    virtual Ray getRay() const = 0;
    Pos getRayOrigin() const { return getRay().origin; }
    virtual RayKind getRayKind() const = 0;
    /// How many times the path has bounced before this ray: 0 for a ray from the camera.
    virtual int getRayDepth() const = 0;
    bool isRayUnbounded() const { return getContextKind() == ContextKind::ENVIRONMENT; }

    /// From 0 when the shutter opens to 1 when it closes.
    virtual float getShutterTime() const = 0;

    /// How much of the light found here reaches the pixel.
    virtual Rgb getSampleWeight() const = 0;

    // The surface

    /// The origin of a ray that left the scene.
    virtual Pos getPosition() const = 0;

    /// Unit normals, on the side that the ray came from. While the bump map itself is evaluated there is no bump yet.
    virtual Dir getShadingNormal(NormalKind kind = NormalKind::BUMPED) const = 0;
    virtual Dir getGeometryNormal() const = 0;
    virtual bool isBacksideHit() const = 0;

    /// The columns are the tangent, the bitangent and the shading normal.
    virtual Matrix33 getTangentFrame() const = 0;

    /// The weights of the triangle's three corners.
    virtual Dir getBarycentricCoords() const = 0;

    /// The corners of the triangle, before displacement.
    virtual Optional<std::array<Pos, 3>> getReferencePositions() const = 0;

    /// The triangle's place in its group, and the `faceIndex` and `materialId` that it was given.
    virtual int getPrimitiveIndex() const = 0;
    virtual int getFaceIndex() const = 0;
    virtual int getMaterialIndex() const = 0;

    /// The `materialId` of the material, and whether that shows in masks.
    virtual int getMaterialGBufferId() const = 0;
    virtual bool isVisibleInMasks() const = 0;

    /// The constant index of refraction of the material.
    virtual float getIor() const = 0;

    // Mapping. A channel that the geometry lacks is all zeros; a sphere has longitude and latitude in every channel.

    virtual Pos getUvw(int channel) const = 0;

    /// How fast each coordinate changes per unit of length on the surface.
    virtual Dir getUvwFootprint(int channel) const = 0;

    /// The columns are the derivatives of the position by U and V, and the normal for W.
    virtual Matrix33 getUvwTangents(int channel) const = 0;

    /// The width that a pixel has here, times the factor. For a ray that left the scene it is an angle.
    virtual float getPixelWorldRatio(float factor) const = 0;

    // The instance

    virtual const Abstract::InstanceData* getInstanceData() const = 0;
    virtual const IGeometryGroup* getGeometryGroup() const = 0;
    virtual INode* getNode() const = 0;

    /// From object space to the world, and back.
    virtual AffineTm getObjectTransform() const = 0;
    virtual AffineTm getInverseObjectTransform() const = 0;

    /// In object space.
    virtual Bbox getObjectBox() const = 0;

    /// The position in the object's box, from -1 to 1 along each axis.
    virtual Dir getObjectGradient() const = 0;

    // The camera and the scene

    virtual const CameraData& getCamera() const = 0;
    virtual Pos getEyePosition() const = 0;
    virtual Pixel getImageSize() const = 0;

    /// In pixels from the bottom left corner. Not finite for a point that the camera cannot show, such as one behind
    /// it.
    virtual Vector2 projectToImage(const Pos& point) const = 0;

    /// Where the shaded point lies in the picture; the pixel being rendered when it cannot be projected.
    virtual Vector2 getImagePosition() const = 0;

    /// True for the rays of a parallel projection, which differ by their origins and not by their directions.
    virtual bool projectsRayOrigin() const = 0;

    /// A point at the origin for an empty scene.
    virtual Bbox getSceneBounds() const = 0;

    virtual const SunParamsSharedWithSky& getSunParams() const = 0;

    // Services

    /// Two numbers in [0, 1), new at each call.
    virtual Vector2 getRandomPair() = 0;

    /// The response to light from a unit direction. Only light shaders get one: maps run before there is a BSDF.
    virtual BsdfResponse evalBsdf(const Dir& toLight) const = 0;

    /// The share of the light from `target` that gets here. While a map runs for a shadow ray, everything does.
    virtual Rgb getShadowTransmission(const Pos& target) = 0;

    /// The colour that will look like `color` after post-processing, but for the stages that are kept.
    virtual Rgb removePostprocessing(const Rgb& color, Flags<PostStage> kept) const = 0;
};

/// A shade context with no surface, for those that describe a ray that left the scene or a point that stands alone:
/// it answers the questions about the surface, its mapping and its instance with zeros, nulls and identities, and has
/// no BSDF. Its subclasses answer the ray, the camera and the services, and whatever else they know.
class TAMRIXCORE_API NullShadeContext : public IShadeContext {
public:
    Pos getPosition() const override { return Pos::ZERO; }
    Dir getShadingNormal(NormalKind = NormalKind::BUMPED) const override { return Dir::ZERO; }
    Dir getGeometryNormal() const override { return Dir::ZERO; }
    bool isBacksideHit() const override { return false; }
    Matrix33 getTangentFrame() const override { return {}; }
    Dir getBarycentricCoords() const override { return Dir::ZERO; }
    Optional<std::array<Pos, 3>> getReferencePositions() const override { return {}; }
    int getPrimitiveIndex() const override { return 0; }
    int getFaceIndex() const override { return 0; }
    int getMaterialIndex() const override { return 0; }
    int getMaterialGBufferId() const override { return 0; }
    bool isVisibleInMasks() const override { return false; }
    float getIor() const override { return 1.f; }

    Pos getUvw(int) const override { return Pos::ZERO; }
    Dir getUvwFootprint(int) const override { return Dir::ZERO; }
    Matrix33 getUvwTangents(int) const override { return {}; }

    const Abstract::InstanceData* getInstanceData() const override { return nullptr; }
    const IGeometryGroup* getGeometryGroup() const override { return nullptr; }
    INode* getNode() const override { return nullptr; }
    AffineTm getObjectTransform() const override { return {}; }
    AffineTm getInverseObjectTransform() const override { return {}; }
    Bbox getObjectBox() const override { return {Pos::ZERO, Pos::ZERO}; }
    Dir getObjectGradient() const override { return Dir::ZERO; }

    BsdfResponse evalBsdf(const Dir&) const override { return {}; }
};

} // namespace Tamrix
