#pragma once

// How the values of a volume grid's channels become colours, for the renderer and for the viewport alike.

#include "tamrixmaxshared/contract/volumegrid.h"

namespace Tamrix {

/// The Stefan-Boltzmann constant over pi, times 1e-6: the radiance of a black body of temperature T is T^4 times this.
inline constexpr float RADIANCE_FACTOR = 1.8049356e-14f;

/// The colour of a channel's value (one float in all three lanes) by the group's mode, before its scale and tint. An
/// unknown mode is an internal error.
Rgb mapChannelValue(const Rgb& value, const VolumeGridDataAccessor::ChannelShading& group, float temperatureScale);

/// The colour of a point of the viewport's point cloud: the mapped value with the group's scale and tint, undivided by
/// the mapping scale, in display gamma and clamped to [0, 1].
Rgb previewChannelColor(const Rgb& value, const VolumeGridDataAccessor::ChannelShading& group, float temperatureScale);

/// The same saturation and value, the hue turned by 180 degrees: what absorption takes of a colour.
Rgb complementHue(const Rgb& color);

/// The black body whose radiance factor is a / b, times that factor up to 1; black below 798 K.
Rgb blackbodyPreviewColor(float a, float b);

} // namespace Tamrix
