#pragma once

#include "tamrixlib/common/object.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/translationtable.h"

#include <host/types.h>

namespace Tamrix {

class IMaxSettings;

namespace Abstract {

/// A control, or a few controls, bound to one renderer setting. The widget copies the setting into its control when
/// asked, and the control's value back into the store after a user action, writing only what differs.
class Widget : public Polymorphic {
public:
    ~Widget() override = default;

    virtual void setEnabled(bool enabled) = 0;
    /// The control's value into the store, when it differs from the stored one.
    virtual void updateSettings(IMaxSettings& settings, TimeValue t) = 0;
    /// The stored value into the control, without a change notification.
    virtual void updateControl(IMaxSettings& settings, TimeValue t) = 0;
    /// Runs before `updateSettings` for a message of one of the widget's controls.
    virtual void onMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    /// The strong holders of the tooltip callbacks of the widget's controls; the translation table keeps them weakly.
    Stack<TranslationTable::Callback> callbackHolders;
};

} // namespace Abstract
} // namespace Tamrix
