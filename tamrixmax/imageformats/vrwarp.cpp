#include "tamrixmax/imageformats/vrwarp.h"

#include <host/units.h>

#include <cmath>
#include <cstdio>

namespace Tamrix {
namespace {

constexpr float DEGREES_PER_RADIAN = 57.295776f;
constexpr float FULL_TURN = 6.2831855f;
constexpr float MIN_RADIUS = 0.5f;
constexpr float MAX_RADIUS = 40.f;
constexpr int MILLIMETRES = 3;
constexpr double METRES_PER_MILLIMETRE = 0.001;

/// As %g does: at most six significant digits.
String formatNumber(const float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(value));
    return String::fromUtf8(text);
}

/// Only what would end the string or break the text: quotes, backslashes and control characters.
String escapeJson(const String& text) {
    String escaped;
    for (const char16_t unit : text) {
        if (unit == u'"' || unit == u'\\') {
            escaped << u'\\' << unit;
        } else if (unit < 0x20) {
            char code[8];
            std::snprintf(code, sizeof(code), "\\u%04x", unsigned(unit));
            escaped << String::fromUtf8(code);
        } else {
            escaped << unit;
        }
    }
    return escaped;
}

String quoted(const char16_t* const name, const String& value) {
    return String(u"\"") + name + u"\": \"" + value + u"\"";
}

} // namespace

VrDirection VrWarpData::direction(const VrWarp& warp, const float motion) const {
    // The camera record holds the transform from the world to the camera.
    const AffineTm toWorld = camera.transform.at(motion).inverse();
    const Pos eye = toWorld.getTranslation();
    // The camera looks down its -Z with Y up.
    const Dir ahead = normalize(toWorld.transformDir(-Dir::UNIT_Z));
    const Dir up = toWorld.transformDir(Dir::UNIT_Y);

    const Dir toWarp = warp.position - eye;
    const float distance = length(toWarp);
    const Dir way = toWarp / distance;
    VrDirection result;
    result.radius = warp.radius ? *warp.radius
                                : std::max(MIN_RADIUS, std::min(MAX_RADIUS, float(GetMasterScale(MILLIMETRES) *
                                                                                  distance * METRES_PER_MILLIMETRE)));
    const Dir side = cross(ahead, up);
    const Dir above = normalize(cross(side, ahead));
    const Dir right = normalize(cross(ahead, above));
    const float a = dot(way, ahead);
    const float b = dot(way, right);
    const float c = dot(way, above);
    float longitude = std::atan2(b, a);
    if (longitude >= FULL_TURN / 2.f || (a == 0.f && b == 0.f)) {
        longitude = -FULL_TURN / 2.f;
    }
    result.longitude = longitude * DEGREES_PER_RADIAN;
    result.latitude = std::asin(std::clamp(c, -1.f, 1.f)) * DEGREES_PER_RADIAN;
    if (result.longitude >= 180.f) {
        result.longitude = -180.f;
    }
    return result;
}

String VrWarpData::toJson(const float motion) const {
    String json = u"{ \"Warps\": [ ";
    for (int i = 0; i < warps.size(); ++i) {
        const VrWarp& warp = warps[i];
        const VrDirection seen = direction(warp, motion);
        json << u"{" << quoted(u"Name", escapeJson(warp.name)) << u","
             << quoted(u"DestinationId", escapeJson(warp.destinationId)) << u","
             << quoted(u"Latitude", formatNumber(seen.latitude)) << u","
             << quoted(u"Longitude", formatNumber(seen.longitude)) << u","
             << quoted(u"Radius", formatNumber(seen.radius)) << u"," << quoted(u"Size", formatNumber(warp.size)) << u"}"
             << (i + 1 < warps.size() ? u"," : u"");
    }
    return json << u"]}";
}

String VrWarpData::toDescription(const float motion) const {
    String text = u"$";
    for (const VrWarp& warp : warps) {
        const VrDirection seen = direction(warp, motion);
        text << warp.name << u"%" << warp.destinationId << u"%" << formatNumber(seen.longitude) << u"%"
             << formatNumber(seen.latitude) << u"%" << formatNumber(seen.radius) << u"%" << formatNumber(warp.size)
             << u"$";
    }
    return text;
}

} // namespace Tamrix
