#pragma once

// The readers of files that scenes name, for the fuzz program. Each takes the bytes of one input and the corpus file
// that it came from, whose extension says what kind of file the bytes stand for.

#include <filesystem>
#include <string>

namespace Tamrix::Fuzz {

/// A ".tgeo" or ".obj" file opened by a proxy object, and its meshes, boxes and point clouds in every preview.
void readProxy(const std::string& bytes, const std::filesystem::path& seed);

/// A ".cube" or ".3dl" table applied by a colour correction.
void readColorTable(const std::string& bytes, const std::filesystem::path& seed);

/// The material library's index (".xml") or its materials (".mat"), from where the library keeps them.
void readMaterialLibrary(const std::string& bytes, const std::filesystem::path& seed);

/// The scratch file in which the host's Hair and Fur hands its strands to the bridge library.
void readHairScratch(const std::string& bytes, const std::filesystem::path& seed);

} // namespace Tamrix::Fuzz
