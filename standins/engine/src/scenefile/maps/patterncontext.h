#pragma once

// A point moved for the patterns within a bump, which the maps of patterns read back.

#include <engine/forwardingshadecontext.h>
#include <engine/uvmapper.h>

namespace Tamrix::SceneFile {

/// The point as it is, but with the patterns within moved by a step of their own, for the bump of the map around
/// them: those that fill space by `shift`, in their own sizes, and those on the unit square by `uvShift`, each averaged
/// over `uvWidth` as the host averages them over the footprint.
class ShiftedPatternContext final : public ForwardingShadeContext {
public:
    ShiftedPatternContext(IShadeContext& wrapped, const Dir& shift) : ForwardingShadeContext(wrapped), shift(shift) {}
    ShiftedPatternContext(IShadeContext& wrapped, const Vector2 uvShift, const Vector2 uvWidth)
        : ForwardingShadeContext(wrapped), uvShift(uvShift), uvWidth(uvWidth) {}

    const Dir shift = Dir::ZERO;
    const Vector2 uvShift = Vector2::ZERO;
    const Vector2 uvWidth = Vector2::ZERO;
};

/// The texture coordinates of a map on the unit square, moved as a bump of the map around it asks.
inline Pos placedUvw(const UvMapper::Config& mapping, IShadeContext& context) {
    Pos uvw = mapping.transform * UvMapper::locate(mapping, context).uvw;
    if (const auto* const shifted = dynamic_cast<const ShiftedPatternContext*>(&context)) {
        uvw.x += shifted->uvShift.x;
        uvw.y += shifted->uvShift.y;
    }
    return uvw;
}

} // namespace Tamrix::SceneFile
