#include "tamrixmaxutils/framework/fileparam.h"

#include "tamrixlib/io/path.h"
#include "tamrixmaxshared/conversions.h"

#include <host/interface.h>
#include <host/log.h>

namespace Tamrix {

using namespace MaxSDK::AssetManagement;

namespace {

class FileParamAccessor final : public IAssetAccessor {
public:
    FileParamAccessor(IParamBlock2& block, const ParamID id, const AssetType type, const TimeValue t)
        : block(block), id(id), type(type), t(t) {}

    AssetUser GetAsset() const override { return block.GetAssetUser(id); }
    bool SetAsset(const AssetUser& asset) override { return block.SetValue(id, t, asset); }
    AssetType GetAssetType() const override { return type; }

private:
    IParamBlock2& block;
    const ParamID id;
    const AssetType type;
    const TimeValue t;
};

} // namespace

void reportFileParam(IParamBlock2& block, const ParamID id, const AssetType type, AssetEnumCallback& callback,
                     const DWORD flags, const TimeValue t) {
    FileParamAccessor accessor(block, id, type, t);
    const AssetUser asset = accessor.GetAsset();
    if (!(flags & FILE_ENUM_RENDER) || asset.GetId() == kInvalidId) {
        return;
    }
    if (flags & FILE_ENUM_ACCESSOR_INTERFACE) {
        static_cast<IEnumAuxAssetsCallback&>(callback).DeclareAsset(accessor);
    } else if (MSTR path; !(flags & FILE_ENUM_MISSING_ONLY) || !asset.GetFullFilePath(path)) {
        callback.RecordAsset(asset);
    }
}

void reportUnreadableFileParam(IParamBlock2& block, const ParamID id, const AssetType type, AssetEnumCallback& callback,
                               const DWORD flags, const String& problem) {
    const AssetUser asset = block.GetAssetUser(id);
    if (!(flags & FILE_ENUM_RENDER) || !(flags & FILE_ENUM_MISSING_ONLY) || (flags & FILE_ENUM_ACCESSOR_INTERFACE) ||
        asset.GetId() == kInvalidId) {
        reportFileParam(block, id, type, callback, flags);
        return;
    }
    // The file is there, so it is not among those that could not be found: the error says what is wrong with it.
    if (MSTR path; asset.GetFullFilePath(path)) {
        GetCOREInterface()->Log()->LogEntry(SYSLOG_ERROR, NO_DIALOG, u"Asset Error",
                                            toMstr(Io::Path(fromMstr(path)).shownStr()) + u" cannot be read: " +
                                                toMstr(problem));
    } else {
        callback.RecordAsset(asset);
    }
}

} // namespace Tamrix
