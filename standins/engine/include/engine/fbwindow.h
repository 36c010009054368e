#pragma once

#include "tamrixlib/containers/sharedptr.h"

#include <engine/api.h>

/// The host's. To the engine it is only an address.
class Bitmap;

namespace Tamrix {

enum class VfbType { NONE = 0, NATIVE = 1, WX = 2, DOCKED = 3 };

namespace Abstract {

/// A window in which an application shows the frame buffer. For the main thread only.
class TAMRIXCORE_API FbWindow : public Polymorphic, public Noncopyable, public EnableSharedFromThis<FbWindow> {
public:
    virtual VfbType getType() const = 0;

    /// The bitmap receives the final picture; it may be null.
    virtual void renderStarted(::Bitmap* bitmap) = 0;
    virtual void renderFinished() = 0;

    /// Answers whether it could be done.
    virtual bool show(bool visible) = 0;

    /// Shows the current picture; `immediate` asks for a repaint before it returns.
    virtual void refresh(bool immediate) = 0;

    /// How many milliseconds the last refresh took; 0 when that is not measured.
    virtual std::int64_t lastRefreshTime() const = 0;

    virtual void settingsChanged() = 0;
};

} // namespace Abstract

} // namespace Tamrix
