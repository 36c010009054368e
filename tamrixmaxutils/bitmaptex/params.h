#pragma once

// What the bitmap map's class, table and rollout have in common.

#include "tamrixlib/math/scalar.h"

#include <host/paramblock.h>

namespace Tamrix {

inline constexpr MapID BITMAP_TEX_ROLLOUT = 0;

/// The middle of a panorama lies along -Y, as it does for the host's own maps.
inline constexpr float PANORAMA_ANGLE = -PI / 2.f;

/// The spinners that change their unit with the real-world scale.
enum BitmapTexSpinner {
    IDC_OFFSET_U_EDIT = 1001,
    IDC_OFFSET_U_SPIN,
    IDC_OFFSET_V_EDIT,
    IDC_OFFSET_V_SPIN,
    IDC_SCALE_U_EDIT,
    IDC_SCALE_U_SPIN,
    IDC_SCALE_V_EDIT,
    IDC_SCALE_V_SPIN,
};

/// The map's one rollout, with the dialog behaviour that its table cannot state.
RolloutDesc describeBitmapTexRollout();

/// Turns repetitions per unit into the size of one, and back. A component of 0 stays 0.
Point3 invertScale(const Point3& scale);

/// Brings a block saved by an older version up to date, after the scene has loaded.
void convertOldBitmapTex(IParamBlock2& block, DWORD savedVersion);

} // namespace Tamrix
