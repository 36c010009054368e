#pragma once

// The files that a scene uses, and how they are found.

#include <host/types.h>

#include <memory>

namespace MaxSDK::AssetManagement {

enum AssetType {
    kOtherAsset = 0,
    kBitmapAsset = 1,
    kXRefAsset = 2,
    kPhotometricAsset = 3,
    kAnimationAsset = 4,
    kVideoPost = 5,
    kBatchRender = 6,
    kExternalLink = 7,
    kRenderOutput = 8,
};

/// The same for the same file name and type, in every session.
struct AssetId {
    ULONGLONG high = 0;
    ULONGLONG low = 0;

    auto operator<=>(const AssetId&) const = default;
};
inline constexpr AssetId kInvalidId;

/// One use of a file. A default one, or one with an empty name, is no asset and has kInvalidId.
class HOST_API AssetUser {
public:
    AssetUser() = default;

    AssetId GetId() const;
    /// As "{00000000-0000-0000-0000-000000000000}".
    MSTR GetIdAsString() const;
    AssetType GetType() const;
    /// The name as it was given.
    const MSTR& GetFileName() const;
    /// Where the file is now (see IFileResolutionManager); empty, or false, when it is missing.
    MSTR GetFullFilePath() const;
    /// Also false when the file is there but cannot serve: an image that no format reads, or a file that cannot be
    /// opened. Such a file counts as missing, and the log says why. `path` is the file found either way.
    bool GetFullFilePath(MSTR& path) const;

    bool operator==(const AssetUser& other) const { return GetId() == other.GetId(); }

private:
    friend class IAssetManager;
    struct Record;

    std::shared_ptr<const Record> record;
};

class HOST_API IAssetManager {
public:
    static IAssetManager* GetInstance();

    AssetUser GetAsset(const MCHAR* fileName, AssetType type, bool autoAcquire = true);
};

} // namespace MaxSDK::AssetManagement

/// The folders that are searched for assets, until the host shuts down.
class HOST_API IPathConfigMgr {
public:
    static IPathConfigMgr* GetPathConfigMgr();

    /// False when the folder is already listed.
    bool AddSessionAssetDir(const MCHAR* folder, MaxSDK::AssetManagement::AssetType type, int update = TRUE);
    std::vector<MSTR> GetSessionAssetDirs(MaxSDK::AssetManagement::AssetType type) const;
};

class HOST_API IFileResolutionManager {
public:
    static IFileResolutionManager* GetInstance();

    /// Tries a full path as it stands. Then it tries the scene's folder, the session folders of the type and the
    /// current folder, each with a relative path as given and with the bare file name. Empty when nothing is found.
    MSTR GetFullFilePath(const MCHAR* fileName, MaxSDK::AssetManagement::AssetType type) const;
};

// Flags of Animatable::EnumAuxFiles.
inline constexpr DWORD FILE_ENUM_INACTIVE = 0x1;
inline constexpr DWORD FILE_ENUM_VP = 0x2;
inline constexpr DWORD FILE_ENUM_RENDER = 0x4;
inline constexpr DWORD FILE_ENUM_ALL = FILE_ENUM_INACTIVE | FILE_ENUM_VP | FILE_ENUM_RENDER;
inline constexpr DWORD FILE_ENUM_MISSING_ONLY = 0x100;
inline constexpr DWORD FILE_ENUM_1STSUB_MISSING = 0x200;
inline constexpr DWORD FILE_ENUM_DONT_RECURSE = 0x400;
inline constexpr DWORD FILE_ENUM_CHECK_AWORK1 = 0x800; ///< Skips objects with A_WORK1, and sets it on the others.
inline constexpr DWORD FILE_ENUM_SKIP_VPRENDER_ONLY = 0x2000;
inline constexpr DWORD FILE_ENUM_ACCESSOR_INTERFACE = 0x4000; ///< The callback is an IEnumAuxAssetsCallback.

class HOST_API AssetEnumCallback {
public:
    virtual ~AssetEnumCallback() = default;
    virtual void RecordAsset(const MaxSDK::AssetManagement::AssetUser& asset) = 0;
};

/// Lets an enumerator read an object's asset and point it elsewhere. It lives only during the call that declares it.
class HOST_API IAssetAccessor {
public:
    virtual ~IAssetAccessor() = default;

    virtual MaxSDK::AssetManagement::AssetUser GetAsset() const = 0;
    virtual bool SetAsset(const MaxSDK::AssetManagement::AssetUser& asset) = 0;
    virtual MaxSDK::AssetManagement::AssetType GetAssetType() const = 0;
    virtual const MCHAR* GetAssetClientDesc() const { return nullptr; }
    virtual bool IsAssetPathWritable() const { return true; }
};

class HOST_API IEnumAuxAssetsCallback : public AssetEnumCallback {
public:
    virtual void DeclareAsset(IAssetAccessor& accessor) = 0;
    /// The assets declared until EndGroup belong to this one, as the frames of a sequence do.
    virtual void DeclareGroup(IAssetAccessor& accessor) = 0;
    virtual void EndGroup() = 0;
};
