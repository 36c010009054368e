#pragma once

#include "tamrixlib/utility/function.h"

#include <host/parammap.h>
#include <windows/shell.h>

#include <map>

namespace Tamrix {

class TranslationTable;

/// The base of every rollout's procedure: it turns messages into calls of hooks, and keeps the tooltips in the user's
/// language. One static instance serves all objects of a class.
class DlgProcBase : public ParamMap2UserDlgProc {
public:
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;
    /// Instances are static.
    void DeleteThis() override {}

    static void setControlVisible(HWND dialog, int controlId, bool visible);

protected:
    virtual void onInitDialog(TimeValue, IParamBlock2*, HWND /*dialog*/) {}
    virtual void onDestroy(TimeValue, IParamBlock2*, HWND /*dialog*/) {}
    /// The control's id is the low word of the WPARAM, and the notification code the high one.
    virtual void onCommand(TimeValue, IParamBlock2*, HWND /*dialog*/, WPARAM, LPARAM) {}
    /// Follows every change of the block or the time: the place for enabling rules and captions.
    virtual void onPaint(TimeValue, IParamBlock2*, HWND /*dialog*/) {}
    virtual void onDropFiles(TimeValue, IParamBlock2*, HWND /*dialog*/, HDROP) {}
    /// The spinner's id is the low word of the WPARAM. Its parameter, if it has one, has been set already.
    virtual void onSpinnerChange(TimeValue, IParamBlock2*, HWND /*dialog*/, WPARAM, LPARAM) {}
    virtual void onSetCursor(TimeValue, IParamBlock2*, HWND /*dialog*/) {}
    /// After onInitDialog and after every change of language. The tooltips of the parameter table need no code here.
    virtual void setTooltips(IParamMap2*) {}

private:
    struct LanguageWatch {
        Function<void(const TranslationTable&)> callback;
        bool tooltipsAreStale = false;
    };

    void refreshTooltips(IParamMap2& map);
    void followLanguage(HWND dialog);

    /// By dialog, since one procedure may serve several open rollouts.
    std::map<HWND, LanguageWatch> watches;
};

namespace Utils {

/// For rollouts that need no code of their own.
DlgProcBase* emptyDlgProc();

} // namespace Utils

} // namespace Tamrix
