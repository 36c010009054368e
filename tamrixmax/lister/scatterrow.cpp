#include "tamrixmax/lister/scatterrow.h"

#include "tamrixlib/containers/stringutils.h"
#include "tamrixmaxshared/contract/scatter.h"
#include "tamrixmaxshared/conversions.h"
#include "tamrixmaxshared/hoststate.h"
#include "tamrixmaxshared/objectstack.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/paramblock.h>
#include <host/units.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Tamrix {

namespace {

using Param = ScatterParam;

constexpr float PERCENT = 100.f;
constexpr float BYTE = 255.f;

using Utils::now;

void redraw() {
    GetCOREInterface()->RedrawViews(now(), REDRAW_NORMAL);
}

Unexpected<String> conversionFailed(const float value) {
    return makeUnexpected(String(u"Failed to convert value ") + toStr(value));
}

} // namespace

Expected<float, String> toDisplayUnits(const float systemValue) {
    String text = fromMstr(FormatUniverseValue(systemValue));
    text.replaceAll(u",", u".");
    const std::string bytes = text.toStdString();
    const auto end = std::ranges::find_if(bytes, [](const char c) { return !std::strchr("0123456789.", c) || !c; });
    float value = 0.f;
    const auto [parsed, error] = std::from_chars(bytes.data(), bytes.data() + (end - bytes.begin()), value);
    if (error != std::errc() || parsed == bytes.data()) {
        return conversionFailed(systemValue);
    }
    return value;
}

Expected<float, String> fromDisplayUnits(const float displayValue) {
    String text = Utils::toString(displayValue);
    text.replaceAll(u".", String(std::u16string_view(std::u16string(1, Utils::decimalPointCharacter()))));
    BOOL valid = TRUE;
    const float value = DecodeUniverseValue(toMstr(text), &valid);
    if (!valid) {
        return conversionFailed(displayValue);
    }
    return value;
}

bool ScatterListerNode::getEnable() const {
    return getBool(Param::ENABLE);
}
void ScatterListerNode::setEnable(const bool on) {
    write(Param::ENABLE, BOOL(on));
}

Rgb ScatterListerNode::getWireColor() const {
    const DWORD color = getNode()->GetWireColor();
    const auto component = [&](const int shift) { return float((color >> shift) & 0xff) / BYTE; };
    return Rgb(component(0), component(8), component(16), 1.f);
}

void ScatterListerNode::setWireColor(const Rgb& color) {
    const auto byte = [](const float value) { return DWORD(std::lround(std::clamp(value * BYTE, 0.f, BYTE))); };
    getNode()->SetWireColor(byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16);
}

int ScatterListerNode::getScatterType() const {
    return getInt(Param::SCATTER_TYPE);
}
void ScatterListerNode::setScatterType(const int type) {
    write(Param::SCATTER_TYPE, type);
}
int ScatterListerNode::getPrevizType() const {
    return getInt(Param::PREVIZ_TYPE);
}
void ScatterListerNode::setPrevizType(const int type) {
    write(Param::PREVIZ_TYPE, type);
}
int ScatterListerNode::getDisplayCount() const {
    return getInt(Param::DISPLAY_COUNT);
}
void ScatterListerNode::setDisplayCount(const int count) {
    write(Param::DISPLAY_COUNT, count);
}
float ScatterListerNode::getPointCloudPercent() const {
    return getFloat(Param::POINT_CLOUD_FRACTION) * PERCENT;
}
void ScatterListerNode::setPointCloudPercent(const float percent) {
    write(Param::POINT_CLOUD_FRACTION, percent * 0.01f);
}
int ScatterListerNode::getCount() const {
    return getInt(Param::COUNT);
}
void ScatterListerNode::setCount(const int count) {
    write(Param::COUNT, count);
}
int ScatterListerNode::getSurfaceType() const {
    return getInt(Param::SURFACE_TYPE);
}
void ScatterListerNode::setSurfaceType(const int type) {
    write(Param::SURFACE_TYPE, type);
}

