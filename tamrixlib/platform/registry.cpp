#include "tamrixlib/platform/registry.h"

#include "tamrixlib/common/exception.h"

#include <windows/handles.h>

namespace Tamrix::WinApi::Registry {

namespace {

constexpr char16_t SEPARATOR = u'\\';

Stack<WeakPtr<Observer>> observers;

template <typename... TArgs>
void notify(void (Observer::*event)(const TArgs&...), const TArgs&... args) {
    // A copy, because an observer may register another.
    for (const WeakPtr<Observer>& entry : Stack<WeakPtr<Observer>>(observers)) {
        if (const SharedPtr<Observer> observer = entry.lock()) {
            (observer.get()->*event)(args...);
        }
    }
}

String withBackslashes(String path) {
    path.replaceAll("/", "\\");
    return path;
}

/// Empty when the value is missing or does not fit.
template <typename TNumber>
Optional<TNumber> readNumber(const HKEY key, const String& name, const DWORD widestType) {
    TNumber number = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof(number);
    const LSTATUS status = RegQueryValueExW(key, name.cStr(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &size);
    return status == ERROR_SUCCESS && (type == REG_DWORD || type == widestType) ? Optional<TNumber>(number)
                                                                                : std::nullopt;
}

template <typename TValue>
bool setValueAt(const String& path, const String& name, const TValue& value) {
    Optional<Key> key = openKey(path, KEY_SET_VALUE);
    return key && key->setValue(name, value);
}

template <typename TResult>
TResult query(const String& path, const String& name, TResult (Key::*read)(const String&) const) {
    const Optional<Key> key = openKey(path, KEY_QUERY_VALUE);
    return key ? ((*key).*read)(name) : TResult();
}

class EnumeratedValue final : public IRegistryValue {
public:
    EnumeratedValue(const HKEY key, String valueName, const DWORD valueType)
        : key(key), valueName(std::move(valueName)), valueType(valueType) {}

    String name() const override { return valueName; }
    DWORD type() const override { return valueType; }

    Array<std::byte> data() const override {
        DWORD size = 0;
        RegGetValueW(key, nullptr, valueName.cStr(), RRF_RT_ANY, nullptr, nullptr, &size);
        Array<std::byte> bytes(static_cast<int>(size));
        const LSTATUS status = RegGetValueW(key, nullptr, valueName.cStr(), RRF_RT_ANY, nullptr, bytes.data(), &size);
        return status == ERROR_SUCCESS ? bytes : Array<std::byte>();
    }

private:
    HKEY key;
    String valueName;
    DWORD valueType;
};

} // namespace

Key::Key(String path, const HKEY handle, const bool isRoot)
    : handle(handle), keyPath(std::move(path)), isRoot(isRoot) {}

Key::Key(const Key& other) : handle(other.handle), keyPath(other.keyPath), isRoot(other.isRoot) {
    if (isRoot) {
        return;
    }
    HANDLE duplicate = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &duplicate, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
        throw Exception("Failed to duplicate a registry key handle.");
    }
    handle = static_cast<HKEY>(duplicate);
}

Key::Key(Key&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)), keyPath(std::move(other.keyPath)), isRoot(other.isRoot) {}

Key& Key::operator=(Key other) noexcept {
    std::swap(handle, other.handle);
    std::swap(keyPath, other.keyPath);
    std::swap(isRoot, other.isRoot);
    return *this;
}

Key::~Key() {
    if (handle && !isRoot) {
        RegCloseKey(handle);
    }
}

Optional<Key> Key::openSubKey(const String& name, const REGSAM access) const {
    const String subPath = withBackslashes(name);
    HKEY opened = nullptr;
    if (RegOpenKeyExW(handle, subPath.cStr(), 0, access, &opened) != ERROR_SUCCESS) {
        return {};
    }
    return Key(keyPath + SEPARATOR + subPath, opened, false);
}

bool Key::subKeyExists(const String& name) const {
    return openSubKey(name, 0).hasValue();
}

