#pragma once

// The colours of the host's interface, which plug-ins read to draw in its look.

#include <host/types.h>

using ColorId = int;

class HOST_API IColorManager {
public:
    virtual ~IColorManager() = default;

    /// Black for an id that the host does not know.
    virtual COLORREF GetColor(ColorId id) = 0;
    /// Announces the change to everyone with NOTIFY_COLOR_CHANGE.
    virtual void SetColor(ColorId id, COLORREF color) = 0;
};

/// The host's one colour manager, for the life of the program.
HOST_API IColorManager* GetColorManager();
