#include "tamrixmax/interactive/referencewalk.h"

#include "tamrixlib/io/filesystem.h"
#include "tamrixmax/core/assethandler.h"
#include "tamrixmax/core/environment.h"

#include <engine/drslave.h>
#include <host/bitmap.h>
#include <host/hold.h>
#include <host/paramblock.h>
#include <host/stdmaterials.h>

namespace Tamrix {

namespace {

using namespace MaxSDK::AssetManagement;

constexpr DWORD MISSING_RENDER_FILES = FILE_ENUM_RENDER | FILE_ENUM_MISSING_ONLY | FILE_ENUM_1STSUB_MISSING |
                                       FILE_ENUM_DONT_RECURSE | FILE_ENUM_SKIP_VPRENDER_ONLY;

constexpr int ALPHA_FROM_IMAGE = 0;
constexpr int ALPHA_OPAQUE = 2;

/// The host's Bitmap map would read an alpha channel that its image does not have.
void fixBitmapAlphaSource(Texmap& map) {
    IParamBlock2& block = *map.GetParamBlock(0);
    const PBBitmap* const bitmap = block.GetBitmap(BMTEX_BITMAP);
    // Nothing is known of an image that is missing, and the setting must still be there when it is back.
    const bool lacksAlpha = bitmap && bitmap->bm && !(bitmap->bi.Flags() & MAP_HAS_ALPHA);
    if (lacksAlpha && block.GetInt(BMTEX_ALPHA_SOURCE) == ALPHA_FROM_IMAGE) {
        const SuspendAll noUndoOrKeys;
        block.SetValue(BMTEX_ALPHA_SOURCE, 0, ALPHA_OPAQUE);
    }
}

bool isPresent(const AssetUser& asset) {
    const Io::Path path{String(asset.GetFileName().data())};
    if (path.isEmpty() || !asset.GetFullFilePath().isNull() || Io::fileExists(path)) {
        return true;
    }
    return MaxAssetHandler::isFumeFxStat(asset) &&
           Io::fileExists(MaxAssetHandler::getFumeFxStatPath(path, DrSlave::get().getFrame()));
}

} // namespace

void MyEnum::begin(const TimeValue t) {
    time = t;
    BeginEnumeration(true);
}

void MyEnum::end() {
    EndEnumeration();
    time = TIME_NegInfinity;
}

void MyEnum::walk(ReferenceMaker& top) {
    top.EnumRefHierarchy(*this, true, true, true, true);
}

void BeginEnum::begin(const TimeValue t) {
    auxFileFlags = MISSING_RENDER_FILES | (isDrSlave() ? FILE_ENUM_ACCESSOR_INTERFACE : 0);
    MyEnum::begin(t);
}

int BeginEnum::proc(ReferenceMaker* const maker) {
    maker->RenderBegin(time, 0);
    if (auto* const map = asMap(maker)) {
        map->LoadMapFiles(time);
        if (collectMap) {
            collectMap(map);
        }
        if (map->ClassID() == Class_ID(BMTEX_CLASS_ID, 0)) {
            fixBitmapAlphaSource(*map);
        }
    }
    maker->EnumAuxFiles(*this, auxFileFlags);
    return REF_ENUM_CONTINUE;
}

void BeginEnum::end() {
    missingAssets.clear();
    MyEnum::end();
}

void BeginEnum::RecordAsset(const AssetUser& asset) {
    if (asset.GetId() != kInvalidId) {
        missingAssets.emplace(asset.GetFileName().data(), asset);
    }
}

void BeginEnum::DeclareAsset(IAssetAccessor& accessor) {
    const AssetUser asset = accessor.GetAsset();
    if (!isDrSlave() || isPresent(asset)) {
        return;
    }
    DrSlave& slave = DrSlave::get();
    const AssetType type = accessor.GetAssetType();
    const Io::Path copy = slave.fetchFile(asset.GetFileName().data(), MaxAssetHandler::getAssetId(asset));
    if (type != kBitmapAsset) {
        slave.setLogger(MaxEnvironment::get().shareLogger());
    }
    accessor.SetAsset(IAssetManager::GetInstance()->GetAsset(copy.nativeStr().cStr(), type, true));
}

void BeginEnum::DeclareGroup(IAssetAccessor& accessor) {
    if (MaxAssetHandler::isImageList(accessor.GetAsset())) {
        DeclareAsset(accessor);
    }
}

int EndEnum::proc(ReferenceMaker* const maker) {
    maker->RenderEnd(time);
    return REF_ENUM_CONTINUE;
}

} // namespace Tamrix
