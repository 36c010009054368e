#pragma once

#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/platform/windowhandle.h"

namespace Tamrix::Utils {

/// Shows progress on a window's taskbar button; idle at first and in the end. The setters may be called from any thread
/// and as often as is convenient: only changes reach the shell.
class TAMRIXLIB_API TaskbarProgress : public Noncopyable {
public:
    explicit TaskbarProgress(WindowHandle window);
    TaskbarProgress(TaskbarProgress&&) noexcept;
    ~TaskbarProgress();

    void setIdle();
    void setIndeterminate();
    void setProgress(float fraction);

private:
    struct Impl;
    AutoPtr<Impl> impl;
};

} // namespace Tamrix::Utils
