#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"

#include <windows/directories.h>
#include <windows/guid.h>
#include <windows/text.h>

#include <gmock/gmock.h>

#include <filesystem>

namespace Testing {
namespace {

using WindowsStandin::toUtf16;

HANDLE openFile(const std::string& path, const DWORD access, const DWORD sharing,
                const DWORD disposition = OPEN_EXISTING) {
    return CreateFileW(toUtf16(path).c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(Files, BothUsersMustAllowWhatTheOtherDoes) {
    struct Case {
        DWORD firstAccess, firstSharing, secondAccess, secondSharing;
        bool opens;
    };
    constexpr Case CASES[] = {
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, FILE_SHARE_READ, false},
        {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, false},
        {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_WRITE, true},
        {GENERIC_WRITE, 0, FILE_READ_ATTRIBUTES, 0, true},
    };
    const std::string path = newScratchFolder() + "/file";
    writeRealFile(path, "content");
    for (const Case& test : CASES) {
        const HANDLE first = openFile(path, test.firstAccess, test.firstSharing);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        EXPECT_EQ(openFile(path, GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        EXPECT_FALSE(DeleteFileW(toUtf16(path).c_str()));
        EXPECT_FALSE(MoveFileExW(toUtf16(path).c_str(), toUtf16(path + "2").c_str(), 0));
        EXPECT_EQ(CloseHandle(openFile(path, test.secondAccess, test.secondSharing)), test.opens) << &test - CASES;
        CloseHandle(first);
    }
    EXPECT_EQ(readRealFile(path), "content");
    EXPECT_TRUE(DeleteFileW(toUtf16(path).c_str()));
}

TEST(Files, MoveCopiesToAnotherVolume) {
    // Shared memory is a volume of its own. A machine without it only gets to test the renaming.
    char sharedMemory[] = "/dev/shm/tamrix-XXXXXX";
    const std::string otherVolume = mkdtemp(sharedMemory) ? sharedMemory : newScratchFolder();
    const std::string source = newScratchFolder() + "/source";
    const std::string target = otherVolume + "/target";
    writeRealFile(source, "new");
    writeRealFile(target, "old");
    EXPECT_FALSE(MoveFileExW(toUtf16(source).c_str(), toUtf16(target).c_str(), MOVEFILE_COPY_ALLOWED));
    EXPECT_TRUE(MoveFileExW(toUtf16(source).c_str(), toUtf16(target).c_str(),
                            MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(readRealFile(target), "new");
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_EQ(std::filesystem::remove_all(otherVolume), 2u);
}

TEST(Files, AreFoundByWildcardsInAlphabeticalOrder) {
    const std::string folder = newScratchFolder() + "/";
    for (const char* name : {"b.tar.gz", "Cab", "(a).gz"}) {
        writeRealFile(folder + name, "");
    }
    const std::pair<std::string, std::u16string> cases[] = {{"*.*", u". .. (a).gz b.tar.gz Cab "},
                                                            {"*A*.GZ", u"(a).gz b.tar.gz "},
                                                            {"c?b", u"Cab "},
                                                            {"cab.*", u"Cab "},
                                                            {"ca", u""}};
    for (const auto& [pattern, expected] : cases) {
        std::u16string names;
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW(toUtf16(folder + pattern).c_str(), &found);
        for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found)) {
            names.append(found.cFileName).append(u" ");
        }
        FindClose(search);
        EXPECT_EQ(WindowsStandin::toUtf8(names), WindowsStandin::toUtf8(expected)) << pattern;
    }
}

TEST(Guid, HasATextForm) {
    const auto parse = [](const char* text, GUID& guid) {
        return UuidFromStringA(reinterpret_cast<const unsigned char*>(text), &guid);
    };
    GUID guid;
    ASSERT_EQ(parse("0123ABCD-0a0b-0C0D-0001-020304050607", guid), RPC_S_OK);
    EXPECT_EQ(guid, (GUID{0x0123ABCD, 0x0A0B, 0x0C0D, {0, 1, 2, 3, 4, 5, 6, 7}}));

    RPC_CSTR text = nullptr;
    UuidToStringA(&guid, &text);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "0123abcd-0a0b-0c0d-0001-020304050607");
    RpcStringFreeA(&text);

    for (const char* wrong : {"", "{0123abcd-0a0b-0c0d-0001-020304050607}", "0123abcd-0a0b-0c0d-0001-02030405060g"}) {
        EXPECT_EQ(parse(wrong, guid), RPC_S_INVALID_STRING_UUID) << wrong;
    }
}

} // namespace
} // namespace Testing