int ScatterListerNode::getInstanceCount() const {
    return getInt(getScatterType() == ScatterType::VOLUME ? Param::VOLUME_COUNT : Param::SURFACE_COUNT);
}

void ScatterListerNode::setInstanceCount(const int count) {
    switch (getScatterType()) {
    case ScatterType::SURFACE:
        write(Param::SURFACE_COUNT, count);
        break;
    case ScatterType::VOLUME:
        write(Param::VOLUME_COUNT, count);
        break;
    default:
        break;
    }
}

bool ScatterListerNode::getUseDensity() const {
    return getBool(getScatterType() == ScatterType::VOLUME ? Param::INSTANCES_USE_DENSITY_VOLUME
                                                           : Param::INSTANCES_USE_DENSITY);
}

void ScatterListerNode::setUseDensity(const bool on) {
    switch (getScatterType()) {
    case ScatterType::SURFACE:
        write(Param::INSTANCES_USE_DENSITY, BOOL(on));
        break;
    case ScatterType::VOLUME:
        write(Param::INSTANCES_USE_DENSITY_VOLUME, BOOL(on));
        break;
    default:
        break;
    }
}

ParamID ScatterListerNode::densitySizeParam() const {
    switch (getScatterType()) {
    case ScatterType::SURFACE:
        return Param::INSTANCES_DENSITY_SQUARE_SIZE;
    case ScatterType::VOLUME:
        return Param::INSTANCES_VOLUME_DENSITY_CUBE_SIZE;
    default:
        return 0;
    }
}

// A spline scatter has no density size: it reads as 0 and takes no writes.
float ScatterListerNode::getDensitySize() const {
    const ParamID id = densitySizeParam();
    if (id == 0) {
        return 0.f;
    }
    const float value = getFloat(id);
    const Expected<float, String> shown = toDisplayUnits(value);
    return shown ? *shown : value;
}

float ScatterListerNode::getDensitySizeDefault() const {
    IParamBlock2* const block = getBlock();
    const ParamID id = densitySizeParam();
    if (!block || id == 0) {
        return 0.f;
    }
    const float value = block->GetParamDef(id).def.f;
    const Expected<float, String> shown = toDisplayUnits(value);
    return shown ? *shown : value;
}

void ScatterListerNode::setDensitySize(const float size) {
    const ParamID id = densitySizeParam();
    if (id == 0) {
        return;
    }
    if (const Expected<float, String> value = fromDisplayUnits(size)) {
        write(id, *value);
    }
}

int ScatterListerNode::getSeed() const {
    return getInt(Param::SEED);
}
void ScatterListerNode::setSeed(const int seed) {
    write(Param::SEED, seed);
}
bool ScatterListerNode::getTemporalConsistency() const {
    return getBool(Param::TEMPORAL_CONSISTENCY);
}
void ScatterListerNode::setTemporalConsistency(const bool on) {
    write(Param::TEMPORAL_CONSISTENCY, BOOL(on));
}
bool ScatterListerNode::getCollisionDetect() const {
    return getBool(Param::COLLISION_DETECT);
}
void ScatterListerNode::setCollisionDetect(const bool on) {
    write(Param::COLLISION_DETECT, BOOL(on));
}
bool ScatterListerNode::getAutomaticUpdates() const {
    return getBool(Param::AUTOMATIC_UPDATES);
}
void ScatterListerNode::setAutomaticUpdates(const bool on) {
    write(Param::AUTOMATIC_UPDATES, BOOL(on));
}

void ScatterListerNode::regenerate() {
    const TimeValue t = now();
    ::Object* const object = Utils::getBaseObject(getNode(), t);
    if (!object || object->ClassID() != TAMRIX_SCATTER_CLASS_ID) {
        return;
    }
    if (auto* const scatter = dynamic_cast<Scatter::FpInterface*>(object->GetInterface(SCATTER_FP_INTERFACE_ID))) {
        scatter->update(Interval(t, t), t);
        redraw();
    }
}

} // namespace Tamrix
