#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/platform/windowhandle.h"
#include "tamrixlib/utility/curves.h"
#include "tamrixlibwx/curves/curvepanelcallbacks.h"
#include "tamrixlibwx/guiskin.h"

#include <engine/api.h>

namespace Tamrix {

/// The owner's hold on an open curve dialog. The user may close the dialog at any time; the hold then does nothing.
class TAMRIXCORE_API ICurveController : public Polymorphic {
public:
    virtual void setCurves(ColorCurve curves) = 0;
    virtual void updateHistogram() = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
};

/// Shows a tool window above `parent` that edits the four curves and reports each edit to the callbacks.
TAMRIXCORE_API AutoPtr<ICurveController> openCurveDialog(const String& title, const GuiSkin& skin, ColorCurve curves,
                                                         WindowHandle parent,
                                                         SharedPtr<Wx::CurvePanelCallbacks> callbacks);

} // namespace Tamrix
