#pragma once

#include "tamrixlib/common/enumtable.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/math/vector2.h"

namespace Tamrix {

class XmlReaderNode;
class XmlWriterNode;
struct XmlValidator;

/// The cubic rules differ in how a point's tangent weighs its two neighbours.
enum class CurveInterpolation { PiecewiseCubic, PiecewiseLinear, PiecewiseCubicUniform, PiecewiseCubicChordal };

inline constexpr auto CURVE_INTERPOLATION_NAMES = makeEnumTable({
    {CurveInterpolation::PiecewiseCubic, u"PiecewiseCubic"},
    {CurveInterpolation::PiecewiseLinear, u"PiecewiseLinear"},
    {CurveInterpolation::PiecewiseCubicUniform, u"PiecewiseCubicUniform"},
    {CurveInterpolation::PiecewiseCubicChordal, u"PiecewiseCubicChordal"},
});

enum class CurveChannel { Master, Red, Green, Blue };

inline constexpr auto CURVE_CHANNEL_NAMES = makeEnumTable({
    {CurveChannel::Master, u"Master"},
    {CurveChannel::Red, u"Red"},
    {CurveChannel::Green, u"Green"},
    {CurveChannel::Blue, u"Blue"},
});

/// A function through control points, continued in a straight line beyond them.
struct TAMRIXLIB_API Curve {
    /// At least two, in ascending x.
    Stack<Vector2> points;
    CurveInterpolation interpolation = CurveInterpolation::PiecewiseCubic;

    /// The identity.
    Curve();
    /// Fewer than two points give those of the identity.
    Curve(ArrayView<const Vector2> points, CurveInterpolation interpolation);

    float operator()(float x) const;

    /// Points may differ by a millionth.
    bool operator==(const Curve& other) const;

    /// Whether this is the default curve, interpolation included.
    bool isIdentity() const;
};

/// A curve for each of red, green and blue, followed by a master curve for all three.
class TAMRIXLIB_API ColorCurve {
public:
    static constexpr int CHANNEL_COUNT = 4;

    ColorCurve() = default;
    /// In the order of CurveChannel.
    explicit ColorCurve(StaticArray<Curve, CHANNEL_COUNT> curves) : curves(std::move(curves)) {}

    Curve& operator[](const CurveChannel channel) { return curves[static_cast<int>(channel)]; }
    const Curve& operator[](const CurveChannel channel) const { return curves[static_cast<int>(channel)]; }

    /// Never negative.
    Rgb operator()(const Rgb& color) const;

    bool operator==(const ColorCurve& other) const = default;

    XmlWriterNode exportColorCurve() const;

    /// Reads the node's "colorCurve" child and returns whether there was one. A malformed one throws the validator's
    /// Exception; the channels before the fault are then already replaced.
    bool importColorCurve(const XmlValidator& validator, const XmlReaderNode& node);

private:
    StaticArray<Curve, CHANNEL_COUNT> curves;
};

} // namespace Tamrix
