#pragma once

#include "tamrixlib/io/path.h"
#include "tamrixlib/utility/timer.h"

namespace Tamrix {

class IFrameBuffer;

namespace Abstract {
class Settings;
}

/// Saves the render state of a final render now and then, and at its end, keeping the latest few files of each kind:
/// "name-during-1.txr" and "name-end-1.txr" are the newest. A failure is reported and never ends the render.
class Autosave : public Noncopyable {
public:
    Autosave(const Abstract::Settings& settings, const IFrameBuffer& frameBuffer);

    /// Saves when the interval has passed.
    void tick();
    void saveAtEnd() const;

private:
    void save(const String& kind, int filesKept) const;

    const IFrameBuffer& frameBuffer;
    Io::Path basePath;
    int keptDuringRender;
    int keptAtEnd;
    Timer interval;
};

} // namespace Tamrix
