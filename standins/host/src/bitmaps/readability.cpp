#include "standins/host/src/bitmaps/readability.h"

#include "standins/host/src/bitmaps/formats.h"

#include <host/interface.h>
#include <host/log.h>
#include <windows/paths.h>

#include <OpenImageIO/imageio.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace HostStandin {
namespace {

namespace fs = std::filesystem;
using MaxSDK::AssetManagement::AssetType;

/// A file is looked at again once it has changed.
struct Version {
    std::string path;
    AssetType type;
    fs::file_time_type written;
    std::uintmax_t size;

    auto operator<=>(const Version&) const = default;
};

std::optional<MSTR> openingProblem(const fs::path& file) {
    errno = 0;
    const std::ifstream stream(file, std::ios::binary);
    return stream ? std::nullopt : std::optional(MSTR::FromUTF8(std::strerror(errno ? errno : EIO)));
}

/// Whether a format of OpenImageIO knows the file by what it holds. Only its signature is looked at, as far as the
/// format allows: opening it would have the library allocate for whatever a damaged header claims, and reading it is
/// for whoever uses the asset, which says what is wrong with it.
bool isKnownImage(const std::string& file) {
    std::istringstream formats(OIIO::get_string_attribute("input_format_list"));
    for (std::string format; std::getline(formats, format, ',');) {
        if (const auto input = OIIO::ImageInput::create(format); input && input->valid_file(file)) {
            return true;
        }
    }
    return false;
}

/// OpenImageIO goes by what is in the file, and a plug-in's format by the extension.
std::optional<MSTR> imageProblem(const MSTR& path) {
    if (isKnownImage(WindowsStandin::realPath(path.str()))) {
        return std::nullopt;
    }
    const std::string reason = OIIO::geterror();
    BitmapInfo info(path);
    if (const Format format = findFormat(info, BMMIO_READER); format && format->GetImageInfo(&info) == BMMRES_SUCCESS) {
        return std::nullopt;
    }
    return MSTR::FromUTF8(reason.empty() ? "no image format reads it" : reason);
}

} // namespace

std::optional<MSTR> unreadableAsset(const MSTR& path, const AssetType type) {
    static std::mutex mutex;
    static std::map<Version, std::optional<MSTR>> known;

    const fs::path file = WindowsStandin::realPath(path.str());
    std::error_code error;
    Version version{file.string(), type, fs::last_write_time(file, error), fs::file_size(file, error)};
    if (error) {
        return MSTR::FromUTF8(error.message());
    }
    {
        const std::lock_guard lock(mutex);
        if (const auto found = known.find(version); found != known.end()) {
            return found->second;
        }
    }
    std::optional<MSTR> problem = openingProblem(file);
    if (!problem && type == MaxSDK::AssetManagement::kBitmapAsset) {
        problem = imageProblem(path);
    }
    const std::lock_guard lock(mutex);
    if (known.emplace(std::move(version), problem).second && problem) {
        GetCOREInterface()->Log()->LogEntry(SYSLOG_ERROR, NO_DIALOG, u"Asset Error",
                                            path + u" cannot be read: " + *problem);
    }
    return problem;
}

} // namespace HostStandin
