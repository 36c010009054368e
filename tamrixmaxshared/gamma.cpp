#include "tamrixmaxshared/gamma.h"

#include "tamrixlib/utility/optional.h"
#include "tamrixmaxshared/contract/bitmaptex.h"
#include "tamrixmaxshared/contract/normaltex.h"
#include "tamrixmaxshared/walks.h"

#include <host/bitmap.h>
#include <host/gamma.h>
#include <host/paramblock.h>
#include <host/stdmaterials.h>

namespace Tamrix::Utils {
namespace {

/// What the normal map's "Add gamma to input" makes up for.
constexpr float ADDED_GAMMA = 2.2f;
constexpr float GAMMA_TOLERANCE = 1e-4f;

bool isLinearFormat(const String& fileName) {
    const String name = fileName.toLowerCaseCopy();
    return name.endsWith(u".exr") || name.endsWith(u".hdr");
}

Optional<float> getInputGamma(::BitmapTex& map, const TimeValue t) {
    const Bitmap* bitmap = isLinearFormat(map.GetMapName()) ? nullptr : map.GetBitmap(t);
    if (!bitmap) {
        return {};
    }
    return bitmap->GetBitmapInfo().GetEffectiveGamma();
}

Optional<float> getInputGamma(IBitmapTex& map, const TimeValue t) {
    const float gamma = map.getImageGamma();
    if (gamma == IBitmapTex::NO_IMAGE_GAMMA || isLinearFormat(map.getFilePath(t))) {
        return {};
    }
    return gamma == IBitmapTex::AUTOMATIC_GAMMA ? getFileInGamma() : gamma;
}

/// Nothing for a map without an image, or with one that has no gamma.
Optional<float> getInputGamma(Texmap& map, const TimeValue t) {
    if (::BitmapTex* hostMap = GetIBitmapTextInterface(&map)) {
        return getInputGamma(*hostMap, t);
    }
    if (auto* ourMap = dynamic_cast<IBitmapTex*>(&map)) {
        return getInputGamma(*ourMap, t);
    }
    return {};
}

} // namespace

float getDisplayGamma() {
    return gammaMgr.IsEnabled() ? gammaMgr.GetDisplayGamma() : 1.f;
}

float getFileInGamma() {
    return gammaMgr.IsEnabled() ? gammaMgr.GetFileInGamma() : 1.f;
}

bool checkNormalMapGamma(Texmap* normalMap, const TimeValue t) {
    if (!normalMap || normalMap->NumSubTexmaps() == 0) {
        return false;
    }
    const bool addsGamma = normalMap->ClassID() == NORMAL_TEX_CLASS_ID &&
                           normalMap->GetParamBlock(0)->GetInt(NormalTexParam::ADD_GAMMA, t);
    const float expected = addsGamma ? ADDED_GAMMA : 1.f;
    return !forEachTexmap(normalMap->GetSubTexmap(0), [&](Texmap* map) {
        return std::abs(getInputGamma(*map, t).valueOr(expected) - expected) <= GAMMA_TOLERANCE;
    });
}

} // namespace Tamrix::Utils
