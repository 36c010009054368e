#include "standins/vendors/fumefx/cachefile.h"
#include "standins/vendors/src/bytereader.h"

#include <vendors/fumefx.h>

#include <host/lifecycle.h>
#include <host/wholefile.h>
#include <windows/paths.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>

namespace Vendors::FumeFx {

namespace {

constexpr char MAGIC[4] = {'T', 'F', 'X', 'C'};
constexpr std::uint32_t VERSION = 1;
constexpr std::uint32_t WRITTEN = CACHE_SMOKE | CACHE_FUEL | CACHE_TEMPERATURE;
/// Channels in the order of the file, with their members.
constexpr std::pair<std::uint32_t, std::vector<float> CacheGrid::*> CHANNELS[] = {
    {CACHE_SMOKE, &CacheGrid::smoke}, {CACHE_FUEL, &CacheGrid::fuel}, {CACHE_TEMPERATURE, &CacheGrid::temperature}};

/// A grid whose corners and voxels all have a finite place.
bool hasFiniteBox(const CacheGrid& grid) {
    const float corners[] = {grid.centreX - float(grid.nx) * grid.voxelSize / 2.f,
                             grid.centreX + float(grid.nx) * grid.voxelSize / 2.f,
                             grid.centreY - float(grid.ny) * grid.voxelSize / 2.f,
                             grid.centreY + float(grid.ny) * grid.voxelSize / 2.f,
                             grid.baseZ,
                             grid.baseZ + float(grid.nz) * grid.voxelSize};
    return grid.voxelSize > 0.f && std::ranges::all_of(corners, [](const float value) { return std::isfinite(value); });
}

} // namespace

std::u16string cacheFileName(const std::u16string& cachePath, const int frame) {
    const std::size_t slash = cachePath.find_last_of(u"\\/");
    const std::size_t dot = cachePath.rfind(u'.');
    const std::size_t split =
        dot == cachePath.npos || (slash != cachePath.npos && dot < slash) ? cachePath.size() : dot;
    std::string number = std::to_string(std::abs(frame));
    if (frame >= 0 && number.size() < 4) {
        number.insert(0, 4 - number.size(), '0');
    }
    if (frame < 0) {
        number.insert(0, 1, '-');
    }
    return cachePath.substr(0, split) + std::u16string(number.begin(), number.end()) + cachePath.substr(split);
}

bool writeCacheFile(const std::u16string& nativePath, const CacheSettings& settings) {
    const int n = settings.resolution;
    std::vector<BYTE> bytes(std::begin(MAGIC), std::end(MAGIC));
    putBytes(bytes, VERSION);
    for (int i = 0; i < 3; ++i) {
        putBytes(bytes, std::int32_t(n));
    }
    putBytes(bytes, settings.voxelSize);
    putBytes(bytes, 0.f);
    putBytes(bytes, 0.f);
    putBytes(bytes, 0.f);
    putBytes(bytes, WRITTEN);

    // A ball that touches the floor at frame 0 and rises from there; its core burns and holds the fuel.
    const float half = float(n) * settings.voxelSize / 2.f;
    const float radius = std::max(settings.radius, 1e-3f);
    const float centre[3] = {0.f, 0.f, radius + settings.rise};
    for (const auto& [bit, member] : CHANNELS) {
        for (int k = 0; k < n; ++k) {
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) {
                    const float position[3] = {(float(i) + 0.5f) * settings.voxelSize - half,
                                               (float(j) + 0.5f) * settings.voxelSize - half,
                                               (float(k) + 0.5f) * settings.voxelSize};
                    const float r =
                        std::hypot(position[0] - centre[0], position[1] - centre[1], position[2] - centre[2]) / radius;
                    float value = 0.f;
                    if (bit == CACHE_SMOKE) {
                        value = std::max(0.f, 1.f - r);
                    } else if (bit == CACHE_FUEL) {
                        value = std::max(0.f, 1.f - 3.f * r);
                    } else {
                        value = settings.temperature * std::max(0.f, 1.f - 2.f * r);
                    }
                    putBytes(bytes, value);
                }
            }
        }
    }

    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(WindowsStandin::realPath(nativePath)).parent_path(),
                                        ignored);
    try {
        HostStandin::replaceWholeFile(MSTR(nativePath), bytes);
    } catch (const HostStandin::HostError&) {
        return false;
    }
    return true;
}

bool readCacheFile(const std::u16string& nativePath, const std::uint32_t wanted, CacheGrid& grid) {
    std::vector<BYTE> bytes;
    try {
        bytes = HostStandin::readWholeFile(MSTR(nativePath));
    } catch (const HostStandin::HostError&) {
        return false;
    }
    ByteReader reader(bytes);
    CacheGrid read;
    std::uint32_t version = 0;
    if (!reader.skipMagic(MAGIC) || !reader.get(version) || version != VERSION || !reader.get(read.nx) ||
        !reader.get(read.ny) || !reader.get(read.nz) || !reader.get(read.voxelSize) || !reader.get(read.centreX) ||
        !reader.get(read.centreY) || !reader.get(read.baseZ) || !reader.get(read.channels)) {
        return false;
    }
    constexpr std::int64_t MOST_VOXELS = std::int64_t(1) << 28;
    // Counts of up to 2^31 each: the first product cannot overflow, and one above the limit stops the second.
    if (read.nx < 1 || read.ny < 1 || read.nz < 1 || std::int64_t(read.nx) * read.ny > MOST_VOXELS ||
        std::int64_t(read.nx) * read.ny * read.nz > MOST_VOXELS || !hasFiniteBox(read)) {
        return false;
    }
    const std::size_t count = std::size_t(read.nx) * std::size_t(read.ny) * std::size_t(read.nz);
    for (const auto& [bit, member] : CHANNELS) {
        if (read.channels & bit) {
            std::vector<float> values;
            // A value that is not a number would turn into a colour index or a position that lies nowhere.
            if (!reader.getFloats(values, count) ||
                !std::ranges::all_of(values, [](const float value) { return std::isfinite(value); })) {
                return false;
            }
            if (wanted & bit) {
                read.*member = std::move(values);
            }
        }
    }
    if (!reader.atEnd()) {
        return false;
    }
    read.channels &= wanted;
    grid = std::move(read);
    return true;
}

} // namespace Vendors::FumeFx
