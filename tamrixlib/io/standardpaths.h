#pragma once

#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/expected.h"

/// Where the standard folders belong. Nothing checks that they exist, and nothing creates them.
namespace Tamrix::Io::StandardPaths {

TAMRIXLIB_API Expected<Path> userApplicationData();
TAMRIXLIB_API Expected<Path> systemApplicationData();
/// The renderer's own folder in the user's application data.
TAMRIXLIB_API Expected<Path> tamrixData();
TAMRIXLIB_API Expected<Path> desktop();
TAMRIXLIB_API Expected<Path> programFiles64bit();
TAMRIXLIB_API Expected<Path> temporary();

// The data that is installed with the renderer.
TAMRIXLIB_API Expected<Path> iesBundle();
TAMRIXLIB_API Expected<Path> lutBundle();
TAMRIXLIB_API Expected<Path> materialBundle();
TAMRIXLIB_API Expected<Path> optixData();

} // namespace Tamrix::Io::StandardPaths
