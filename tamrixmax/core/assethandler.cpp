#include "tamrixmax/core/assethandler.h"

namespace Tamrix::MaxAssetHandler {

namespace {

using namespace MaxSDK::AssetManagement;

bool isOfKind(const AssetUser& asset, const AssetType type, const String& extension) {
    return asset.GetType() == type &&
           Io::Path(String(asset.GetFileName().data())).extension().toLowerCaseCopy() == extension;
}

} // namespace

String getAssetId(const AssetUser& asset) {
    std::u16string id = asset.GetIdAsString().str();
    std::erase_if(id, [](const char16_t c) { return c == u'{' || c == u'}'; });
    return String(id).toLowerCaseCopy();
}

bool isImageList(const AssetUser& asset) {
    return isOfKind(asset, kBitmapAsset, u"ifl");
}

bool isFumeFxStat(const AssetUser& asset) {
    return isOfKind(asset, kAnimationAsset, u"stat");
}

Io::Path getFumeFxStatPath(const Io::Path& cache, const int frame) {
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%04d", frame);
    const auto [folder, name, extension] = cache.split(Io::Path::SplitFlag::WITHOUT_EXTENSION);
    return folder / (name + digits + u".stat");
}

} // namespace Tamrix::MaxAssetHandler
