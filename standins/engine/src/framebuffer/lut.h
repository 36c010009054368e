#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/expected.h"

namespace Tamrix::Engine {

/// A colour look-up table: a cube of colours, or one curve for each channel.
struct Lut {
    /// Reads a .cube or a .3dl file.
    static Expected<Lut> load(const Io::Path& file);

    /// Blends linearly between the entries. Colours outside the domain are cut to it.
    Rgb apply(const Rgb& color) const;

    /// The entries along one axis; at least 2.
    int size = 0;
    bool isCube = true;
    Rgb domainMin = Rgb::BLACK;
    Rgb domainMax = Rgb::WHITE;
    /// In a cube red changes fastest, and blue slowest.
    Stack<Rgb> entries;
};

} // namespace Tamrix::Engine
