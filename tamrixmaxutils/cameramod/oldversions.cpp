#include "tamrixmaxutils/cameramod/oldversions.h"

#include "tamrixmaxshared/contract/cameramod.h"
#include "tamrixmaxshared/gamma.h"

#include <cmath>

namespace Tamrix {

namespace {

using Param = CameraModParam;

// The versions that brought a change.
constexpr DWORD EXPOSURE_SWITCH = 5656;
constexpr DWORD NEW_TINT_AND_SATURATION = 5657;
/// The first blocks were saved without a version, and may answer any number.
constexpr DWORD LAST_PLAUSIBLE_VERSION = 5757;

constexpr float OLD_SATURATION_STRENGTH = 0.3f;

} // namespace

void convertOldCameraMod(IParamBlock2& block, const DWORD savedVersion) {
    if (savedVersion >= NEW_TINT_AND_SATURATION && savedVersion <= LAST_PLAUSIBLE_VERSION) {
        return;
    }
    if (savedVersion != EXPOSURE_SWITCH) {
        block.SetValue(Param::OVERRIDE_SIMPLE_EXPOSURE, 0, TRUE);
    }
    const auto encode = [exponent = 1.f / Utils::getDisplayGamma()](const float c) { return std::pow(c, exponent); };
    const Color tint = block.GetColor(Param::COLOR_TINT);
    block.SetValue(Param::COLOR_TINT, 0, Color(encode(tint.r), encode(tint.g), encode(tint.b)));
    if (const float saturation = block.GetFloat(Param::SATURATION); saturation > 0.f) {
        block.SetValue(Param::SATURATION, 0, saturation * OLD_SATURATION_STRENGTH);
    }
}

} // namespace Tamrix
