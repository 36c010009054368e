#pragma once

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/io/directiondistribution.h"

class IParamBlock2;

namespace Tamrix {

/// What came of reading a light's photometric file.
struct IesProfile {
    enum class State { NO_FILE = 0, MISSING = 1, INVALID = 2, LOADED = 3 };

    State state = State::NO_FILE;
    /// Empty unless it was loaded.
    SharedPtr<Abstract::DirectionDistribution> distribution = {};
    /// Where the file was found, or else the name that the light holds.
    String path = {};
    /// The file's header, or why it could not be read.
    String info = {};
};

/// Reads the file of our light's block. Unless forced, a profile that is switched off counts as no file.
IesProfile loadIesProfile(const IParamBlock2& block, bool force);

} // namespace Tamrix
