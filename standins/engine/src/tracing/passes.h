#pragma once

#include <engine/renderelement.h>
#include <engine/shadecontext.h>

namespace Tamrix::Engine {

class Bsdf;
class RayContext;
class SurfaceContext;

/// The light that a path has brought to the camera, sorted by what happened at its first surface. Wide-gamut RGB.
struct PathLight {
    BsdfComponents direct;
    BsdfComponents indirect;
    Rgb emission;
    Rgb volumetrics;

    /// Not part of the total.
    Rgb shadowed;
    BsdfComponents firstAlbedos;
    float alpha = 1.f;

    Rgb getTotal() const { return direct.total() + indirect.total() + emission + volumetrics; }
};

/// A pixel's layers hold the beauty with its alpha, and then each element in turn.
inline constexpr int BEAUTY_LAYER = 0;

constexpr int getElementLayer(const int element) {
    return BEAUTY_LAYER + 1 + element;
}

/// How an element is computed, in linear sRGB: from the first thing that the camera sees, or from the finished path.
/// Where there is no function, it is black.
struct Pass {
    RenderPass code;

    /// Light is exposed and tone mapped; data is not.
    bool holdsLight = false;
    /// The path adds the light of the pass's own emitters to it as it goes, in wide-gamut RGB.
    bool gathersLight = false;

    Rgb (*fromPath)(const RenderElementData&, const PathLight&) = nullptr;
    Rgb (*fromSurface)(const RenderElementData&, SurfaceContext&, const Bsdf&) = nullptr;
    Rgb (*fromBackground)(const RenderElementData&, RayContext&) = nullptr;
};

/// Null for an element that is not computed.
const Pass* findPass(const RenderElementData& element);

} // namespace Tamrix::Engine
