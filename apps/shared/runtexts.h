#pragma once

// How the programs that render say what a render came to, in their lines and in the pictures' metadata.

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace TamrixPrograms {

/// "2.5 s".
std::string seconds(std::chrono::steady_clock::duration time);

/// "1 pass", "12 passes", or that the renderer did not say.
std::string passCount(std::optional<long long> passes);

/// A value that a picture file keeps beside its pixels, by the image library's name for it.
struct PictureNote {
    std::string name;
    std::variant<std::string, int, float> value;
};

/// What each picture keeps of how it came about, so that a farm can tell a stopped frame from a finished one by its
/// file alone: "Software", and "ImageDescription" with the passes and the time, which OpenEXR also keeps as numbers
/// ("tamrix:passes", "tamrix:seconds"), and the signal that stopped it ("tamrix:stopped").
std::vector<PictureNote> pictureNotes(const std::string& software, std::optional<long long> passes,
                                      std::chrono::steady_clock::duration time, int stoppedBy);

} // namespace TamrixPrograms
