// The values of the settings that choose how light is computed.

#pragma once

namespace Tamrix {

/// Of Prop::RENDER_ENGINE.
enum class RenderEngine { SIMPLE_PT = 0, LIGHT_TRACER = 1, PROGRESSIVE = 2, VCM = 3, VPL = 4, PPM = 5 };

/// Of Prop::PRIMARY_SOLVER and Prop::SECONDARY_SOLVER.
enum class GiSolver { NONE = 0, PATH_TRACING = 1, PHOTON_MAP = 2, VPL = 3, GI_CACHE = 4 };

/// Of Prop::LIGHTS_SAMPLING_MODE.
enum class LightSampling { LIGHTS_ONLY = 0, BSDF_ONLY = 1, BOTH = 2 };

} // namespace Tamrix
