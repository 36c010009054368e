#include "tamrixlib/utility/alarm.h"

#include <windows/messages.h>
#include <windows/modules.h>
#include <windows/toolkitstartup.h>
#include <windows/window.h>

#include <wx/timer.h>

namespace Tamrix::Detail {

namespace {

class ToolkitAlarm final : public Alarm {
public:
    explicit ToolkitAlarm(Function<void()> ring) { timer.ring = std::move(ring); }

    void start(const int milliseconds, const bool oneShot) override { timer.Start(milliseconds, oneShot); }
    void stop() override { timer.Stop(); }

private:
    struct RingingTimer final : wxTimer {
        // Through a copy, because ringing may destroy the alarm.
        void Notify() override { Function<void()>{ring}(); }

        Function<void()> ring;
    };

    RingingTimer timer;
};

HWND createMessageWindow() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = u"TamrixAlarmWindow";
    // Fails harmlessly from the second time on.
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

class MessageAlarm final : public Alarm {
public:
    explicit MessageAlarm(Function<void()> ring) : ring(std::move(ring)) {
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    ~MessageAlarm() override {
        stop();
        DestroyWindow(window);
    }

    void start(const int milliseconds, const bool oneShot) override {
        isOneShot = oneShot;
        SetTimer(window, TIMER_ID, static_cast<UINT>(milliseconds), onTick);
    }

    void stop() override { KillTimer(window, TIMER_ID); }

private:
    static constexpr UINT_PTR TIMER_ID = 1;

    static void CALLBACK onTick(const HWND window, UINT, UINT_PTR, DWORD) {
        // The window forgets its alarm meanwhile, so that a function that runs a message loop is not entered again.
        const LONG_PTR address = SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (auto* const alarm = reinterpret_cast<MessageAlarm*>(address)) {
            if (alarm->isOneShot) {
                alarm->stop();
            }
            Function<void()>{alarm->ring}();
            SetWindowLongPtrW(window, GWLP_USERDATA, address);
        }
    }

    const Function<void()> ring;
    const HWND window = createMessageWindow();
    bool isOneShot = false;
};

} // namespace

AutoPtr<Alarm> Alarm::create(Function<void()> ring) {
    if (StartToolkit()) {
        return makeAuto<ToolkitAlarm>(std::move(ring));
    }
    return makeAuto<MessageAlarm>(std::move(ring));
}

} // namespace Tamrix::Detail
