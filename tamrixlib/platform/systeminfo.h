#pragma once

// Facts about the machine. The memory figures are in common/memoryreport.h.

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/expected.h"
#include "tamrixlib/utility/flags.h"

namespace Tamrix {

/// The four registers that the processor's identification instruction fills.
struct CpuIdResult {
    std::uint32_t eax;
    std::uint32_t ebx;
    std::uint32_t ecx;
    std::uint32_t edx;
};

/// The answer of the processor's identification instruction.
TAMRIXLIB_API CpuIdResult cpuId(int leaf, int subLeaf);

enum class CpuFeatures {
    SSE3 = 0x001,
    SSSE3 = 0x002,
    SSE41 = 0x004,
    SSE42 = 0x008,
    AVX = 0x010,
    AVX2 = 0x020,
    BMI1 = 0x040,
    BMI2 = 0x080,
    FMA = 0x100,
    F16C = 0x200,
    RDRAND = 0x400,
    HLE = 0x800,
};

/// AVX and AVX2 are reported only when the operating system also saves their registers.
TAMRIXLIB_API Flags<CpuFeatures> getCpuFeatures();

enum class CpuVendor { UNKNOWN = 0, INTEL = 1, AMD = 2 };

TAMRIXLIB_API CpuVendor getCpuVendor();

/// The processor's brand text with single blanks, or an empty text. Read once.
TAMRIXLIB_API String getCpuInfo();

/// The NetBIOS name, or "[---]". Read once.
TAMRIXLIB_API String getComputerName();

enum class GpuVendor { OTHER = 1, NVIDIA = 2, AMD = 4 };

TAMRIXLIB_API Flags<GpuVendor> getGpuVendors();

/// The product's name and version, as far as the registry has them.
TAMRIXLIB_API Expected<String, String> getOsInfoString();

struct SystemProcessorInformation {
    int packageCount = 0;
    int coreCount = 0;
    int logicalProcessorCount = 0;
};

TAMRIXLIB_API SystemProcessorInformation getSystemProcessorInformation();

/// The names of their executables, without folders.
TAMRIXLIB_API Stack<String> listRunningProcesses();

namespace Detail {

/// Whether the library can run on such a processor. If not, tells the user, once per process.
TAMRIXLIB_API bool checkProcessor(Flags<CpuFeatures> features);

} // namespace Detail

} // namespace Tamrix
