#pragma once

#include "tamrixlib/math/rgb.h"

class Texmap;

namespace Tamrix::Utils {

/// A colour-correction map that gives `map` times the colour and the multiplier. A map that already is one is changed
/// and answered; null stands for white. Throws an Exception when the scene-objects plug-in is not loaded.
Texmap* wrapInColorCorrect(Texmap* map, const Rgb& color, float multiplier);

} // namespace Tamrix::Utils
