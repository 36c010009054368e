#include "tamrixmaxshared/iesprofile.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/iesparser.h"
#include "tamrixlib/io/textstream.h"
#include "tamrixmaxshared/contract/light.h"
#include "tamrixmaxshared/conversions.h"

#include <host/paramblock.h>

namespace Tamrix {

IesProfile loadIesProfile(const IParamBlock2& block, const bool force) {
    using namespace MaxSDK::AssetManagement;
    using enum IesProfile::State;

    const AssetUser asset = block.GetAssetUser(LightParam::IES_FILE);
    if (asset.GetId() == kInvalidId || !(force || block.GetInt(LightParam::IES_ON))) {
        return {};
    }
    MSTR resolved;
    if (!asset.GetFullFilePath(resolved)) {
        return {.state = MISSING, .path = fromMstr(asset.GetFileName())};
    }
    const String path = fromMstr(resolved);
    const Io::Path file(path);
    try {
        Io::TextInputStream stream(file, Io::TextEncoding::AUTODETECT, Io::TextInputStream::Open::NORMALIZE_NEWLINES);
        const IesLight light = IesParser().parseIesLight(stream);
        return {LOADED, light.distribution, path, light.header};
    } catch (const Exception& failure) {
        return {.state = Io::fileExists(file) ? INVALID : MISSING, .path = path, .info = failure.getMessage()};
    }
}

} // namespace Tamrix
