#include "standins/host/src/bitmaps/readability.h"
#include "standins/host/src/core/hash.h"
#include "standins/host/src/core/lasting.h"
#include "standins/host/src/core/pathtext.h"

#include <host/assets.h>
#include <host/interface.h>
#include <host/subsystem.h>
#include <windows/paths.h>
#include <windows/text.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

using namespace HostStandin;
using namespace MaxSDK::AssetManagement;

struct AssetUser::Record {
    AssetId id;
    AssetType type;
    MSTR fileName;
};

namespace {

class SearchFolders final : public Subsystem {
public:
    SearchFolders() : Subsystem(u"assets", Stage::CORE) {}

    void shutDown() override {
        const std::scoped_lock lock(mutex);
        byType.clear();
    }

    std::mutex mutex;
    std::map<AssetType, std::vector<MSTR>> byType;
} searchFolders;

AssetId makeId(const MSTR& fileName, const AssetType type) {
    const std::u16string folded = WindowsStandin::foldCase(fileName.str());
    const auto name = std::as_bytes(std::span(folded));
    const ULONGLONG high = fnv1a(name, FNV_OFFSET_BASIS + type);
    return {high, fnv1a(name, high)};
}

bool isFile(const MSTR& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(WindowsStandin::realPath(path.str()), ignored);
}

std::vector<MSTR> foldersToSearch(const AssetType type) {
    std::vector<MSTR> folders = IPathConfigMgr::GetPathConfigMgr()->GetSessionAssetDirs(type);
    if (const MSTR sceneFolder = folderOf(GetCOREInterface()->GetCurFilePath()); !sceneFolder.isNull()) {
        folders.insert(folders.begin(), sceneFolder);
    }
    std::error_code error;
    if (const auto current = std::filesystem::current_path(error); !error) {
        const std::u16string native = WindowsStandin::nativePath(current.native());
        folders.emplace_back(native.c_str());
    }
    return folders;
}

} // namespace

AssetId AssetUser::GetId() const {
    return record ? record->id : kInvalidId;
}

MSTR AssetUser::GetIdAsString() const {
    const AssetId id = GetId();
    const auto bits = [](const ULONGLONG half, const int shift) { return unsigned{LOWORD(half >> shift)}; };
    char text[sizeof("{00000000-0000-0000-0000-000000000000}")];
    std::snprintf(text, sizeof(text), "{%04X%04X-%04X-%04X-%04X-%04X%04X%04X}", bits(id.high, 48), bits(id.high, 32),
                  bits(id.high, 16), bits(id.high, 0), bits(id.low, 48), bits(id.low, 32), bits(id.low, 16),
                  bits(id.low, 0));
    return MSTR::FromUTF8(text);
}

AssetType AssetUser::GetType() const {
    return record ? record->type : kOtherAsset;
}

const MSTR& AssetUser::GetFileName() const {
    static const MSTR NO_NAME;
    return record ? record->fileName : NO_NAME;
}

MSTR AssetUser::GetFullFilePath() const {
    return IFileResolutionManager::GetInstance()->GetFullFilePath(GetFileName(), GetType());
}

bool AssetUser::GetFullFilePath(MSTR& path) const {
    path = GetFullFilePath();
    return !path.isNull() && !unreadableAsset(path, GetType());
}

IAssetManager* IAssetManager::GetInstance() {
    return &lasting<IAssetManager>();
}

AssetUser IAssetManager::GetAsset(const MCHAR* fileName, const AssetType type, bool /*autoAcquire*/) {
    AssetUser asset;
    if (const MSTR name = fileName; !name.isNull()) {
        asset.record = std::make_shared<const AssetUser::Record>(AssetUser::Record{makeId(name, type), type, name});
    }
    return asset;
}

IPathConfigMgr* IPathConfigMgr::GetPathConfigMgr() {
    return &lasting<IPathConfigMgr>();
}

bool IPathConfigMgr::AddSessionAssetDir(const MCHAR* folder, const AssetType type, int /*update*/) {
    const std::scoped_lock lock(searchFolders.mutex);
    std::vector<MSTR>& folders = searchFolders.byType[type];
    const auto isSame = [folder](const MSTR& other) { return WindowsStandin::equalIgnoringCase(other.str(), folder); };
    if (MSTR(folder).isNull() || std::ranges::any_of(folders, isSame)) {
        return false;
    }
    folders.emplace_back(folder);
    return true;
}

std::vector<MSTR> IPathConfigMgr::GetSessionAssetDirs(const AssetType type) const {
    const std::scoped_lock lock(searchFolders.mutex);
    return searchFolders.byType[type];
}

IFileResolutionManager* IFileResolutionManager::GetInstance() {
    return &lasting<IFileResolutionManager>();
}

MSTR IFileResolutionManager::GetFullFilePath(const MCHAR* fileName, const AssetType type) const {
    const MSTR given = fileName;
    if (given.isNull() || (isFullPath(given) && isFile(given))) {
        return given;
    }
    for (const MSTR& folder : foldersToSearch(type)) {
        for (const MSTR& name : {given, fileNameOf(given)}) {
            if (const MSTR candidate = joinPath(folder, name); !isFullPath(name) && isFile(candidate)) {
                return candidate;
            }
        }
    }
    return {};
}
