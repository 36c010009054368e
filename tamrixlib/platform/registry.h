#pragma once

// Keys are named by a root and sub-keys, separated by slashes or backslashes: "HKEY_CURRENT_USER/Software/Tamrix".
// The empty value name stands for a key's default value. Failures show only in the results.

#include "tamrixlib/containers/array.h"
#include "tamrixlib/utility/expected.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

#include <windows/registry.h>

namespace Tamrix::WinApi::Registry {

/// An open key.
class TAMRIXLIB_API Key {
public:
    /// Takes the handle over, unless it is a predefined root's.
    Key(String path, HKEY handle, bool isRoot);

    /// Throws Exception when the handle cannot be duplicated.
    Key(const Key& other);
    Key(Key&& other) noexcept;
    Key& operator=(Key other) noexcept;
    ~Key();

    /// As it was opened, but with backslashes.
    const String& path() const { return keyPath; }

    Optional<Key> openSubKey(const String& name, REGSAM access) const;
    bool subKeyExists(const String& name) const;

    /// Opens the key if it exists. Only here, a slash is part of the name and no separator.
    Optional<Key> createSubKey(const String& name);

    /// Fails for a key that has sub-keys.
    bool deleteSubKey(const String& name);

    bool valueExists(const String& name) const;

    /// A 32-bit value only.
    Optional<int> getIntValue(const String& name) const;
    /// A 64-bit value, or a 32-bit one taken as unsigned.
    Optional<long long> getInt64Value(const String& name) const;
    /// References to environment variables are not expanded.
    Optional<String> getStringValue(const String& name) const;

    bool setValue(const String& name, const String& value);
    bool setValue(const String& name, int value);
    bool setValue(const String& name, long long value);
    bool deleteValue(const String& name);

private:
    bool setBytes(const String& name, DWORD type, const void* data, std::size_t size);

    HKEY handle;
    String keyPath;
    bool isRoot;
};

/// The name must be spelt out, in any case.
TAMRIXLIB_API Expected<Key, String> rootKey(const String& name);

TAMRIXLIB_API Optional<Key> openKey(const String& path, REGSAM access);

/// Creates or opens the last key of the path, whose parent must exist.
TAMRIXLIB_API Optional<Key> createKey(const String& path);
TAMRIXLIB_API bool deleteKey(const String& path);
TAMRIXLIB_API bool keyExists(const String& path);

/// These open the key, which they never create, and do what its functions of the same names do.
TAMRIXLIB_API bool valueExists(const String& path, const String& name);
TAMRIXLIB_API Optional<int> getIntValue(const String& path, const String& name);
TAMRIXLIB_API Optional<long long> getInt64Value(const String& path, const String& name);
TAMRIXLIB_API Optional<String> getStringValue(const String& path, const String& name);
TAMRIXLIB_API bool setValue(const String& path, const String& name, const String& value);
TAMRIXLIB_API bool setValue(const String& path, const String& name, int value);
TAMRIXLIB_API bool setValue(const String& path, const String& name, long long value);
TAMRIXLIB_API bool deleteValue(const String& path, const String& name);

/// One value of an enumeration, valid during the callback only.
class TAMRIXLIB_API IRegistryValue : public Polymorphic {
public:
    virtual String name() const = 0;

    /// REG_SZ, REG_DWORD and so on.
    virtual DWORD type() const = 0;

    /// Read afresh on each call.
    virtual Array<std::byte> data() const = 0;
};

TAMRIXLIB_API void enumerateRegistryValues(HKEY key, String subKeyPath,
                                           const Function<void(const IRegistryValue&)>& callback);

/// Hears of the changes made through this header, on the thread that made them.
class TAMRIXLIB_API Observer : public Polymorphic {
public:
    virtual void onKeyCreated(const String& keyPath) = 0;
    virtual void onKeyDeleted(const String& keyPath) = 0;
    virtual void onValueSet(const String& keyPath, const String& valueName) = 0;
    virtual void onValueDeleted(const String& keyPath, const String& valueName) = 0;
};

/// An observer is called for as long as it lives. No other thread may register or write meanwhile.
TAMRIXLIB_API void registerObserver(const WeakPtr<Observer>& observer);

} // namespace Tamrix::WinApi::Registry
