#pragma once

// Parameter maps: a rollout whose controls show and edit the parameters of a block. Main thread only.
//
// A rollout needs no template. Its parameters are then listed in the order of the table, each behind its caption, and
// neighbours that name the same group share a frame. A control id that is left out or 0 is chosen by the host.
//
//     boolParam(ON, u"on", true).checkBox(MAIN).caption(u"On"),
//     floatParam(LEVEL, u"level", 1.f).range(0, 1).spinner(MAIN).caption(u"Level:").group(u"Diffuse"),
//
// A template, in the module of the block's class, adds further controls and may place any parameter itself. Those
// that it does not place come first, or where it has `otherParams`.
//
//     using namespace Dlg;
//     const DialogResource MAIN_DIALOG(IDD_MAIN, {
//         row({param(ON), param(TARGETED)}),
//         group(u"Diffuse", {
//             paramRow(LEVEL),
//             paramRow(COLOR, {smallButton(IDC_COLOR_MAP)}),
//             row({label(u"Offset:"), param(OFFSET, 0), param(OFFSET, 1)}),
//         }),
//         otherParams(),
//         custButton(IDC_LISTER, u"Light Lister"),
//     });

#include <host/custcontrols.h>
#include <host/rollup.h>

class IParamBlock2;

namespace Dlg {

/// Stands for all of a parameter's controls, where an index names one: an entry of a table, a component of a point or
/// a button of a radio group.
inline constexpr int ALL_CONTROLS = -1;

/// A parameter's controls without a label. Check boxes and check buttons carry the caption; one blank is none.
HOST_API DialogItem param(ParamID id, int index = ALL_CONTROLS);
/// A row of the parameter's caption, its controls and further cells.
HOST_API DialogItem paramRow(ParamID id, DialogItems furtherCells = {});
HOST_API DialogItem otherParams();

} // namespace Dlg

/// A rollout's own behaviour. It sees each message after the map has dealt with it.
class HOST_API ParamMap2UserDlgProc {
public:
    virtual ~ParamMap2UserDlgProc() = default;

    virtual INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    /// A map that used this procedure has gone.
    virtual void DeleteThis() = 0;
    /// The rollout now shows another object.
    virtual void SetThing(ReferenceTarget*) {}
    /// The controls have been brought up to date; WM_PAINT follows.
    virtual void Update(TimeValue t, Interval& /*valid*/, IParamMap2* /*map*/) { Update(t); }
    virtual void Update(TimeValue) {}
};

/// Every change of the block, and of the time, causes a WM_PAINT. Every edit is one undo step, "Parameter Change".
/// An index counts as for Dlg::param. A parameter without controls in this rollout is ignored.
class HOST_API IParamMap2 {
public:
    virtual HWND GetHWnd() = 0;
    virtual MapID GetMapID() = 0;
    virtual IParamBlock2* GetParamBlock() = 0;
    /// Shows another block of the same description.
    virtual void SetParamBlock(IParamBlock2* block) = 0;
    virtual ParamMap2UserDlgProc* GetUserDlgProc() = 0;
    /// Not to be released.
    virtual IRollupWindow* GetIRollup() = 0;

    virtual void Invalidate(ParamID id = -1, int index = Dlg::ALL_CONTROLS) = 0;
    /// For all of its controls, these two include the label of the parameter's row.
    virtual void Enable(ParamID id, BOOL on, int index = Dlg::ALL_CONTROLS) = 0;
    virtual void Show(ParamID id, BOOL on, int index = Dlg::ALL_CONTROLS) = 0;
    /// Here the index counts only the entries of a table, so that 0 covers a whole point or radio group.
    virtual void SetTooltip(ParamID id, BOOL on, const MCHAR* text, int tabIndex = 0) = 0;

    /// The id of the control, for a spinner that of its arrows; 0 when there is none.
    virtual int GetControlID(ParamID id, int index = 0) = 0;
    /// The id of a spinner's edit field; 0 for other controls.
    virtual int GetEditControlID(ParamID id, int index = 0) = 0;
    /// The parameter that a control shows, or -1.
    virtual ParamID GetParamID(int controlId) = 0;

protected:
    virtual ~IParamMap2() = default;
};

/// Adds a rollout for `block` to the command panel. Null when there is no display.
HOST_API IParamMap2* CreateCPParamMap2(MapID id, IParamBlock2* block, Interface* ip, HINSTANCE module,
                                       int dialogTemplate, const MCHAR* title, DWORD flags,
                                       ParamMap2UserDlgProc* procedure = nullptr, int category = ROLLUP_CAT_STANDARD);
/// Accepts null.
HOST_API void DestroyCPParamMap2(IParamMap2* map);