Optional<Key> Key::createSubKey(const String& name) {
    HKEY created = nullptr;
    if (RegCreateKeyExW(handle, name.cStr(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &created,
                        nullptr) != ERROR_SUCCESS) {
        return {};
    }
    Key key(keyPath + SEPARATOR + name, created, false);
    notify(&Observer::onKeyCreated, key.path());
    return key;
}

bool Key::deleteSubKey(const String& name) {
    const String subPath = withBackslashes(name);
    if (RegDeleteKeyExW(handle, subPath.cStr(), 0, 0) != ERROR_SUCCESS) {
        return false;
    }
    notify(&Observer::onKeyDeleted, keyPath + SEPARATOR + subPath);
    return true;
}

bool Key::valueExists(const String& name) const {
    return RegQueryValueExW(handle, name.cStr(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

Optional<int> Key::getIntValue(const String& name) const {
    return readNumber<int>(handle, name, REG_DWORD);
}

Optional<long long> Key::getInt64Value(const String& name) const {
    return readNumber<long long>(handle, name, REG_QWORD);
}

Optional<String> Key::getStringValue(const String& name) const {
    DWORD size = 0;
    if (RegQueryValueExW(handle, name.cStr(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
        return {};
    }
    // Zeroed and longer than the value, which need not have a terminator, nor even a whole number of characters.
    Array<char16_t> text(static_cast<int>(size / sizeof(char16_t) + 2));
    DWORD type = REG_NONE;
    if (RegQueryValueExW(handle, name.cStr(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return {};
    }
    return String(text.data());
}

bool Key::setValue(const String& name, const String& value) {
    return setBytes(name, REG_SZ, value.cStr(), (value.view().size() + 1) * sizeof(char16_t));
}

bool Key::setValue(const String& name, const int value) {
    return setBytes(name, REG_DWORD, &value, sizeof(value));
}

bool Key::setValue(const String& name, const long long value) {
    return setBytes(name, REG_QWORD, &value, sizeof(value));
}

bool Key::setBytes(const String& name, const DWORD type, const void* const data, const std::size_t size) {
    if (RegSetValueExW(handle, name.cStr(), 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) !=
        ERROR_SUCCESS) {
        return false;
    }
    notify(&Observer::onValueSet, keyPath, name);
    return true;
}

bool Key::deleteValue(const String& name) {
    if (RegDeleteKeyValueW(handle, nullptr, name.cStr()) != ERROR_SUCCESS) {
        return false;
    }
    notify(&Observer::onValueDeleted, keyPath, name);
    return true;
}

Expected<Key, String> rootKey(const String& name) {
    const std::pair<const char*, HKEY> roots[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},     {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},   {"HKEY_USERS", HKEY_USERS},
        {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    };
    for (const auto& [rootName, handle] : roots) {
        if (name.equalsIgnoringCase(rootName)) {
            return Key(name, handle, true);
        }
    }
    return makeUnexpected(name + " is not a valid registry root key");
}

Optional<Key> openKey(const String& path, const REGSAM access) {
    const int separator = path.findFirstOf("/\\");
    const Expected<Key, String> root = rootKey(path.getSubstr(0, separator));
    if (!root) {
        return {};
    }
    return separator == String::nPos ? *root : root->openSubKey(path.getSubstr(separator + 1), access);
}

Optional<Key> createKey(const String& path) {
    const int separator = path.findLastOf("/\\");
    if (separator == String::nPos) {
        return {};
    }
    Optional<Key> parent = openKey(path.getSubstr(0, separator), KEY_CREATE_SUB_KEY);
    return parent ? parent->createSubKey(path.getSubstr(separator + 1)) : std::nullopt;
}

bool deleteKey(const String& path) {
    const int separator = path.findFirstOf("/\\");
    if (separator == String::nPos) {
        return false;
    }
    Expected<Key, String> root = rootKey(path.getSubstr(0, separator));
    return root && root->deleteSubKey(path.getSubstr(separator + 1));
}

bool keyExists(const String& path) {
    return openKey(path, KEY_QUERY_VALUE).hasValue();
}

bool valueExists(const String& path, const String& name) {
    return query(path, name, &Key::valueExists);
}

Optional<int> getIntValue(const String& path, const String& name) {
    return query(path, name, &Key::getIntValue);
}

Optional<long long> getInt64Value(const String& path, const String& name) {
    return query(path, name, &Key::getInt64Value);
}

Optional<String> getStringValue(const String& path, const String& name) {
    return query(path, name, &Key::getStringValue);
}

bool setValue(const String& path, const String& name, const String& value) {
    return setValueAt(path, name, value);
}

bool setValue(const String& path, const String& name, const int value) {
    return setValueAt(path, name, value);
}

bool setValue(const String& path, const String& name, const long long value) {
    return setValueAt(path, name, value);
}

bool deleteValue(const String& path, const String& name) {
    Optional<Key> key = openKey(path, KEY_SET_VALUE);
    return key && key->deleteValue(name);
}

void enumerateRegistryValues(const HKEY key, String subKeyPath, const Function<void(const IRegistryValue&)>& callback) {
    subKeyPath = withBackslashes(std::move(subKeyPath));
    HKEY opened = nullptr;
    if (RegOpenKeyExW(key, subKeyPath.cStr(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return;
    }
    const Key owner(subKeyPath, opened, false);

    DWORD count = 0;
    DWORD longestName = 0;
    RegQueryInfoKeyW(opened, &count, &longestName);
    Array<char16_t> name(static_cast<int>(longestName + 1));
    for (DWORD index = 0; index < count; ++index) {
        DWORD capacity = name.size();
        DWORD type = REG_NONE;
        if (RegEnumValueW(opened, index, name.data(), &capacity, nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS) {
            callback(EnumeratedValue(opened, name.data(), type));
        }
    }
}

void registerObserver(const WeakPtr<Observer>& observer) {
    observers.push(observer);
    observers.removeIf([](const WeakPtr<Observer>& entry) { return entry.isExpired(); });
}

} // namespace Tamrix::WinApi::Registry
