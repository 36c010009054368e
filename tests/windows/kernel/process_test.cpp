#include <windows/debug.h>
#include <windows/environment.h>
#include <windows/errors.h>
#include <windows/events.h>
#include <windows/memory.h>
#include <windows/modules.h>
#include <windows/security.h>

#include <gmock/gmock.h>
#include <unistd.h>

namespace {

TEST(EventsDeathTest, NamedOnesJoinProcessesAndEndWithTheirLastHolder) {
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, u"../Ready");
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(WaitForSingleObject(event, 1), WAIT_TIMEOUT);
    EXPECT_EXIT(
        {
            const HANDLE opened = CreateEventW(nullptr, FALSE, FALSE, u"../Ready");
            const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
            CreateEventW(nullptr, FALSE, TRUE, u"Abandoned");
            std::_Exit(existed && SetEvent(opened) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "it resets itself";
    EXPECT_TRUE(CloseHandle(event));
    EXPECT_FALSE(CloseHandle(event));

    for (const LPCWSTR name : {u"../Ready", u"Abandoned"}) {
        const HANDLE fresh = CreateEventW(nullptr, FALSE, FALSE, name);
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
        EXPECT_EQ(WaitForSingleObject(fresh, 0), WAIT_TIMEOUT);
        CloseHandle(fresh);
    }
}

TEST(Environment, IgnoresCaseAndTellsEmptyFromUnset) {
    WCHAR value[8];
    SetEnvironmentVariableW(u"TamrixSample", u"žluť");
    EXPECT_EQ(GetEnvironmentVariableW(u"TAMRIXSAMPLE", nullptr, 0), 5u);
    EXPECT_EQ(GetEnvironmentVariableW(u"TAMRIXSAMPLE", value, 5), 4u);
    EXPECT_EQ(std::u16string(value), u"žluť");

    SetEnvironmentVariableW(u"tamrixsample", u"");
    EXPECT_EQ(GetEnvironmentVariableW(u"TamrixSample", nullptr, 0), 1u);
    SetEnvironmentVariableW(u"tamrixsample", nullptr);
    EXPECT_EQ(GetEnvironmentVariableW(u"TamrixSample", nullptr, 0), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
}

TEST(Security, AnElevatedAdministratorAloneBelongsToTheAdministrators) {
    const auto membership = [](const DWORD group, const HANDLE token) {
        SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
        PSID sid = nullptr;
        EXPECT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, group, 0, 0, 0, 0, 0, 0, &sid));
        BOOL isMember = FALSE;
        const BOOL answered = CheckTokenMembership(token, sid, &isMember);
        EXPECT_EQ(FreeSid(sid), nullptr);
        return answered ? std::optional<bool>(isMember) : std::nullopt;
    };
    for (const bool elevated : {false, true}) {
        WindowsStandin::pretendUserRights(WindowsStandin::UserRights{TokenElevationTypeDefault, elevated});
        HANDLE token = nullptr;
        ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
        EXPECT_EQ(membership(DOMAIN_ALIAS_RID_ADMINS, nullptr), elevated);
        EXPECT_EQ(membership(DOMAIN_ALIAS_RID_ADMINS, token), elevated);
        EXPECT_EQ(membership(DOMAIN_ALIAS_RID_USERS, nullptr), true);
        EXPECT_EQ(membership(DOMAIN_ALIAS_RID_ADMINS + 100, nullptr), false);
        CloseHandle(token);
        EXPECT_EQ(membership(DOMAIN_ALIAS_RID_ADMINS, token), std::nullopt) << "a closed token";
    }
    WindowsStandin::pretendUserRights({});

    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID sid = nullptr;
    EXPECT_FALSE(AllocateAndInitializeSid(&nt, 9, 0, 0, 0, 0, 0, 0, 0, 0, &sid));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(Errors, InternetTextsAreFoundOnlyInTheirModule) {
    const auto textOf = [](const DWORD flags, const DWORD code) {
        LPWSTR block = nullptr;
        const DWORD length =
            FormatMessageW(flags | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                           GetModuleHandleW(u"WinInet.dll"), code, 0, reinterpret_cast<LPWSTR>(&block), 0, nullptr);
        const std::u16string text(block, block + length);
        LocalFree(block);
        return text;
    };
    EXPECT_EQ(textOf(0, ERROR_ACCESS_DENIED), u"Access is denied.\r\n");
    EXPECT_EQ(textOf(0, ERROR_INTERNET_TIMEOUT), u"");
    EXPECT_NE(textOf(FORMAT_MESSAGE_FROM_HMODULE, ERROR_INTERNET_TIMEOUT), u"");
}

TEST(Memory, FiguresAreThisMachines) {
    MEMORYSTATUSEX system{};
    ASSERT_TRUE(GlobalMemoryStatusEx(&system));
    EXPECT_EQ(system.ullTotalPhys, static_cast<DWORDLONG>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)));
    EXPECT_LT(system.ullAvailPageFile, system.ullTotalPageFile);

    const std::vector<char> touched(64 << 20, 1);
    PROCESS_MEMORY_COUNTERS process{};
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &process, sizeof(process)));
    EXPECT_GT(process.PagefileUsage, touched.size() / 2);
    EXPECT_GE(process.PeakPagefileUsage, process.PagefileUsage);
}

TEST(Debugging, SymbolsOfExportsAreReadable) {
    SYMBOL_INFO symbol{};
    DWORD64 displacement = 0;
    ASSERT_TRUE(SymFromAddr(GetCurrentProcess(), reinterpret_cast<DWORD64>(&SetLastError) + 1, &displacement, &symbol));
    EXPECT_STREQ(symbol.Name, "SetLastError(unsigned int)");
    EXPECT_EQ(displacement, 1u);
}

} // namespace
