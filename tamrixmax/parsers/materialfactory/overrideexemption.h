#pragma once

class Mtl;

namespace Tamrix {

struct RenderParams;

/// Whether a node keeps this material of its own although the render's material override applies to it. It may be null.
bool isOverrideExempt(::Mtl* material, const RenderParams& params);

} // namespace Tamrix
