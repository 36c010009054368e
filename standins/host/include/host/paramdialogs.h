#pragma once

// The sets of rollouts that materials, maps, effects and renderers put into the host's editors. Main thread only.

#include <host/parammap.h>

/// Posted to the material editor's window for a click on a map's slot, with the slot in the WPARAM and its owner, an
/// MtlBase, in the LPARAM. The editor shows the slot's map, or has the user choose one.
inline constexpr UINT WM_TEXMAP_BUTTON = 0x4402;

/// The material editor, as the dialogs in it see it.
class HOST_API IMtlParams {
public:
    virtual TimeValue GetTime() = 0;
    /// The edited material looks different now.
    virtual void MtlChanged() = 0;
    /// Not to be released.
    virtual IRollupWindow* GetMtlEditorRollup() = 0;

protected:
    virtual ~IMtlParams() = default;
};

/// The rollouts of a material or map. They are there until DeleteThis.
class HOST_API ParamDlg {
public:
    virtual Class_ID ClassID() = 0;
    virtual ReferenceTarget* GetThing() = 0;
    /// Shows another object of the same class.
    virtual void SetThing(ReferenceTarget* thing) = 0;
    /// Has all controls brought up to date.
    virtual void ReloadDialog() = 0;
    virtual void DeleteThis() = 0;

protected:
    virtual ~ParamDlg() = default;
};

/// What ClassDesc2::CreateParamDlgs makes: a parameter map for each rollout of the owner's blocks.
class HOST_API IAutoMParamDlg : public ParamDlg {
public:
    /// Takes over the dialog of a part, such as a UV generator. SetThing offers it to MtlBase::SetDlgThing.
    virtual void AddDlg(ParamDlg* secondary) = 0;
    virtual void InvalidateUI() = 0;
};

/// The render dialog, as the dialogs in it see it.
class ITabbedDialog;

class HOST_API IRendParams {
public:
    virtual TimeValue GetTime() = 0;
    /// Where the rollouts of the selected effect or render element go. Not to be released.
    virtual IRollupWindow* GetIRollup() = 0;
    /// The tabbed dialog that holds the rollouts; null when they are in a window of another kind.
    virtual ITabbedDialog* GetTabbedDialog() { return nullptr; }

protected:
    virtual ~IRendParams() = default;
};

/// The rollouts of an effect or a render element.
class HOST_API SFXParamDlg : public ParamDlg {};

/// What ClassDesc2::CreateParamDialogs makes.
class HOST_API IAutoSFXParamDlg : public SFXParamDlg {
public:
    virtual void InvalidateUI() = 0;
};

/// The rollouts of a renderer.
class HOST_API RendParamDlg {
public:
    virtual void AcceptParams() = 0;
    virtual void RejectParams() {}
    virtual void DeleteThis() = 0;

protected:
    virtual ~RendParamDlg() = default;
};
