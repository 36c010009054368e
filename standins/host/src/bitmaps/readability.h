#pragma once

#include <host/assets.h>

#include <optional>

namespace HostStandin {

/// Why a file that is there cannot serve as an asset of its type: an image that no format reads, or a file that
/// cannot be opened. The first time that a version of a file fails, its reason also goes to the log as an error.
std::optional<MSTR> unreadableAsset(const MSTR& path, MaxSDK::AssetManagement::AssetType type);

} // namespace HostStandin
