#include "tamrixmaxutils/camera/oldversions.h"

#include "tamrixmaxshared/contract/camera.h"

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

using Param = CameraParam;

// The versions that brought a change.
constexpr DWORD FIRST_TILT_SHIFT = 68454;
constexpr DWORD PHYSICAL_TILT_SHIFT = 68456;
constexpr DWORD BOKEH_ANISOTROPY = 68457;
constexpr DWORD CENTERED_SHUTTER_OFFSET = 68458;

bool usesTiltOrShift(const IParamBlock2& block) {
    constexpr ParamID PARAMS[] = {Param::AUTO_VERTICAL_TILT, Param::VERTICAL_TILT, Param::VERTICAL_SHIFT,
                                  Param::HORIZONTAL_TILT, Param::HORIZONTAL_SHIFT};
    constexpr float NEGLIGIBLE = 1e-4f;
    return std::ranges::any_of(PARAMS, [&block](const ParamID id) {
        float value = 0.f;
        Interval valid = FOREVER;
        block.GetValue(id, 0, value, valid);
        return std::abs(value) > NEGLIGIBLE || valid != FOREVER;
    });
}

} // namespace

void convertOldCamera(IParamBlock2& block, const DWORD savedVersion) {
    if (savedVersion >= FIRST_TILT_SHIFT && savedVersion < PHYSICAL_TILT_SHIFT) {
        const int isLegacy = usesTiltOrShift(block);
        block.SetValue(Param::SHOW_LEGACY_UI, 0, isLegacy);
        block.SetValue(Param::USE_LEGACY_TILT_SHIFT, 0, isLegacy);
    }
    if (savedVersion < BOKEH_ANISOTROPY) {
        block.SetValue(Param::BOKEH_ANISOTROPY, 0, 0.f);
    }
    if (savedVersion < CENTERED_SHUTTER_OFFSET) {
        block.SetValue(Param::SHUTTER_OFFSET, 0, 2.f * block.GetFloat(Param::SHUTTER_OFFSET) - 1.f);
    }
}

} // namespace Tamrix
