#include "tamrixmaxutils/volumegrid/volumegrid.h"

#include "tamrixmaxshared/conversions.h"

#include <host/assets.h>
#include <host/interface.h>

namespace Tamrix {

using Param = VolumeGridParam;
using namespace MaxSDK::AssetManagement;

namespace {

/// One entry of the file list, read and written at time 0.
class SingleFileAssetAccessor final : public IAssetAccessor {
public:
    SingleFileAssetAccessor(IParamBlock2& block, const int index) : block(block), index(index) {}

    AssetUser GetAsset() const override { return block.GetAssetUser(VolumeGridParam::FILE_PATHS, 0, index); }
    bool SetAsset(const AssetUser& asset) override {
        return block.SetValue(VolumeGridParam::FILE_PATHS, 0, asset, index);
    }
    AssetType GetAssetType() const override { return kExternalLink; }

private:
    IParamBlock2& block;
    const int index;
};

/// The whole sequence as one asset: its first file found, described by the name of its last.
class SequenceAssetAccessor final : public IAssetAccessor {
public:
    explicit SequenceAssetAccessor(IParamBlock2& block) {
        const int count = block.Count(VolumeGridParam::FILE_PATHS);
        const auto resolves = [&block](const int i) {
            MSTR path;
            const AssetUser entry = block.GetAssetUser(VolumeGridParam::FILE_PATHS, 0, i);
            return entry.GetId() != kInvalidId && entry.GetFullFilePath(path);
        };
        for (int i = 0; i < count; ++i) {
            if (resolves(i)) {
                asset = block.GetAssetUser(VolumeGridParam::FILE_PATHS, 0, i);
                break;
            }
        }
        for (int i = count - 1; i >= 0; --i) {
            if (resolves(i)) {
                description = toMstr(
                    Io::Path(fromMstr(block.GetAssetUser(VolumeGridParam::FILE_PATHS, 0, i).GetFileName())).fileName());
                break;
            }
        }
    }

    AssetUser GetAsset() const override { return asset; }
    /// A sequence is not moved as one file.
    bool SetAsset(const AssetUser&) override { return true; }
    AssetType GetAssetType() const override { return kExternalLink; }
    const MCHAR* GetAssetClientDesc() const override { return description.data(); }
    bool IsAssetPathWritable() const override { return false; }

private:
    AssetUser asset;
    MSTR description;
};

} // namespace

void VolumeGrid::EnumAuxFiles(AssetEnumCallback& callback, const DWORD flags) {
    if (flags & FILE_ENUM_CHECK_AWORK1) {
        if (TestAFlag(A_WORK1)) {
            return;
        }
        SetAFlag(A_WORK1);
    }
    if (flags & FILE_ENUM_RENDER) {
        const int count = pblock->Count(Param::FILE_PATHS);
        if (flags & FILE_ENUM_ACCESSOR_INTERFACE) {
            auto& declarer = static_cast<IEnumAuxAssetsCallback&>(callback);
            constexpr DWORD ONE_BY_ONE =
                FILE_ENUM_ACCESSOR_INTERFACE | FILE_ENUM_CHECK_AWORK1 | FILE_ENUM_VP | FILE_ENUM_RENDER;
            if (GetCOREInterface()->IsNetServer() || flags == ONE_BY_ONE) {
                for (int i = 0; i < count; ++i) {
                    SingleFileAssetAccessor accessor(*pblock, i);
                    declarer.DeclareAsset(accessor);
                }
            } else {
                SequenceAssetAccessor accessor(*pblock);
                declarer.DeclareAsset(accessor);
            }
        } else {
            for (int i = 0; i < count; ++i) {
                const AssetUser asset = pblock->GetAssetUser(Param::FILE_PATHS, 0, i);
                if (asset.GetId() == kInvalidId) {
                    continue;
                }
                if (MSTR path; !(flags & FILE_ENUM_MISSING_ONLY) || !asset.GetFullFilePath(path)) {
                    callback.RecordAsset(asset);
                }
            }
        }
    }
    GeomObject::EnumAuxFiles(callback, flags);
}

} // namespace Tamrix
