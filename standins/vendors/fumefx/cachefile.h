#pragma once

// The cache files of the fake simulator: one frame each, little-endian.
//
//     "TFXC"  uint32 version 1
//     int32 nx, ny, nz            voxels along each axis, x fastest in the channels
//     float voxelSize, centreX, centreY, baseZ
//     uint32 channels             CacheChannel bits; each present one follows as nx * ny * nz floats, in the order
//                                 smoke, fuel, temperature

#include <cstdint>
#include <string>
#include <vector>

namespace Vendors::FumeFx {

struct CacheSettings {
    int resolution = 1;
    float voxelSize = 1.f;
    /// Of the ball of smoke.
    float radius = 0.f;
    /// At its core.
    float temperature = 0.f;
    /// How far the ball has risen by the frame.
    float rise = 0.f;
};

/// One frame's grid.
struct CacheGrid {
    int nx = 0;
    int ny = 0;
    int nz = 0;
    float voxelSize = 1.f;
    float centreX = 0.f;
    float centreY = 0.f;
    float baseZ = 0.f;
    std::uint32_t channels = 0;
    std::vector<float> smoke;
    std::vector<float> fuel;
    std::vector<float> temperature;
};

/// Through a temporary file that replaces the old one only when whole. False when it could not be written.
bool writeCacheFile(const std::u16string& nativePath, const CacheSettings& settings);

/// Reads the whole file and keeps the channels asked for that it has. False, with the grid untouched, for a file that
/// is missing, cut short or not of this format, or that holds a value or a box that is no finite number.
bool readCacheFile(const std::u16string& nativePath, std::uint32_t wanted, CacheGrid& grid);

} // namespace Vendors::FumeFx
