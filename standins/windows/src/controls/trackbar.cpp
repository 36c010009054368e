#include "standins/windows/src/controls/standardcontrols.h"

#include <windows/window.h>

#include <algorithm>
#include <wx/slider.h>

namespace WindowsStandin {

namespace {

/// A new trackbar's range, as the platform gives it.
constexpr int DEFAULT_MINIMUM = 0;
constexpr int DEFAULT_MAXIMUM = 100;

class Trackbar final : public WidgetView<wxSlider> {
public:
    explicit Trackbar(const ViewRequest& request)
        : WidgetView(request,
                     new wxSlider(request.parent, wxID_ANY, DEFAULT_MINIMUM, DEFAULT_MINIMUM, DEFAULT_MAXIMUM)) {}

    void connect() override {
        on(control, wxEVT_SLIDER, [this](wxCommandEvent&) {
            SendMessageW(GetParent(window()), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, control.GetValue()),
                         reinterpret_cast<LPARAM>(window()));
        });
    }

    std::optional<LRESULT> onMessage(const UINT message, const WPARAM wParam, const LPARAM lParam) override {
        switch (message) {
        case TBM_GETPOS:
            return control.GetValue();
        case TBM_SETPOS:
            control.SetValue(std::clamp(static_cast<int>(lParam), control.GetMin(), control.GetMax()));
            return 0;
        case TBM_GETRANGEMIN:
            return control.GetMin();
        case TBM_GETRANGEMAX:
            return control.GetMax();
        case TBM_SETRANGE:
            setRange(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
            return 0;
        case TBM_GETPAGESIZE:
            return control.GetPageSize();
        case TBM_SETPAGESIZE:
            control.SetPageSize(static_cast<int>(lParam));
            return 0;
        case TBM_SETTICFREQ:
            control.SetTickFreq(static_cast<int>(wParam));
            return 0;
        default:
            return View::onMessage(message, wParam, lParam);
        }
    }

    /// Leaves room for tick marks, which are asked for only once the dialog is laid out.
    SIZE naturalSize() const override { return {100, 28}; }

private:
    void setRange(const int low, const int high) { control.SetRange(low, std::max(low, high)); }
};

} // namespace

std::shared_ptr<View> newTrackbar(const ViewRequest& request) {
    return std::make_shared<Trackbar>(request);
}

} // namespace WindowsStandin
