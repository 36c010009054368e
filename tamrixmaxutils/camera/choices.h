#pragma once

// The values of the camera's combo boxes and radio buttons, as scenes store them.

namespace Tamrix {

enum class ConeDisplay { ALWAYS = 0, WHEN_SELECTED = 1, NEVER = 2 };
enum class FovSource { ANGLE = 0, FOCAL_LENGTH = 1 };
enum class ShutterParam { SPEED = 0, ANGLE = 1, DURATION = 2 };
enum class ExposureSource { GLOBAL = 0, SIMPLE = 1, PHOTOGRAPHIC = 2 };
enum class FocusSource { DISTANCE = 0, NODE = 1 };

} // namespace Tamrix
