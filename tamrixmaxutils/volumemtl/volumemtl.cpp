#include "tamrixmaxutils/volumemtl/volumemtl.h"

#include "tamrixmaxutils/framework/postload.h"

#include <numbers>

namespace Tamrix {

namespace {

using Param = VolumeMtlParam;

constexpr float VIEWPORT_TRANSPARENCY = 0.7f;
constexpr DWORD LAST_KNOWN_VERSION = VOLUME_MTL_BLOCK_VERSION + 100;

} // namespace

Color VolumeMtl::GetDiffuse(int, BOOL) {
    return pblock->GetFloat(Param::ABSORPTION_DIST, now()) > 0.f ? pblock->GetColor(Param::ABSORPTION_COLOR, now())
                                                                 : Color(1.f, 1.f, 1.f);
}

float VolumeMtl::GetXParency(int, BOOL) {
    return VIEWPORT_TRANSPARENCY;
}

Color VolumeMtl::GetSelfIllumColor(int, BOOL) {
    return pblock->GetFloat(Param::EMISSION_DIST, now()) > 0.f ? pblock->GetColor(Param::EMISSION_COLOR, now())
                                                               : Color();
}

IOResult VolumeMtl::Load(ILoad* const load) {
    convertAfterLoad(*load, *this, convertOldVolumeMtl);
    return MaterialTemplate::Load(load);
}

void convertOldVolumeMtl(IParamBlock2& block, const DWORD savedVersion) {
    if (savedVersion < VOLUME_MTL_BLOCK_VERSION || savedVersion > LAST_KNOWN_VERSION) {
        block.SetValue(Param::ABSORPTION_DIST, 0,
                       block.GetFloat(Param::ABSORPTION_DIST) * std::numbers::log2e_v<float>);
    }
}

} // namespace Tamrix
