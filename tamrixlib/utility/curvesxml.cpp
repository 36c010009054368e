#include "tamrixlib/io/xmlvalidator.h"
#include "tamrixlib/io/xmlwriter.h"
#include "tamrixlib/utility/curves.h"

#include <algorithm>

namespace Tamrix {

namespace {

constexpr const char16_t* COLOR_CURVE = u"colorCurve";
constexpr const char16_t* INTERPOLATION = u"interpolation";
constexpr const char16_t* CONTROL_POINT = u"controlPoint";

struct ChannelElement {
    CurveChannel channel;
    const char16_t* name;
};

constexpr ChannelElement CHANNEL_ELEMENTS[] = {{CurveChannel::Red, u"red"},
                                               {CurveChannel::Green, u"green"},
                                               {CurveChannel::Blue, u"blue"},
                                               {CurveChannel::Master, u"master"}};

CurveInterpolation importInterpolation(const XmlValidator& validator, const XmlReaderNode& node) {
    const std::int64_t value = Detail::stringToValue(node.getValue(), CURVE_INTERPOLATION_NAMES);
    if (value == Detail::UNKNOWN_ENUM_VALUE) {
        validator.fail(node,
                       u"Invalid curve interpolation type. Allowed values are: 'PiecewiseCubic', 'PiecewiseLinear'.");
    }
    return static_cast<CurveInterpolation>(value);
}

Vector2 importPoint(const XmlValidator& validator, const XmlReaderNode& node) {
    const Stack<String> numbers = node.getValue().trimmed().explode(u" ", String::ExplodeMode::DROP_EMPTY);
    Vector2 point;
    if (numbers.size() != 2 || !fromStr(numbers[0], point.x) || !fromStr(numbers[1], point.y)) {
        validator.fail(node, u"Invalid value of curve control point.");
    }
    return Vector2(std::max(point.x, 0.f), std::max(point.y, 0.f));
}

Curve importCurve(const XmlValidator& validator, const XmlReaderNode& node) {
    using enum XmlValidatorFlag;
    validator.validateChildren(node, {{INTERPOLATION, 1, 1, {NON_EMPTY, LEAF}},
                                      {CONTROL_POINT, 1, XmlValidator::AllowedChild::UNLIMITED, {XY, LEAF}}});
    const CurveInterpolation interpolation = importInterpolation(validator, *node.getChild(INTERPOLATION));
    Stack<Vector2> points;
    for (const XmlReaderNode& point : node.getAllChildren(CONTROL_POINT)) {
        points.push(importPoint(validator, point));
    }
    std::ranges::sort(points, {}, &Vector2::x);
    return Curve(points, interpolation);
}

} // namespace

XmlWriterNode ColorCurve::exportColorCurve() const {
    XmlWriterNode root(COLOR_CURVE);
    for (const auto& [channel, name] : CHANNEL_ELEMENTS) {
        const Curve& curve = (*this)[channel];
        XmlWriterNode& element = root.addChild(name);
        element.addChild(INTERPOLATION, Detail::valueToString(curve.interpolation, CURVE_INTERPOLATION_NAMES));
        for (const Vector2& point : curve.points) {
            element.addChild(CONTROL_POINT, toStr(point.x) + u' ' + toStr(point.y));
        }
    }
    return root;
}

bool ColorCurve::importColorCurve(const XmlValidator& validator, const XmlReaderNode& node) {
    const XmlReaderNode* root = node.getChild(COLOR_CURVE);
    if (!root) {
        return false;
    }
    validator.validateChildren(*root,
                               {{u"red", 1, 1, {}}, {u"green", 1, 1, {}}, {u"blue", 1, 1, {}}, {u"master", 1, 1, {}}});
    for (const auto& [channel, name] : CHANNEL_ELEMENTS) {
        (*this)[channel] = importCurve(validator, *root->getChild(name));
    }
    return true;
}

} // namespace Tamrix
