#include "tamrixlib/platform/registry.h"
#include "tamrixlib/platform/systeminfo.h"
#include "tamrixlib/utility/cpuspeed.h"
#include "tests/support/common/shell.h"

#include <windows/desktoprecords.h>

#include <gmock/gmock.h>

using namespace Tamrix;
using namespace Tamrix::WinApi;

namespace {

String outputOf(const std::string& command) {
    return String::fromUtf8(Testing::runCommand(command).output).trimmed();
}

TEST(SystemInfo, ProcessorFeaturesAgreeWithTheCompilersOwnDetection) {
    const std::pair<CpuFeatures, bool> expectations[] = {
        {CpuFeatures::SSE3, __builtin_cpu_supports("sse3")},    {CpuFeatures::SSSE3, __builtin_cpu_supports("ssse3")},
        {CpuFeatures::SSE41, __builtin_cpu_supports("sse4.1")}, {CpuFeatures::SSE42, __builtin_cpu_supports("sse4.2")},
        {CpuFeatures::AVX, __builtin_cpu_supports("avx")},      {CpuFeatures::AVX2, __builtin_cpu_supports("avx2")},
        {CpuFeatures::BMI1, __builtin_cpu_supports("bmi")},     {CpuFeatures::BMI2, __builtin_cpu_supports("bmi2")},
        {CpuFeatures::FMA, __builtin_cpu_supports("fma")},      {CpuFeatures::F16C, __builtin_cpu_supports("f16c")},
        {CpuFeatures::RDRAND, __builtin_cpu_supports("rdrnd")}, {CpuFeatures::HLE, __builtin_cpu_supports("hle")},
    };
    for (const auto& [feature, present] : expectations) {
        EXPECT_EQ(getCpuFeatures().has(feature), present) << static_cast<int>(feature);
    }
    EXPECT_EQ(getCpuVendor() == CpuVendor::INTEL, __builtin_cpu_is("intel") != 0);
    EXPECT_EQ(getCpuVendor() == CpuVendor::AMD, __builtin_cpu_is("amd") != 0);
}

TEST(SystemInfo, DescribesThisMachine) {
    EXPECT_EQ(getComputerName(), outputOf("uname -n | cut -d. -f1 | cut -c1-15").toUpperCaseCopy());

    const SystemProcessorInformation processors = getSystemProcessorInformation();
    EXPECT_EQ(toStr(processors.logicalProcessorCount), outputOf("env -u OMP_NUM_THREADS -u OMP_THREAD_LIMIT nproc"));
    EXPECT_GE(processors.packageCount, 1);
    EXPECT_GE(processors.coreCount, processors.packageCount);
    EXPECT_GE(processors.logicalProcessorCount, processors.coreCount);

    const Stack<String> processes = listRunningProcesses();
    EXPECT_TRUE(processes.contains(String("test-tamrixlib-machine")));
    EXPECT_FALSE(processes.contains(String("[System Process]")));
}

TEST(SystemInfo, TheBrandTextLosesItsRunsOfBlanks) {
    const String key = "HKEY_LOCAL_MACHINE/HARDWARE/DESCRIPTION/System/CentralProcessor/0";
    EXPECT_TRUE(Registry::valueExists(key, "ProcessorNameString"));
    Registry::setValue(key, "ProcessorNameString", "     Fast   CPU @  9 GHz ");
    EXPECT_EQ(getCpuInfo(), " Fast CPU @ 9 GHz ");
}

TEST(SystemInfo, TheSystemsNameUsesTheBestVersionThereIs) {
    const String path = "HKEY_LOCAL_MACHINE/SOFTWARE/Microsoft/Windows NT/CurrentVersion";
    Registry::deleteKey(path);
    EXPECT_EQ(*getOsInfoString(), "Microsoft ");

    Registry::Key key = Registry::createKey(path).value();
    key.setValue("ProductName", "Windows");
    key.setValue("CurrentBuild", "7601");
    EXPECT_EQ(*getOsInfoString(), "Microsoft Windows");
    key.setValue("CurrentVersion", "6.1");
    key.setValue("CurrentMajorVersionNumber", 10);
    EXPECT_EQ(*getOsInfoString(), "Microsoft Windows (6.1.7601)");
    key.setValue("CurrentMinorVersionNumber", 0);
    key.deleteValue("CurrentBuild");
    EXPECT_EQ(*getOsInfoString(), "Microsoft Windows (10.0)");
}

TEST(SystemInfo, AnOldProcessorIsRefusedWithOneMessagePerProcess) {
    const WindowsStandin::ScriptedUser user;
    EXPECT_TRUE(Detail::checkProcessor(CpuFeatures::SSE41));
    EXPECT_FALSE(Detail::checkProcessor(CpuFeatures::SSSE3));
    EXPECT_FALSE(Detail::checkProcessor(CpuFeatures::SSSE3));
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].caption, u"Application error");
}

TEST(CpuSpeed, TheMonitorSamplesAtOnceAndThenWaitsForItsInterval) {
    Utils::CpuSpeedMonitor monitor(3'600'000);
    EXPECT_EQ(monitor.getCurrentAverage(), 0);
    monitor.update();
    EXPECT_THAT(monitor.getCurrentAverage(), testing::AllOf(testing::Gt(100), testing::Lt(10'000)));
    monitor.reset();
    monitor.update();
    EXPECT_EQ(monitor.getCurrentAverage(), 0);
}

} // namespace
