#pragma once

// Curves that the user shapes by their points.

#include <host/material.h>

#include <span>

/// The curve passes through the point level, instead of bending there.
inline constexpr int CURVEP_BEZIER = 0x1;

struct CurvePoint {
    Point2 p;
    int flags = 0;
};

/// It is read as of its control's last Update, by any number of threads at once.
class HOST_API ICurve {
public:
    virtual int GetNumPts() = 0;
    virtual CurvePoint GetPoint(TimeValue t, int index) = 0;
    /// Beyond its ends the curve goes on straight.
    virtual float GetValue(TimeValue t, float x) = 0;
    /// At least two, with rising X.
    virtual void SetPoints(std::span<const CurvePoint> points) = 0;

protected:
    ~ICurve() = default;
};

/// Holds one curve, which starts out as the line from (0, 0) to (1, 1).
class HOST_API ICurveCtl : public MtlBase {
public:
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }

    /// Null for any index but 0.
    virtual ICurve* GetControlCurve(int index) = 0;
};

HOST_API ICurveCtl* NewDefaultCurveCtl();
