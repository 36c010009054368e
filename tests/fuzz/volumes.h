#pragma once

// The readers of volume caches, grids and saved render states, for the fuzz program.

#include <filesystem>
#include <string>

namespace Tamrix::Fuzz {

/// Renders a small picture through a FumeFX node whose cache of frame 0 is the input.
void renderFumeFxCache(const std::string& bytes, const std::filesystem::path& seed);

/// Describes the grids of an OpenVDB file, loads them all and samples them.
void readVdb(const std::string& bytes, const std::filesystem::path& seed);

/// Resumes a frame buffer of the seeds' size from the input.
void readRenderState(const std::string& bytes, const std::filesystem::path& seed);

/// Writes a seed for each of the readers above into CORPUS/TARGET.
void writeVolumeSeeds(const std::filesystem::path& corpus);

} // namespace Tamrix::Fuzz
