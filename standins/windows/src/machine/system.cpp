#include <windows/system.h>

#include "standins/windows/src/kernel/failure.h"
#include "standins/windows/src/kernel/object.h"
#include "standins/windows/src/machine/procfile.h"
#include "standins/windows/src/text/buffers.h"

#include <windows/text.h>

#include <sched.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>

using namespace WindowsStandin;
namespace fs = std::filesystem;

namespace {

std::set<fs::path> entriesOf(const fs::path& folder) {
    std::set<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        entries.insert(entry->path());
    }
    return entries;
}

std::string adapterVendor(const std::string& pciId) {
    constexpr std::pair<std::string_view, const char*> VENDORS[] = {
        {"0x10de", "NVIDIA"}, {"0x1002", "AMD"}, {"0x8086", "Intel"}};
    for (const auto& [id, name] : VENDORS) {
        if (id == pciId) {
            return name;
        }
    }
    return "PCI vendor " + pciId;
}

std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX> processorRecords(const LOGICAL_PROCESSOR_RELATIONSHIP wanted) {
    cpu_set_t allowed{};
    sched_getaffinity(getpid(), sizeof(allowed), &allowed);
    std::set<std::string> packages;
    std::set<std::pair<std::string, std::string>> cores;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &allowed)) {
            const std::string topology = "/sys/devices/system/cpu/cpu" + std::to_string(processor) + "/topology/";
            const std::string package = readFirstLine(topology + "physical_package_id");
            packages.insert(package);
            cores.emplace(package, readFirstLine(topology + "core_id"));
        }
    }

    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX> records;
    for (const auto& [relationship, count] :
         {std::pair(RelationProcessorPackage, packages.size()), std::pair(RelationProcessorCore, cores.size())}) {
        if (wanted == RelationAll || wanted == relationship) {
            records.insert(records.end(), count, {relationship, sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX)});
        }
    }
    return records;
}

struct ProcessSnapshot final : KernelObject {
    std::map<DWORD, std::string> names;
    std::map<DWORD, std::string>::const_iterator next;
};

std::string executableName(const fs::path& process) {
    std::error_code error;
    const fs::path executable = fs::read_symlink(process / "exe", error);
    // Of other users' processes only the short name can be read.
    return error ? readFirstLine(process / "comm") : executable.filename().native();
}

class RandomSource final : public KernelObject {};

} // namespace

BOOL GetComputerNameW(const LPWSTR buffer, DWORD* const size) {
    std::string name = readFirstLine("/proc/sys/kernel/hostname");
    name.resize(std::min({name.size(), name.find('.'), std::size_t{MAX_COMPUTERNAME_LENGTH}}));
    std::ranges::transform(name, name.begin(), [](const char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    if (name.size() >= *size) {
        *size = static_cast<DWORD>(name.size() + 1);
        return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    *size = copyToBuffer(toUtf16(name), buffer, *size);
    return TRUE;
}

BOOL EnumDisplayDevicesW(const LPCWSTR device, DWORD index, DISPLAY_DEVICEW* const result, DWORD /*flags*/) {
    if (device) {
        return fail(ERROR_NOT_SUPPORTED);
    }
    constexpr std::string_view DISPLAY_CLASS = "0x03";
    for (const fs::path& candidate : entriesOf("/sys/bus/pci/devices")) {
        if (readFirstLine(candidate / "class").starts_with(DISPLAY_CLASS) && index-- == 0) {
            const std::string text = adapterVendor(readFirstLine(candidate / "vendor")) + " display adapter";
            copyToBuffer(toUtf16(text), result->DeviceString, std::size(result->DeviceString));
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetLogicalProcessorInformationEx(const LOGICAL_PROCESSOR_RELATIONSHIP relationship,
                                      SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX* const records, DWORD* const size) {
    const auto found = processorRecords(relationship);
    const DWORD room = std::exchange(*size, static_cast<DWORD>(found.size() * sizeof(*records)));
    if (!records || room < *size) {
        return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::ranges::copy(found, records);
    return TRUE;
}

HANDLE CreateToolhelp32Snapshot(const DWORD flags, DWORD /*processId*/) {
    if (flags != TH32CS_SNAPPROCESS) {
        return fail(ERROR_NOT_SUPPORTED, INVALID_HANDLE_VALUE);
    }
    const auto snapshot = std::make_shared<ProcessSnapshot>();
    snapshot->names[0] = "[System Process]";
    for (const fs::path& entry : entriesOf("/proc")) {
        const auto id = static_cast<DWORD>(std::strtoul(entry.filename().c_str(), nullptr, 10));
        // A process that has ended meanwhile has no name.
        if (const std::string name = id == 0 ? "" : executableName(entry); !name.empty()) {
            snapshot->names[id] = name;
        }
    }
    snapshot->next = snapshot->names.begin();
    return openHandle(snapshot);
}

BOOL Process32FirstW(const HANDLE handle, PROCESSENTRY32W* const entry) {
    if (const auto snapshot = findObject<ProcessSnapshot>(handle)) {
        snapshot->next = snapshot->names.begin();
    }
    return Process32NextW(handle, entry);
}

BOOL Process32NextW(const HANDLE handle, PROCESSENTRY32W* const entry) {
    const auto snapshot = findObject<ProcessSnapshot>(handle);
    if (!snapshot) {
        return FALSE;
    }
    if (snapshot->next == snapshot->names.end()) {
        return fail(ERROR_NO_MORE_FILES);
    }
    const auto& [id, name] = *snapshot->next++;
    entry->th32ProcessID = id;
    copyToBuffer(toUtf16(name), entry->szExeFile, MAX_PATH);
    return TRUE;
}

BOOL CryptAcquireContextW(HCRYPTPROV* const context, LPCWSTR /*container*/, LPCWSTR /*provider*/, DWORD /*type*/,
                          const DWORD flags) {
    if (flags != CRYPT_VERIFYCONTEXT) {
        return fail(ERROR_NOT_SUPPORTED);
    }
    *context = reinterpret_cast<HCRYPTPROV>(openHandle(std::make_shared<RandomSource>()));
    return TRUE;
}

BOOL CryptGenRandom(const HCRYPTPROV context, const DWORD count, BYTE* const buffer) {
    if (!findObject<RandomSource>(reinterpret_cast<HANDLE>(context))) {
        return FALSE;
    }
    for (std::size_t filled = 0; filled < count;) {
        const ssize_t added = getrandom(buffer + filled, count - filled, 0);
        if (added < 0 && errno != EINTR) {
            return fail(errorFromErrno(errno));
        }
        filled += std::max<ssize_t>(added, 0);
    }
    return TRUE;
}

BOOL CryptReleaseContext(const HCRYPTPROV context, DWORD /*flags*/) {
    return CloseHandle(reinterpret_cast<HANDLE>(context));
}
