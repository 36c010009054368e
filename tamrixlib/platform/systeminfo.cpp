#include "tamrixlib/platform/systeminfo.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/containers/array.h"
#include "tamrixlib/platform/ownedhandle.h"
#include "tamrixlib/platform/registry.h"
#include "tamrixlib/thread/thread.h"

#include <windows/errors.h>
#include <windows/events.h>
#include <windows/modules.h>
#include <windows/system.h>

#include <cpuid.h>
#include <immintrin.h>

namespace Tamrix {

namespace {

struct FeatureBit {
    CpuFeatures feature;
    int bit;
};

constexpr FeatureBit LEAF_1_ECX[] = {
    {CpuFeatures::SSE3, 0},   {CpuFeatures::SSSE3, 9}, {CpuFeatures::FMA, 12},  {CpuFeatures::SSE41, 19},
    {CpuFeatures::SSE42, 20}, {CpuFeatures::AVX, 28},  {CpuFeatures::F16C, 29}, {CpuFeatures::RDRAND, 30},
};

constexpr FeatureBit LEAF_7_EBX[] = {
    {CpuFeatures::BMI1, 3}, {CpuFeatures::HLE, 4}, {CpuFeatures::AVX2, 5}, {CpuFeatures::BMI2, 8}};

Flags<CpuFeatures> featuresIn(const std::uint32_t bits, const ArrayView<const FeatureBit> table) {
    Flags<CpuFeatures> features;
    for (const FeatureBit& row : table) {
        features.set(row.feature, bits >> row.bit & 1);
    }
    return features;
}

[[gnu::target("xsave")]] bool systemSavesAvxRegisters(const std::uint32_t leaf1Ecx) {
    constexpr std::uint32_t XSAVE_AND_OSXSAVE = 3u << 26;
    constexpr std::uint64_t SSE_AND_AVX_STATE = 6;
    return (leaf1Ecx & XSAVE_AND_OSXSAVE) == XSAVE_AND_OSXSAVE && (_xgetbv(0) & SSE_AND_AVX_STATE) == SSE_AND_AVX_STATE;
}

const ModuleInitializer PROCESSOR_CHECK([] { return Detail::checkProcessor(getCpuFeatures()); });

} // namespace

CpuIdResult cpuId(const int leaf, const int subLeaf) {
    CpuIdResult result{};
    __cpuid_count(leaf, subLeaf, result.eax, result.ebx, result.ecx, result.edx);
    return result;
}

Flags<CpuFeatures> getCpuFeatures() {
    const std::uint32_t leaf1Ecx = cpuId(1, 0).ecx;
    Flags<CpuFeatures> features = featuresIn(leaf1Ecx, LEAF_1_ECX);
    // Asked for a leaf that it lacks, a processor may answer with another leaf's bits.
    if (cpuId(0, 0).eax >= 7) {
        features |= featuresIn(cpuId(7, 0).ebx, LEAF_7_EBX);
    }
    if (!systemSavesAvxRegisters(leaf1Ecx)) {
        features.unset({CpuFeatures::AVX, CpuFeatures::AVX2});
    }
    return features;
}

CpuVendor getCpuVendor() {
    const CpuIdResult leaf = cpuId(0, 0);
    const std::uint32_t letters[] = {leaf.ebx, leaf.edx, leaf.ecx};
    const std::string_view vendor(reinterpret_cast<const char*>(letters), sizeof(letters));
    if (vendor == "AMDisbetter!" || vendor == "AuthenticAMD") {
        return CpuVendor::AMD;
    }
    return vendor == "GenuineIntel" ? CpuVendor::INTEL : CpuVendor::UNKNOWN;
}

String getCpuInfo() {
    static const String brand = [] {
        constexpr int LONGEST = 511;
        String text = WinApi::Registry::getStringValue(
                          "HKEY_LOCAL_MACHINE/HARDWARE/DESCRIPTION/System/CentralProcessor/0", "ProcessorNameString")
                          .valueOr(String());
        while (text.replaceAll("  ", " ") > 0) {
        }
        return text.getSubstr(0, LONGEST);
    }();
    return brand;
}

String getComputerName() {
    static const String name = [] {
        char16_t buffer[MAX_COMPUTERNAME_LENGTH + 1];
        DWORD size = std::size(buffer);
        return String(GetComputerNameW(buffer, &size) && size > 0 ? buffer : u"[---]");
    }();
    return name;
}

Flags<GpuVendor> getGpuVendors() {
    Flags<GpuVendor> vendors;
    DISPLAY_DEVICEW device{};
    device.cb = sizeof(device);
    for (DWORD index = 0; EnumDisplayDevicesW(nullptr, index, &device, 0); ++index) {
        const String text = String(device.DeviceString).toLowerCaseCopy();
        vendors |= text.contains("nvidia") ? GpuVendor::NVIDIA
                   : text.contains("amd")  ? GpuVendor::AMD
                                           : GpuVendor::OTHER;
    }
    return vendors;
}

Expected<String, String> getOsInfoString() {
    using WinApi::Registry::getIntValue;
    using WinApi::Registry::getStringValue;
    const String key = "HKEY_LOCAL_MACHINE/SOFTWARE/Microsoft/Windows NT/CurrentVersion";

    const Optional<int> majorNumber = getIntValue(key, "CurrentMajorVersionNumber");
    const Optional<int> minorNumber = getIntValue(key, "CurrentMinorVersionNumber");
    const String version = majorNumber && minorNumber ? toStr(*majorNumber) + "." + toStr(*minorNumber)
                                                      : getStringValue(key, "CurrentVersion").valueOr(String());

    const String product = "Microsoft " + getStringValue(key, "ProductName").valueOr(String());
    if (version.isEmpty()) {
        return product;
    }
    const Optional<String> build = getStringValue(key, "CurrentBuild");
    return product + " (" + (build ? version + "." + *build : version) + ")";
}

SystemProcessorInformation getSystemProcessorInformation() {
    using Record = SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX;
    SystemProcessorInformation result{.logicalProcessorCount = Utils::getLogicalProcessorCount()};

    DWORD size = 0;
    GetLogicalProcessorInformationEx(RelationAll, nullptr, &size);
    Array<Record> storage(static_cast<int>((size + sizeof(Record) - 1) / sizeof(Record)));
    if (size == 0 || !GetLogicalProcessorInformationEx(RelationAll, storage.data(), &size)) {
        return result;
    }
    // The records differ in size.
    for (DWORD offset = 0; offset < size;) {
        const auto* const record =
            reinterpret_cast<const Record*>(reinterpret_cast<const BYTE*>(storage.data()) + offset);
        result.packageCount += record->Relationship == RelationProcessorPackage;
        result.coreCount += record->Relationship == RelationProcessorCore;
        offset += record->Size;
    }
    return result;
}

Stack<String> listRunningProcesses() {
    Stack<String> names;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return names;
    }
    const Detail::OwnedHandle owned = Detail::OwnedHandle::adopt(snapshot);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    // The first entry is the system's idle process.
    Process32FirstW(snapshot, &entry);
    while (Process32NextW(snapshot, &entry)) {
        names.push(entry.szExeFile);
    }
    return names;
}

bool Detail::checkProcessor(const Flags<CpuFeatures> features) {
    if (features.has(CpuFeatures::SSE41)) {
        return true;
    }
    // The host may try to load us several times. An event that stays open remembers what a static variable cannot.
    const String eventName = "Tamrix_FirstTimeInProcess" + toStr(GetCurrentProcessId());
    SetLastError(ERROR_SUCCESS);
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, eventName.cStr());
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(event);
    } else {
        showCriticalErrorMessage("Application error",
                                 "Your processor doesn't support required features (SSE 4.1). Tamrix Renderer won't "
                                 "work on this PC. Contact our support for more info.");
    }
    return false;
}

} // namespace Tamrix
