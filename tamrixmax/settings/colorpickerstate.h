#pragma once

namespace Tamrix {

class MaxSystemSettings;

/// Makes colour pickers keep their range and space in these settings, which must last until the second call.
void keepColorPickerStateIn(MaxSystemSettings& settings);
void stopKeepingColorPickerState();

} // namespace Tamrix
