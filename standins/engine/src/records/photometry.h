#pragma once

namespace Tamrix::Engine {

/// Radiance 1 is a luminance of this many cd/m².
inline constexpr float LUMENS_PER_WATT = 683.f;

} // namespace Tamrix::Engine
