#include "tamrixmax/lister/lightrow.h"

#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/hoststate.h"

#include <host/interface.h>
#include <host/paramblock.h>

namespace Tamrix {

namespace {

using Param = LightParam;

using Utils::now;

} // namespace

bool LightListerNode::getOn() const {
    return getBool(Param::ON);
}
void LightListerNode::setOn(const bool on) {
    write(Param::ON, BOOL(on));
}
float LightListerNode::getIntensity() const {
    return getFloat(Param::INTENSITY);
}
void LightListerNode::setIntensity(const float intensity) {
    write(Param::INTENSITY, intensity);
}
int LightListerNode::getIntensityUnits() const {
    return getInt(Param::INTENSITY_UNITS);
}
void LightListerNode::setIntensityUnits(const int units) {
    write(Param::INTENSITY_UNITS, units);
}
int LightListerNode::getColorMode() const {
    return getInt(Param::COLOR_MODE);
}
void LightListerNode::setColorMode(const int mode) {
    write(Param::COLOR_MODE, mode);
}
Rgb LightListerNode::getColor() const {
    IParamBlock2* const block = getBlock();
    const Color color = block ? block->GetColor(Param::COLOR, now()) : Color();
    return Rgb(color.r, color.g, color.b, 1.f);
}
void LightListerNode::setColor(const Rgb& color) {
    write(Param::COLOR, Color(color.r, color.g, color.b));
}
float LightListerNode::getBlackbodyTemp() const {
    return getFloat(Param::BLACKBODY_TEMP);
}
void LightListerNode::setBlackbodyTemp(const float kelvin) {
    write(Param::BLACKBODY_TEMP, kelvin);
}
int LightListerNode::getShape() const {
    return getInt(Param::SHAPE);
}
void LightListerNode::setShape(const int shape) {
    write(Param::SHAPE, shape);
}
bool LightListerNode::getTwosidedEmission() const {
    return getBool(Param::TWOSIDED_EMISSION);
}
void LightListerNode::setTwosidedEmission(const bool on) {
    write(Param::TWOSIDED_EMISSION, BOOL(on));
}
float LightListerNode::getDirectionality() const {
    return getFloat(Param::DIRECTIONALITY);
}
void LightListerNode::setDirectionality(const float directionality) {
    write(Param::DIRECTIONALITY, directionality);
}
bool LightListerNode::getVisibleDirectly() const {
    return getBool(Param::VISIBLE_DIRECTLY);
}
void LightListerNode::setVisibleDirectly(const bool on) {
    write(Param::VISIBLE_DIRECTLY, BOOL(on));
}
bool LightListerNode::getVisibleRefl() const {
    return getBool(Param::VISIBLE_REFL);
}
void LightListerNode::setVisibleRefl(const bool on) {
    write(Param::VISIBLE_REFL, BOOL(on));
}
bool LightListerNode::getVisibleRefr() const {
    return getBool(Param::VISIBLE_REFR);
}
void LightListerNode::setVisibleRefr(const bool on) {
    write(Param::VISIBLE_REFR, BOOL(on));
}
bool LightListerNode::getOccludeOtherLights() const {
    return getBool(Param::OCCLUDE_OTHER_LIGHTS);
}
void LightListerNode::setOccludeOtherLights(const bool on) {
    write(Param::OCCLUDE_OTHER_LIGHTS, BOOL(on));
}
bool LightListerNode::getIesOn() const {
    return getBool(Param::IES_ON);
}
void LightListerNode::setIesOn(const bool on) {
    write(Param::IES_ON, BOOL(on));
}

} // namespace Tamrix
