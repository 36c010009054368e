// Tilt and shift. They skew the camera's space by a transform in its object state, so that the viewports and the
// renderer both see an ordinary perspective camera.

#include "tamrixlib/utility/scoped.h"
#include "tamrixmaxutils/camera/camera.h"

#include <host/node.h>

namespace Tamrix {

namespace {

using Param = CameraParam;

/// The slope that brings the camera's Y axis into the vertical.
float getUprightTilt(const Matrix3& nodeTm) {
    constexpr float ALMOST_ONE = 0.999999f;
    const float sine = std::clamp(Normalize(nodeTm.GetRow(2)).z, -ALMOST_ONE, ALMOST_ONE);
    return -sine / std::sqrt(1.f - sqr(sine));
}

Matrix3 getLegacyTransform(const Point2& tilt, const Point2& shift) {
    // Keeps the axes from becoming parallel.
    constexpr float MARGIN = 0.01f;
    const auto cosine = [](const float slope) { return 1.f / std::sqrt(sqr(slope) + 1.f); };
    const auto sine = [&](const float slope) { return slope * cosine(slope); };

    const float depth = cosine(Length(shift));
    const float limit = std::max(0.f, depth - MARGIN);
    const auto across = [&](const float t, const float s) { return std::max(cosine(t), std::abs(sine(s)) - MARGIN); };
    const auto along = [&](const float t) { return std::clamp(sine(t), -limit, limit); };
    return {{across(tilt.x, shift.x), 0.f, along(tilt.x)},
            {0.f, across(tilt.y, shift.y), along(tilt.y)},
            {sine(shift.x), sine(shift.y), depth},
            {}};
}

} // namespace

ObjectState Camera::Eval(const TimeValue t) {
    // Finding the node and its transform may evaluate a camera in turn.
    static thread_local bool isEvaluating = false;

    ObjectState state(this);
    if (!isEvaluating) {
        const ScopedValue evaluating(isEvaluating, true);
        const Matrix3 tm = getTiltShiftTransform(t);
        state.SetTM(&tm, FOREVER);
    }
    return state;
}

Matrix3 Camera::getTiltShiftTransform(const TimeValue t) {
    const BlockValues values = at(t);
    const bool isAutomatic = values.isOn(Param::AUTO_VERTICAL_TILT);
    const INode* const node = isAutomatic ? getCameraNode() : nullptr;
    const float horizontal = values[Param::HORIZONTAL_TILT];
    const float vertical = node ? getUprightTilt(node->GetNodeTM(t)) : values[Param::VERTICAL_TILT];

    if (at(0).isOn(Param::USE_LEGACY_TILT_SHIFT)) {
        return getLegacyTransform({horizontal, isAutomatic ? -vertical : vertical},
                                  {values[Param::HORIZONTAL_SHIFT], values[Param::VERTICAL_SHIFT]});
    }
    Matrix3 tilt;
    tilt.SetRow(0, Normalize(Point3(1.f, 0.f, -horizontal)));
    tilt.SetRow(1, Normalize(Point3(0.f, 1.f, -vertical)));
    return getShiftedView(t).shear * tilt;
}

Camera::ShiftedView Camera::getShiftedView(const TimeValue t) {
    const float fov = GetFOV(t);
    const Point2 shift(at(t)[Param::HORIZONTAL_SHIFT], at(t)[Param::VERTICAL_SHIFT]);
    if (shift == Point2()) {
        return {fov, {}};
    }
    const double halfWidth = std::tan(fov / 2.);
    const Point2 offset = shift * float(2. * halfWidth);
    Matrix3 shear;
    shear.SetRow(2, {offset.x, offset.y, 1.f});

    // The view about the sheared axis that spans the same angle as the shifted film does: the root of a quadratic.
    const double edge = 2. * Length(shift);
    const double span = std::tan(std::atan((edge + 1.) * halfWidth) - std::atan((edge - 1.) * halfWidth));
    const double secant = std::hypot(1., double(Length(offset)));
    const double root = std::hypot(1., secant * span);
    const double tangent = (span >= 0. ? root - 1. : -root - 1.) / (secant * span);
    return {float(2. * std::atan(tangent)), shear};
}

} // namespace Tamrix
