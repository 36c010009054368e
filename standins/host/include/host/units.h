#pragma once

// The system unit: what a length of 1 means. It belongs to the scene; a new one has centimetres.

#include <host/api.h>

enum {
    UNITS_INCHES,
    UNITS_FEET,
    UNITS_MILES,
    UNITS_MILLIMETERS,
    UNITS_CENTIMETERS,
    UNITS_METERS,
    UNITS_KILOMETERS,
};

/// The length of the system unit in units of `type`; -1 for an unknown type.
HOST_API double GetMasterScale(int type);
HOST_API void GetMasterUnitInfo(int* type, float* scale);
/// Makes the system unit `scale` units of `type`. Answers 0, and changes nothing, when that is no length.
HOST_API int SetMasterUnitInfo(int type, float scale);
