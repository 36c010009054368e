#pragma once

// Controllers: values that vary with time.

#include <host/references.h>

class INode;

enum GetSetMethod { CTRL_RELATIVE, CTRL_ABSOLUTE };

/// The type behind `value` follows from the super class: float, Point3, four floats or, for transforms, a Matrix3.
class HOST_API Control : public ReferenceTarget {
public:
    Control() = default;

    /// Narrows `valid` to the times that have this value.
    virtual void GetValue(TimeValue t, void* value, Interval& valid, GetSetMethod method = CTRL_ABSOLUTE) = 0;
    virtual void SetValue(TimeValue t, void* value, int commit = 1, GetSetMethod method = CTRL_ABSOLUTE) = 0;
    /// Takes over the value of the controller that this one is about to replace.
    virtual void Copy(Control* from) = 0;

    virtual int NumKeys() { return 0; }
    virtual TimeValue GetKeyTime(int /*index*/) { return 0; }
    /// Whether one of the keys lies at `t`. No flags are told apart.
    BOOL IsKeyAtTime(TimeValue t, DWORD flags = 0);

    /// The parts of a transform controller that is built from other controllers.
    virtual Control* GetPositionController() { return nullptr; }
    virtual Control* GetRotationController() { return nullptr; }
    virtual Control* GetScaleController() { return nullptr; }

    /// The node that a look-at controller aims at. Other controllers have none and refuse one.
    virtual INode* GetTarget() { return nullptr; }
    virtual RefResult SetTarget(INode*) { return REF_FAIL; }

    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

protected:
    explicit Control(const std::uint32_t targetsInPlace) : ReferenceTarget(targetsInPlace) {}
};

// Keyed controllers: linear between keys, constant outside them. While Animating(), SetValue makes a key, and with
// the first key away from time 0 also one there with the former value. Otherwise it shifts the whole curve.
HOST_API Control* NewDefaultFloatController();
HOST_API Control* NewDefaultPoint3Controller();
HOST_API Control* NewDefaultPoint4Controller();

// Transform controllers key position, rotation and scale apart, by the same rules. Their value is relative to the
// node's parent; with CTRL_RELATIVE, GetValue finds the parent's transform in `value` and leaves the world one there.
inline constexpr ULONG PRS_CONTROL_CLASS_ID = 0x2005;
inline constexpr ULONG LOOKAT_CONTROL_CLASS_ID = 0x2006;
HOST_API Control* NewDefaultMatrix3Controller();
/// Turns the node so that its -Z axis points at the target and its X axis is level.
HOST_API Control* CreateLookatControl();
