#pragma once

// Small photometric files whose answers are known.

#include "tests/support/common/folders.h"

#include <fstream>
#include <vector>

namespace Testing {

/// The same all around its axis, with the candelas spread evenly from straight down to straight up.
inline std::string iesText(const std::vector<int>& candelas) {
    const std::size_t count = candelas.size();
    std::string text = "IESNA:LM-63-2002\nTILT=NONE\n1 -1 1 " + std::to_string(count) + " 1 1 2 0 0 0\n1 1 0\n";
    for (std::size_t i = 0; i < count; ++i) {
        text += std::to_string(180.0 * double(i) / double(count - 1)) + " ";
    }
    text += "\n0\n";
    for (const int value : candelas) {
        text += std::to_string(value) + " ";
    }
    return text + "\n";
}

/// Five times its mean straight down, fading to nothing 45 degrees from there.
inline const std::string SPOT_IES = iesText({100, 0, 0, 0, 0});

/// Answers the path.
inline std::string writeIesFile(const std::string& text, const std::string& path = newScratchFolder() + "/lamp.ies") {
    std::ofstream(path) << text;
    return path;
}

} // namespace Testing
