#pragma once

#include <host/paramdesc.h>

namespace Tamrix {

inline constexpr MapID COLOR_CORRECT_TEX_ROLLOUT = 0;
/// The LUT file's button, which the table binds and the rollout gives a menu.
inline constexpr int IDC_COLOR_CORRECT_LUT_FILE = 1101;

RolloutDesc describeColorCorrectTexRollout();

} // namespace Tamrix
