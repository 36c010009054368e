#include <windows/registry.h>

#include "standins/windows/src/kernel/object.h"
#include "standins/windows/src/registry/store.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/text.h>

#include <algorithm>

using namespace WindowsStandin;

namespace {

using KeyPath = RegistryStore::KeyPath;
using Values = std::vector<RegistryValue>;

struct OpenKey final : KernelObject {
    OpenKey(KeyPath path, const REGSAM access) : path(std::move(path)), access(access) {}

    const KeyPath path;
    const REGSAM access;
};

/// Null for any other handle.
LPCWSTR rootName(const HKEY key) {
    const std::pair<HKEY, LPCWSTR> roots[] = {
        {HKEY_CLASSES_ROOT, u"HKEY_CLASSES_ROOT"},     {HKEY_CURRENT_USER, u"HKEY_CURRENT_USER"},
        {HKEY_LOCAL_MACHINE, u"HKEY_LOCAL_MACHINE"},   {HKEY_USERS, u"HKEY_USERS"},
        {HKEY_CURRENT_CONFIG, u"HKEY_CURRENT_CONFIG"},
    };
    const auto found = std::ranges::find(roots, key, &std::pair<HKEY, LPCWSTR>::first);
    return found == std::end(roots) ? nullptr : found->second;
}

/// Checks a handle, then runs an operation on the locked store with the path of the sub-key, which may not exist.
template <class Operation>
LSTATUS withSubKey(const HKEY handle, const LPCWSTR subKey, const REGSAM needed, const Operation& operation) {
    const LPCWSTR root = rootName(handle);
    const auto key =
        root ? std::make_shared<OpenKey>(RegistryStore::below({}, root), KEY_ALL_ACCESS) : findObject<OpenKey>(handle);
    if (!key) {
        return ERROR_INVALID_HANDLE;
    }
    if ((key->access & needed) != needed) {
        return ERROR_ACCESS_DENIED;
    }
    const RegistryStore store;
    if (!store.exists(key->path)) {
        return ERROR_KEY_DELETED;
    }
    return operation(store, RegistryStore::below(key->path, textOrEmpty(subKey)));
}

template <class Operation>
LSTATUS readValues(const HKEY key, const LPCWSTR subKey, const Operation& read) {
    return withSubKey(key, subKey, KEY_QUERY_VALUE,
                      [&](const RegistryStore& store, const KeyPath& path) { return read(store.values(path)); });
}

/// The change answers false when it does not find its value.
template <class Change>
LSTATUS changeValues(const HKEY key, const LPCWSTR subKey, const Change& change) {
    return withSubKey(key, subKey, KEY_SET_VALUE, [&](const RegistryStore& store, const KeyPath& path) {
        Values values = store.values(path);
        if (!change(values)) {
            return ERROR_FILE_NOT_FOUND;
        }
        return store.setValues(path, values) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    });
}

auto isNamed(const LPCWSTR name) {
    return [name](const RegistryValue& value) { return equalIgnoringCase(value.name, textOrEmpty(name)); };
}

DWORD handOut(const KeyPath& path, const REGSAM access, HKEY* const result) {
    *result = static_cast<HKEY>(openHandle(std::make_shared<OpenKey>(path, access)));
    return ERROR_SUCCESS;
}

DWORD handOut(const RegistryValue& value, DWORD* const type, void* const data, DWORD* const size) {
    if (type) {
        *type = value.type;
    }
    if (!size) {
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    }
    const DWORD room = std::exchange(*size, static_cast<DWORD>(value.bytes.size()));
    if (data && room < *size) {
        return ERROR_MORE_DATA;
    }
    if (data) {
        value.bytes.copy(static_cast<char*>(data), *size);
    }
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS RegOpenKeyExW(const HKEY key, const LPCWSTR subKey, DWORD /*options*/, const REGSAM access,
                      HKEY* const result) {
    return withSubKey(key, subKey, 0, [&](const RegistryStore& store, const KeyPath& path) {
        return store.exists(path) ? handOut(path, access, result) : ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS RegCreateKeyExW(const HKEY key, const LPCWSTR subKey, DWORD /*reserved*/, LPWSTR /*keyClass*/,
                        DWORD /*options*/, const REGSAM access, const SECURITY_ATTRIBUTES* /*security*/,
                        HKEY* const result, DWORD* /*disposition*/) {
    return withSubKey(key, subKey, 0, [&](const RegistryStore& store, const KeyPath& path) {
        return store.create(path) ? handOut(path, access, result) : ERROR_ACCESS_DENIED;
    });
}

LSTATUS RegDeleteKeyExW(const HKEY key, const LPCWSTR subKey, REGSAM /*view*/, DWORD /*reserved*/) {
    return withSubKey(key, subKey, 0, [](const RegistryStore& store, const KeyPath& path) {
        if (!store.exists(path)) {
            return ERROR_FILE_NOT_FOUND;
        }
        const bool isRoot = !path.has_parent_path();
        return !isRoot && store.remove(path) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    });
}

LSTATUS RegCloseKey(const HKEY key) {
    return rootName(key) || (findObject<OpenKey>(key) && CloseHandle(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExW(const HKEY key, const LPCWSTR name, DWORD* /*reserved*/, DWORD* const type, BYTE* const data,
                         DWORD* const size) {
    return RegGetValueW(key, nullptr, name, RRF_RT_ANY, type, data, size);
}

LSTATUS RegGetValueW(const HKEY key, const LPCWSTR subKey, const LPCWSTR name, const DWORD flags, DWORD* const type,
                     void* const data, DWORD* const size) {
    if (flags != RRF_RT_ANY) {
        return ERROR_NOT_SUPPORTED;
    }
    return readValues(key, subKey, [&](const Values& values) {
        const auto found = std::ranges::find_if(values, isNamed(name));
        return found == values.end() ? ERROR_FILE_NOT_FOUND : handOut(*found, type, data, size);
    });
}

LSTATUS RegSetValueExW(const HKEY key, const LPCWSTR name, DWORD /*reserved*/, const DWORD type, const BYTE* const data,
                       const DWORD size) {
    return changeValues(key, nullptr, [&](Values& values) {
        const auto found = std::ranges::find_if(values, isNamed(name));
        RegistryValue& value = found != values.end() ? *found : values.emplace_back(std::u16string(textOrEmpty(name)));
        value.type = type;
        value.bytes.assign(data, data + size);
        return true;
    });
}

LSTATUS RegDeleteKeyValueW(const HKEY key, const LPCWSTR subKey, const LPCWSTR name) {
    return changeValues(key, subKey, [&](Values& values) { return std::erase_if(values, isNamed(name)) > 0; });
}

LSTATUS RegQueryInfoKeyW(const HKEY key, DWORD* const valueCount, DWORD* const longestValueName) {
    return readValues(key, nullptr, [&](const Values& values) {
        *valueCount = static_cast<DWORD>(values.size());
        *longestValueName = 0;
        for (const RegistryValue& value : values) {
            *longestValueName = std::max(*longestValueName, static_cast<DWORD>(value.name.size()));
        }
        return ERROR_SUCCESS;
    });
}

LSTATUS RegEnumValueW(const HKEY key, const DWORD index, const LPWSTR name, DWORD* const nameLength,
                      DWORD* /*reserved*/, DWORD* const type, BYTE* const data, DWORD* const size) {
    return readValues(key, nullptr, [&](const Values& values) {
        if (index >= values.size()) {
            return ERROR_NO_MORE_ITEMS;
        }
        if (values[index].name.size() >= *nameLength) {
            return ERROR_MORE_DATA;
        }
        *nameLength = copyToBuffer(values[index].name, name, *nameLength);
        return handOut(values[index], type, data, size);
    });
}
