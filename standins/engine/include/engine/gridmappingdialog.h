#pragma once

#include "tamrixlib/color/gridmapping.h"
#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/math/pixel.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/platform/windowhandle.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

#include <engine/api.h>

namespace Tamrix {

/// What the owner of a channel colour-mapping dialog hears and answers. Each may be empty.
struct GridMappingCallbacks {
    /// Each edit, and the mapping that Cancel restores.
    Function<void(const GridMapping&)> mappingChanged;
    /// The input scaling that brings the channel's values into [0, 1]; without it the dialog offers none.
    Function<float()> normalisation;
    /// Where the dialog was when it closed.
    Function<void(Pixel)> dialogMoved;
    /// These two enclose the time in which a text field of the dialog has the keyboard.
    Function<void()> acceleratorsOff;
    Function<void()> acceleratorsOn;
    /// The colour at a position of the gradient for an input scaling, shown in place of the editable gradient.
    Function<Rgb(float, float)> blackbodyPreview;
};

/// The owner's hold on an open mapping dialog. The user may close the dialog at any time; the hold then does nothing.
class TAMRIXCORE_API IGridMappingController : public Polymorphic {
public:
    virtual bool isOpen() const = 0;
    virtual void bringToFront() = 0;
    virtual void close() = 0;
};

/// Shows a modeless dialog above `parent` that edits the mapping, at `position` or beside the parent's corner.
/// `defaultMapping` is what its reset button restores.
TAMRIXCORE_API AutoPtr<IGridMappingController> openGridMappingDialog(const String& title, const GridMapping& mapping,
                                                                     const GridMapping& defaultMapping,
                                                                     WindowHandle parent, Optional<Pixel> position,
                                                                     GridMappingCallbacks callbacks);

} // namespace Tamrix
