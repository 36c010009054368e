#include "tamrixmax/fbwindows/resume.h"

#include "tamrixlib/thread/mainthread.h"
#include "tamrixmax/maxapi/tamrixmax.h"

#include <engine/propertyids.h>
#include <host/interface.h>

namespace Tamrix {
namespace {

/// The settings of a resumed render last while the host renders the current frame.
void resumeRender(const String& file) {
    TamrixMax* const renderer = TamrixMax::getActive();
    if (!renderer) {
        return;
    }
    MaxSettings& settings = renderer->getSettings();
    const bool lockedPattern = settings.getBool(Prop::LOCK_SAMPLING_PATTERN);
    settings.set(Prop::IS_RESUMED, true);
    settings.set(Prop::START_AFRESH, false);
    settings.set(Prop::RESUME_FILENAME, file);
    settings.set(Prop::LOCK_SAMPLING_PATTERN, false);
    Interface& host = *GetCOREInterface();
    host.QuickRender(host.GetTime());
    settings.set(Prop::LOCK_SAMPLING_PATTERN, lockedPattern);
    settings.set(Prop::RESUME_FILENAME, String());
    settings.set(Prop::START_AFRESH, true);
    settings.set(Prop::IS_RESUMED, false);
}

} // namespace

void queueResume(const String& file) {
    Utils::executeInMainThread([file] { resumeRender(file); },
                               {Utils::ExecuteMainThread::ALWAYS_QUEUE, Utils::ExecuteMainThread::ALLOW_NESTING});
}

} // namespace Tamrix
