#pragma once

// The scratch file through which the host's Hair and Fur hands its hair to the bridge library. Little-endian:
//
//     "THFS"  uint32 version 1
//     uint32 strandCount, uint32 pointCount, int32 channelCount
//     per strand:  uint32 firstPoint, uint32 endPoint (one past the last)
//                  float rootColor[3], tipColor[3], opacity, glossiness, specular, rootWidth, tipWidth
//                  float mapping[channelCount][3]
//     per point:   float position[3], in world space

#include <cstdint>

namespace HairFurScratch {

inline constexpr char MAGIC[4] = {'T', 'H', 'F', 'S'};
inline constexpr std::uint32_t VERSION = 1;
/// Fixed part of a strand's entry, in floats after its two point numbers.
inline constexpr int STRAND_FLOATS = 11;

} // namespace HairFurScratch
