#pragma once

// The base classes of cameras. A camera looks down its -Z axis, with Y up.

#include <host/object.h>

class Control;

inline constexpr ULONG SIMPLE_CAM_CLASS_ID = 0x1001;

inline constexpr int CAM_HITHER_CLIP = 1;
inline constexpr int CAM_YON_CLIP = 2;
inline constexpr int ENV_NEAR_RANGE = 0;
inline constexpr int ENV_FAR_RANGE = 1;

inline constexpr int FREE_CAMERA = 0;
inline constexpr int TARGETED_CAMERA = 1;
inline constexpr int PARALLEL_CAMERA = 2;

struct CameraState {
    BOOL isOrtho = FALSE;
    /// Across the width of the image, in radians.
    float fov = 0.f;
    float tdist = 0.f;
    BOOL horzLine = FALSE;
    int manualClip = FALSE;
    float hither = 0.f;
    float yon = 0.f;
    float nearRange = 0.f;
    float farRange = 0.f;
};

class HOST_API CameraObject : public Object {
public:
    SClass_ID SuperClassID() override { return CAMERA_CLASS_ID; }
    BOOL UsesWireColor() override { return FALSE; }

    /// By default the answers of the getters below.
    virtual RefResult EvalCameraState(TimeValue t, Interval& valid, CameraState* state);

    virtual void SetOrtho(BOOL ortho) = 0;
    virtual BOOL IsOrtho() = 0;
    virtual void SetFOV(TimeValue t, float radians) = 0;
    virtual float GetFOV(TimeValue t, Interval& valid = IgnoredValidity()) = 0;
    virtual void SetTDist(TimeValue t, float distance) = 0;
    virtual float GetTDist(TimeValue t, Interval& valid = IgnoredValidity()) = 0;
    virtual int GetManualClip() = 0;
    virtual void SetManualClip(int on) = 0;
    virtual float GetClipDist(TimeValue t, int which, Interval& valid = IgnoredValidity()) = 0;
    virtual void SetClipDist(TimeValue t, int which, float distance) = 0;
    virtual void SetEnvRange(TimeValue t, int which, float distance) = 0;
    virtual float GetEnvRange(TimeValue t, int which, Interval& valid = IgnoredValidity()) = 0;
    virtual void SetEnvDisplay(BOOL show, int notify = TRUE) = 0;
    virtual BOOL GetEnvDisplay() = 0;

    /// The film width of the render settings has changed.
    virtual void RenderApertureChanged(TimeValue) {}
    /// Brings the target distance up to date with where the node's target is.
    virtual void UpdateTargDistance(TimeValue, INode*) {}

    /// By default a camera has no multi-pass effect.
    virtual BOOL GetMultiPassEffectEnabled(TimeValue, Interval& = IgnoredValidity()) { return FALSE; }
};

class HOST_API GenCamera : public CameraObject {
public:
    /// One of the _CAMERA types.
    virtual GenCamera* NewCamera(int type) = 0;
    virtual int Type() = 0;
    virtual void SetType(int type) = 0;

    virtual void SetConeState(int show) = 0;
    virtual int GetConeState() = 0;
    virtual void SetHorzLineState(int show) = 0;
    virtual int GetHorzLineState() = 0;
    /// Called when the camera's creation is complete.
    virtual void Enable(int) {}

    virtual BOOL SetFOVControl(Control* controller) = 0;
    virtual Control* GetFOVControl() = 0;
    /// How the user is shown the field of view. By default there is only type 0: across the width.
    virtual int GetFOVType() { return 0; }
    virtual void SetFOVType(int) {}

    /// By default a camera has no depth of field.
    virtual void SetDOFEnable(TimeValue, BOOL) {}
    virtual BOOL GetDOFEnable(TimeValue, Interval& = IgnoredValidity()) { return FALSE; }
    virtual void SetDOFFStop(TimeValue, float) {}
    virtual float GetDOFFStop(TimeValue, Interval& = IgnoredValidity()) { return 0.f; }
};
