#pragma once

// The system unit, which says what a length of 1 means, and the unit in which lengths are shown. Both belong to the
// scene; a new one has centimetres and shows generic units.

#include <host/types.h>

enum {
    UNITS_GENERIC = -1, ///< Only for display: lengths are shown in system units, without a suffix.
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

HOST_API int GetDisplayUnit();
/// Answers 0, and changes nothing, for an unknown type.
HOST_API int SetDisplayUnit(int type);

/// A length in the display unit, to three decimals and with its suffix: "12.5cm".
HOST_API MSTR FormatUniverseValue(float value);
/// The length in system units. The text may have a decimal point or comma, and any unit's suffix. 0 when it is invalid.
HOST_API float DecodeUniverseValue(const MCHAR* text, BOOL* valid = nullptr);
