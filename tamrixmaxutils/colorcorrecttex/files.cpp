#include "tamrixmaxutils/colorcorrecttex/colorcorrecttex.h"

#include "tamrixmaxutils/framework/fileparam.h"
#include "tamrixmaxutils/framework/postload.h"

#include <host/assets.h>

namespace Tamrix {

namespace {

using Param = ColorCorrectTexParam;

/// The block's first version; a block from before it has no version of its own.
constexpr DWORD FIRST_VERSION = 1983712;
/// Before it, positive saturations were about three times as strong.
constexpr DWORD SATURATION_RESCALED_VERSION = 1983713;
constexpr DWORD CURRENT_VERSION = 1983714;
constexpr DWORD LAST_KNOWN_VERSION = 1983814;
constexpr float OLD_SATURATION_SCALE = 0.3f;

void convertOldColorCorrect(IParamBlock2& block, const DWORD savedVersion) {
    if (savedVersion >= CURRENT_VERSION && savedVersion <= LAST_KNOWN_VERSION) {
        return;
    }
    if (savedVersion != SATURATION_RESCALED_VERSION) {
        const float saturation = block.GetFloat(Param::SATURATION, 0);
        block.SetValue(Param::SATURATION, 0, saturation > 0.f ? saturation * OLD_SATURATION_SCALE : saturation);
    }
    // Scenes that switched the old option off keep seeing it.
    if (!block.GetInt(Param::AFFECTED_BY_COLOR_MAPPING, 0)) {
        block.SetValue(Param::SHOW_AFFECTED_BY_COLOR_MAPPING, 0, TRUE);
    }
}

} // namespace

IOResult ColorCorrectTex::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldColorCorrect);
    return DisplayableTexmapMixin::Load(load);
}

void ColorCorrectTex::EnumAuxFiles(AssetEnumCallback& callback, const DWORD flags) {
    if ((flags & FILE_ENUM_CHECK_AWORK1) && TestAFlag(A_WORK1)) {
        return;
    }
    reportFileParam(*pblock, Param::LUT_FILE, MaxSDK::AssetManagement::kPhotometricAsset, callback, flags);
    DisplayableTexmapMixin::EnumAuxFiles(callback, flags);
}

} // namespace Tamrix
