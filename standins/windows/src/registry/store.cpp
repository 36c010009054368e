#include "standins/windows/src/registry/store.h"

#include "standins/windows/src/machine/procfile.h"

#include <windows/paths.h>
#include <windows/registry.h>
#include <windows/text.h>

#include <fstream>

namespace fs = std::filesystem;

namespace WindowsStandin {

namespace {

constexpr const char* VALUES_FILE = ".values";
constexpr const char* DRAFT_FILE = ".values.new";

RegistryValue textValue(const LPCWSTR name, const std::string& utf8) {
    const std::u16string text = toUtf16(utf8);
    return {name, REG_SZ, std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(WCHAR))};
}

} // namespace

RegistryStore::RegistryStore() : folder(tamrixHome() + "/registry"), lock(folder) {
    if (std::error_code ignored; fs::is_empty(folder, ignored)) {
        populate();
    }
}

void RegistryStore::populate() const {
    const std::pair<LPCWSTR, std::vector<RegistryValue>> keys[] = {
        {u"HKEY_CLASSES_ROOT", {}},
        {u"HKEY_CURRENT_CONFIG", {}},
        {u"HKEY_USERS", {}},
        {u"HKEY_CURRENT_USER\\Software", {}},
        {u"HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0",
         {textValue(u"ProcessorNameString", ProcFile("/proc/cpuinfo").text("model name"))}},
        {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
         {textValue(u"ProductName", "Windows stand-in on " + readFirstLine("/proc/sys/kernel/ostype")),
          textValue(u"CurrentVersion", readFirstLine("/proc/sys/kernel/osrelease"))}},
    };
    for (const auto& [names, initialValues] : keys) {
        create(below({}, names));
        setValues(below({}, names), initialValues);
    }
}

RegistryStore::KeyPath RegistryStore::below(KeyPath key, std::u16string_view names) {
    while (!names.empty()) {
        const std::u16string_view name = names.substr(0, names.find(u'\\'));
        if (!name.empty()) {
            key /= escapeName(foldCase(name));
        }
        names.remove_prefix(std::min(name.size() + 1, names.size()));
    }
    return key;
}

bool RegistryStore::exists(const KeyPath& key) const {
    std::error_code ignored;
    return fs::is_directory(folder / key, ignored);
}

bool RegistryStore::create(const KeyPath& key) const {
    std::error_code error;
    fs::create_directories(folder / key, error);
    return !error;
}

bool RegistryStore::remove(const KeyPath& key) const {
    std::error_code error;
    for (fs::directory_iterator entry(folder / key, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_directory(error)) {
            return false;
        }
    }
    return !error && fs::remove_all(folder / key, error) > 0 && !error;
}

std::vector<RegistryValue> RegistryStore::values(const KeyPath& key) const {
    std::vector<RegistryValue> result;
    std::ifstream file(folder / key / VALUES_FILE);
    for (std::string type, name, bytes;
         std::getline(file, type, '\t') && std::getline(file, name, '\t') && std::getline(file, bytes);) {
        result.push_back(
            {unescapeName(name), static_cast<DWORD>(std::strtoul(type.c_str(), nullptr, 10)), fromHex(bytes)});
    }
    return result;
}

bool RegistryStore::setValues(const KeyPath& key, const std::vector<RegistryValue>& values) const {
    // Written aside first, so that a full disk or a killed process leaves the old values whole.
    std::ofstream file(folder / key / DRAFT_FILE);
    for (const RegistryValue& value : values) {
        file << std::to_string(value.type) << '\t' << escapeName(value.name) << '\t' << toHex(value.bytes) << '\n';
    }
    file.close();
    std::error_code error;
    if (file) {
        fs::rename(folder / key / DRAFT_FILE, folder / key / VALUES_FILE, error);
    }
    return file && !error;
}

} // namespace WindowsStandin
