#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/math/vector.h"
#include "tamrixlib/utility/optional.h"

#include <engine/api.h>

#include <array>

namespace Tamrix {

namespace Abstract {

class Map;

/// What every primitive of a geometry group has, whatever its shape.
struct PrimitiveData {
    int faceIndex = -1;

    /// What shade contexts report as the material index.
    int materialId = -1;

    /// Chooses the material set of an instance, modulo their number. A negative one chooses the first.
    int materialSlot = -1;
};

} // namespace Abstract

/// A unit vector in two floats.
struct TAMRIXCORE_API EncodedNormal {
    float a = 1.f;
    float b = 2.f;
    std::int32_t word = 0;

    /// A vector that has no direction becomes the X axis.
    static EncodedNormal encode(const Dir& normal);
    Dir decode() const;
};

/// A texture coordinate of a map channel.
struct MapCoord {
    float u = 0.f;
    float v = 0.f;
    float w = 0.f;
};

/// Its front is the side from which its corners run counter-clockwise.
struct TriangleData : Abstract::PrimitiveData {
    std::array<int, 3> vertices = {-1, -1, -1};

    /// Without valid ones the triangle is shaded flat.
    std::array<int, 3> normals = {-1, -1, -1};

    /// Per corner, where its entries begin in the group's map indices: one for each channel.
    std::array<int, 3> mapIndexBases = {-1, -1, -1};

    /// Of the edge opposite each corner.
    std::array<bool, 3> edgeVisible = {true, true, true};
};

enum class DisplacementSizeType { SCREEN = 0, WORLD = 1 };

/// The longest edge that a displaced surface may have: in pixels, or in units of the world.
struct DisplacementSize {
    DisplacementSizeType sizeType = DisplacementSizeType::SCREEN;
    float size = 0.f;

    bool operator==(const DisplacementSize&) const = default;
};

enum class VectorDisplacement : std::uint8_t { NONE = 0, TANGENT_SPACE = 1, OBJECT_SPACE = 2 };

/// How the faces of one material slot are displaced.
struct DisplacementEntry {
    /// Empty when they are not.
    SharedPtr<Abstract::Map> map;

    /// How far the map values 0 and 1 move the surface along its normal, in object space.
    float minimum = 0.f;
    float maximum = 0.f;

    /// The surface is cut away where the map lies below this value.
    float waterLevel = -INFINITE_FLOAT;

    bool flagA = false;
    bool flagB = true;

    /// The colours of a vector map are signed offsets, in units of `maximum`. When off, 0.5 is no offset.
    bool vectorFlag = true;
    VectorDisplacement vectorMode = VectorDisplacement::NONE;
    int uvwChannel = -1;

    /// In place of the size in the settings.
    Optional<DisplacementSize> sizeOverride;

    bool operator==(const DisplacementEntry&) const = default;
};

/// A triangle that is cut into facets and moved by its displacement maps before rendering.
struct DisplacedTriangleData : TriangleData {
    DisplacementEntry displacement;
    std::uint32_t smoothingGroups = 0;
};

/// The unit sphere around the origin of object space.
struct SphereData : Abstract::PrimitiveData {};

} // namespace Tamrix
