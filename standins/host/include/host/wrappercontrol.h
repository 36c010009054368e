#pragma once

#include <host/control.h>

/// The id for which a controller that is built around another answers an IWrapperControl.
inline constexpr ULONG I_WRAPPER_CONTROL = 0x12D0;

/// None of the host's own controllers is a wrapper; those of other plug-ins can be.
class HOST_API IWrapperControl {
public:
    /// False while the wrapper only passes its inner controller through.
    virtual bool Applies() = 0;
    virtual void SetInnerControl(Control* controller) = 0;
    virtual Control* GetInnerControl() = 0;

protected:
    ~IWrapperControl() = default;
};

inline IWrapperControl* GetWrapperControl(Control& controller) {
    return static_cast<IWrapperControl*>(controller.GetInterface(I_WRAPPER_CONTROL));
}
