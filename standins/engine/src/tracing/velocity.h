#pragma once

#include <engine/renderelement.h>

namespace Tamrix::Engine {

class Bsdf;
class SurfaceContext;

/// How far the point that is seen moves while the shutter is open: in the world, or in pixels of the picture (right
/// and up). Only the motion of the instance's transform counts, not that of a deforming mesh.
Rgb getVelocity(const RenderElementData& element, SurfaceContext& context, const Bsdf&);

} // namespace Tamrix::Engine
