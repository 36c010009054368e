#pragma once

// The registry on disk. A key is a folder with its name in lower case, and its values are the lines of the file
// ".values" in it: the type, the name and the bytes in hexadecimal, with tabs between them.

#include "standins/windows/src/kernel/sharedfiles.h"

#include <windows/types.h>

#include <filesystem>
#include <vector>

namespace WindowsStandin {

struct RegistryValue {
    std::u16string name;
    DWORD type;
    std::string bytes;
};

/// Sole access to the registry for as long as it lives. A new registry begins with the keys that describe the machine.
class RegistryStore {
public:
    /// A key's folder, relative to the registry's.
    using KeyPath = std::filesystem::path;

    RegistryStore();

    /// Follows names that are separated by backslashes.
    static KeyPath below(KeyPath key, std::u16string_view names);

    bool exists(const KeyPath& key) const;
    bool create(const KeyPath& key) const;
    /// False for a key with sub-keys.
    bool remove(const KeyPath& key) const;

    std::vector<RegistryValue> values(const KeyPath& key) const;
    bool setValues(const KeyPath& key, const std::vector<RegistryValue>& values) const;

private:
    void populate() const;

    std::filesystem::path folder;
    FolderLock lock;
};

} // namespace WindowsStandin
