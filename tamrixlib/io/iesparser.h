#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/io/directiondistribution.h"

namespace Tamrix {

namespace Io {
class TextInputStream;
}

struct IesLight {
    /// In candela.
    SharedPtr<Abstract::DirectionDistribution> distribution;
    /// The lines before the TILT line, joined with nothing between them.
    String header;
};

/// Reads IESNA LM-63 photometric files, all of them as type C and without tilt.
class TAMRIXLIB_API IesParser {
public:
    /// A malformed file throws an Exception.
    IesLight parseIesLight(Io::TextInputStream& stream) const;
};

} // namespace Tamrix
