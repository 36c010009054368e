#include "tamrixmax/mapexport/mapexporter.h"

#include <host/curvecontrol.h>
#include <host/paramblock.h>

#include <algorithm>

namespace Tamrix {
namespace {

namespace Falloff = HostMap::Falloff;
using Falloff::Direction;
using Falloff::Type;

struct Axis {
    Direction direction;
    const char16_t* mode;
    Dir vector;
};

constexpr Axis AXES[] = {
    {Direction::VIEW, u"view", Dir::UNIT_Z},     {Direction::CAMERA_X, u"view", Dir::UNIT_X},
    {Direction::CAMERA_Y, u"view", Dir::UNIT_Y}, {Direction::LOCAL_X, u"local", Dir::UNIT_X},
    {Direction::LOCAL_Y, u"local", Dir::UNIT_Y}, {Direction::LOCAL_Z, u"local", Dir::UNIT_Z},
    {Direction::WORLD_X, u"world", Dir::UNIT_X}, {Direction::WORLD_Y, u"world", Dir::UNIT_Y},
    {Direction::WORLD_Z, u"world", Dir::UNIT_Z},
};

bool isDefault(ICurve& curve, const TimeValue t) {
    const auto isCornerAt = [&](const int index, const float value) {
        const CurvePoint point = curve.GetPoint(t, index);
        return point.p.y == value && !(point.flags & CURVEP_BEZIER);
    };
    return curve.GetNumPts() == 2 && isCornerAt(0, 0.f) && isCornerAt(1, 1.f);
}

/// The engine's falloff is 1 where the host's is 0, so the curve is turned about its middle.
XmlWriterNode& exportMixCurve(const MapExport& source, XmlWriterNode& element) {
    Texmap& map = source.map;
    auto* curves = dynamic_cast<ICurveCtl*>(
        Falloff::CURVE_REFERENCE < map.NumRefs() ? map.GetReference(Falloff::CURVE_REFERENCE) : nullptr);
    if (!curves) {
        return element;
    }
    Interval valid = FOREVER;
    curves->Update(source.time, valid);
    ICurve& curve = *curves->GetControlCurve(0);
    if (isDefault(curve, source.time)) {
        return element;
    }
    constexpr int STEPS = 50;
    for (int i = 0; i <= STEPS; ++i) {
        const float position = float(i) / STEPS;
        element.addChild(u"point", 1.f - curve.GetValue(source.time, position))
            .addAttribute(u"position", 1.f - position);
    }
    return addWrapped(setClass(element, u"Curve"));
}

/// Answers the element for the cosine from which the type's ratio is made.
XmlWriterNode& exportType(const MapExport& source, const Type type, XmlWriterNode& element) {
    if (type == Type::TOWARDS_AWAY) {
        setClass(element, u"ToneMap").addChild(u"multiplier", Rgb(-0.5f));
        element.addChild(u"offset", Rgb(0.5f));
        XmlWriterNode& cosine = addWrapped(element);
        cosine.addChild(u"absValue", false);
        return cosine;
    }
    if (type == Type::FRESNEL) {
        setClass(element, u"Fresnel").addChild(u"ior", source.block().GetFloat(Falloff::IOR, source.time));
        return addWrapped(element);
    }
    return element;
}

} // namespace

Translation translateFalloff(const MapExport& source, XmlWriterNode& element) {
    const auto type = Type(source.block().GetInt(Falloff::TYPE, source.time));
    const auto direction = Direction(source.block().GetInt(Falloff::DIRECTION, source.time));
    const Axis* axis = std::ranges::find(AXES, direction, &Axis::direction);

    String unsupported = axis == std::end(AXES) ? u"Unsupported FalloffDirection" : u"";
    if (type < Type::TOWARDS_AWAY || type > Type::FRESNEL) {
        unsupported << (unsupported.isEmpty() ? u"" : u", ") << u"Unsupported FalloffType";
    }
    if (!unsupported.isEmpty()) {
        return makeUnexpected(unsupported);
    }

    setMix(element, u"Falloff");
    XmlWriterNode& cosine = exportType(source, type, exportMixCurve(source, addMapParam(element, u"amountB")));
    setClass(cosine, u"Falloff").addChild(u"axis", axis->vector);
    cosine.addChild(u"mode", axis->mode);

    const bool risesTowardsSide = type == Type::FRESNEL;
    source.exportColorSlot(Falloff::FRONT, risesTowardsSide ? u"a" : u"b", element);
    source.exportColorSlot(Falloff::SIDE, risesTowardsSide ? u"b" : u"a", element);
    return &element;
}

} // namespace Tamrix
