#include "tests/support/common/folders.h"

#include <windows/errors.h>
#include <windows/modules.h>
#include <windows/paths.h>
#include <windows/resources.h>

#include <gtest/gtest.h>

namespace {

TEST(Modules, LoadByTheirPlatformNamesAndGoWithTheLastReference) {
    const HMODULE module = LoadLibraryA("SAMPLEMODULE.dlo");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(LoadLibraryW(u"samplemodule.dll"), module);

    WCHAR file[4096];
    GetModuleFileNameW(module, file, std::size(file));
    EXPECT_EQ(WindowsStandin::realPath(file), Testing::binFolder() + "/SampleModule.so");
    EXPECT_EQ(GetModuleFileNameW(module, file, 4), 4u);

    const FARPROC answer = GetProcAddress(module, "?Answer@@YAHXZ");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(reinterpret_cast<int (*)()>(answer)(), 42);
    EXPECT_EQ(GetProcAddress(module, "malloc"), nullptr) << "a dependency's export";

    FreeLibrary(module);
    EXPECT_EQ(GetModuleHandleW(u"SampleModule.dll"), module);
    FreeLibrary(module);
    EXPECT_EQ(GetModuleHandleW(u"SampleModule.dll"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "?Answer@@YAHXZ"), nullptr) << "a handle that no module has any longer";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FreeLibrary(module));
}

TEST(Modules, NameTheProgramForNoHandle) {
    WCHAR file[4096];
    ASSERT_GT(GetModuleFileNameW(nullptr, file, std::size(file)), 0u);
    EXPECT_EQ(WindowsStandin::realPath(file), Testing::binFolder() + "/test-windows-kernel");
    EXPECT_EQ(GetModuleHandleW(nullptr), GetModuleHandleW(u"test-windows-kernel.exe"));
}

TEST(Modules, ReportWhyTheyDoNotLoad) {
    EXPECT_EQ(LoadLibraryW(u"Absent.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(LoadLibraryW(u"RefusingModule.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
}

TEST(Modules, CarryResourcesOfTheirOwn) {
    const HMODULE module = LoadLibraryW(u"SampleModule.dll");
    const HRSRC file = FindResourceW(module, u"GREETING.TXT", u"FILE");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(LockResource(LoadResource(module, file))), SizeofResource(module, file)),
              "Dobrý den, \"world\"\n");
    EXPECT_EQ(FindResourceW(nullptr, u"Greeting.txt", u"FILE"), nullptr);

    WCHAR text[4];
    EXPECT_EQ(LoadStringW(module, 7, text, std::size(text)), 3);
    EXPECT_EQ(std::u16string(text), u"Sev");
    EXPECT_EQ(LoadStringW(module, 8, text, std::size(text)), 0);
    EXPECT_EQ(LoadStringW(nullptr, 7, text, std::size(text)), 0);
    FreeLibrary(module);
}

} // namespace
