#pragma once

#include <host/material.h>

#include <optional>

namespace HostStandin {

struct BrowseRequest {
    HWND parent = nullptr;
    /// BROWSE_ flags.
    DWORD flags = 0;
    /// The slot to be filled, whose owner may limit the classes.
    MtlBase* owner = nullptr;
    int slot = 0;
};

struct BrowseResult {
    /// Empty for "None".
    TargetLock chosen;
    bool isNew = false;
};

/// Offers the classes that suit, and what the material editor's slots hold. Empty when the user cancels.
std::optional<BrowseResult> browse(const BrowseRequest& request);

} // namespace HostStandin
