#include "tamrixmaxutils/mtl/mtl.h"

namespace Tamrix {

Color Mtl::GetSelfIllumColor(int, BOOL) {
    const float level = std::max(pblock->GetFloat(MtlParam::LEVEL_SELF_ILLUM, now()), 0.f);
    return pblock->GetColor(MtlParam::COLOR_SELF_ILLUM, now()) * level;
}

int Mtl::MapSlotType(const int slot) {
    const bool isBackground = slot == MtlSlot::REFLECT_BG_OVERRIDE.index || slot == MtlSlot::REFRACT_BG_OVERRIDE.index;
    return isBackground ? MAPSLOT_ENVIRON : MAPSLOT_TEXTURE;
}

} // namespace Tamrix
