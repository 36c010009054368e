#pragma once

// Photoshop's curve files: the points of the master, red, green and blue curves in steps of 1/255, without their
// interpolation.

#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/curves.h"
#include "tamrixlib/utility/expected.h"
#include "tamrixlibwx/api.h"

namespace Tamrix::Wx {

/// Each curve is completed to span the inputs from 0 to 1. Those that the file lacks, or has no points for, are the
/// identity.
TAMRIXLIBWX_API Expected<ColorCurve> readAcvFile(const Io::Path& path);

/// Whether the whole file was written.
TAMRIXLIBWX_API bool writeAcvFile(const ColorCurve& curves, const Io::Path& path);

} // namespace Tamrix::Wx
