#pragma once

// The render elements that the plug-in offers.

#include <host/types.h>

class ClassDesc;
class IRenderElement;

namespace Tamrix {

/// A render with this element samples motion even when it does not blur.
inline constexpr Class_ID VELOCITY_ELEMENT_CLASS_ID(0x85481dd7, 0x1a1237c1);

int getRenderElementClassDescCount();
ClassDesc* getRenderElementClassDesc(int index);

/// False for bake elements too.
bool isTamrixRenderElement(IRenderElement* element);

} // namespace Tamrix
