#include "tamrixlib/platform/console.h"
#include "tamrixlib/platform/gdiutils.h"
#include "tamrixlib/platform/registry.h"
#include "tamrixlib/platform/winapi.h"
#include "tests/support/common/failure.h"
#include "tests/support/lib/startedlib.h"

#include <windows/environment.h>
#include <windows/errors.h>
#include <windows/gdi.h>
#include <windows/knownfolders.h>
#include <windows/modules.h>
#include <windows/resources.h>
#include <windows/security.h>

#include <gmock/gmock.h>

namespace Tamrix::WinApi {
namespace {

TEST(WinApi, ErrorTextsAreTrimmedOrNameTheCode) {
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(getLastErrorMessage(), "Access is denied.");
    EXPECT_EQ(getErrorMessage(987654), "Error code 987654");
    EXPECT_FALSE(getErrorMessage(12002).startsWith("Error code"));
}

TEST(WinApi, MessagesHaveTheirNames) {
    const std::pair<unsigned, const char*> cases[] = {
        {2, "WM_DESTROY"},
        {0x0109, "WM_KEYLAST"},
        {0x0432, "TTM_ADDTOOL"},
        {0x8000, "WM_APP"},
        {0, "Unknown message: 0x0"},
        {0x0400, "Unknown message: 0x400"},
        {0x200B, "TTM_SETWINDOWTHEME"},
        {0xABCD, "Unknown message: 0xabcd"},
    };
    for (const auto& [message, name] : cases) {
        EXPECT_EQ(messageIdToString(message), name);
    }
}

TEST(WinApi, AnEmptyVariableDiffersFromAnUnsetOne) {
    for (const char16_t* value : {u"\u017E;x", u""}) {
        SetEnvironmentVariableW(u"TAMRIX_PROBE", value);
        EXPECT_EQ(getEnvironmentVariable("TAMRIX_PROBE"), String(value));
    }
    SetEnvironmentVariableW(u"TAMRIX_PROBE", nullptr);
    EXPECT_FALSE(getEnvironmentVariable("TAMRIX_PROBE"));
}

TEST(WinApi, AKnownFolderEndsWithASeparator) {
    EXPECT_EQ(getKnownFolder(FOLDERID_ProgramData).value().genericStr(), "C:/ProgramData/");
    EXPECT_FALSE(getKnownFolder(GUID{0xDEAD, 1, 2, {}}));
}

TEST(WinApi, GuidsConvertWithoutBraces) {
    const String text = "56fdf344-fd6d-11d0-958a-006097c9a090";
    EXPECT_EQ(guidToString(stringToGuid(text.toUpperCaseCopy()).value()), text);
    EXPECT_FALSE(stringToGuid("{" + text + "}"));
    EXPECT_FALSE(stringToGuid(""));
}

constexpr StringResource STRINGS[] = {{1, u"Passes"}, {2, u""}};
const StringTable STRING_TABLE(STRINGS);
const ModuleResource FILE_RESOURCE(u"FILE", u"notes", "abc", 3);

TEST(WinApi, ResourcesComeFromTheCallersModule) {
    const HINSTANCE module = getMyModuleHandle();
    EXPECT_EQ(module, GetModuleHandleW(nullptr));
    EXPECT_EQ(getStringResource(module, 1), String("Passes"));
    EXPECT_FALSE(getStringResource(module, 2));
    EXPECT_THAT(getFileResourceData(module, "notes").value(), testing::ElementsAre('a', 'b', 'c'));
    EXPECT_FALSE(getFileResourceData(GetModuleHandleW(u"TamrixLib"), "notes"));
}

TEST(WinApi, ElevationFollowsTheToken) {
    const std::pair<WindowsStandin::UserRights, std::array<bool, 3>> cases[] = {
        {{TokenElevationTypeDefault, false}, {false, false, false}},
        {{TokenElevationTypeDefault, true}, {false, false, true}},
        {{TokenElevationTypeLimited, false}, {true, false, false}},
        {{TokenElevationTypeFull, true}, {true, true, true}},
    };
    for (const auto& [rights, answers] : cases) {
        WindowsStandin::pretendUserRights(rights);
        EXPECT_EQ((std::array{canUacElevate(), isUacElevated(), hasAdminPrivileges()}), answers);
    }
    WindowsStandin::pretendUserRights({});
}

TEST(WinApi, EachPreferredInstallKeyGoesBeforeThoseSetEarlier) {
    const auto install = [](const String& key) {
        String path = "HKEY_LOCAL_MACHINE/SOFTWARE";
        for (const String& name : key.explode("/")) {
            Registry::createKey(path += "/" + name);
        }
        EXPECT_TRUE(Registry::setValue(path, "InstallDir", "C:/" + key));
        return Io::Path("C:/" + key);
    };
    for (const char* key : {"Autodesk/3dsMax/21.0/MAX-1:804", "Autodesk/3dsMaxDesign/21.0/MAX-1:409",
                            "Autodesk/3dsMax/21.0/MAX-1:409", "Autodesk/3dsMaxDesign/21.0", "Autodesk/3dsMax/21.0"}) {
        const Io::Path folder = install(key);
        EXPECT_EQ(maxInstallPath(2019), folder) << key;
    }
    for (const char* key : {"Autodesk/backburner/2019.0", "Wow6432Node/Autodesk/backburner/2019.0"}) {
        const Io::Path folder = install(key);
        EXPECT_EQ(backburnerInstallPath(2019), folder) << key;
    }
    EXPECT_FALSE(maxInstallPath(2018));
    EXPECT_FALSE(backburnerInstallPath(2018));
}

/// A PNG. From the left: (10, 20, 30), a transparent pixel, and green with an opacity of a fifth.
constexpr BYTE THREE_PIXELS[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49,
                                 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06,
                                 0x00, 0x00, 0x00, 0x1B, 0xE0, 0x14, 0xB4, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44,
                                 0x41, 0x54, 0x78, 0x9C, 0x63, 0xE0, 0x12, 0x91, 0xFB, 0xCF, 0xC9, 0xC9, 0xC9,
                                 0xC0, 0xF0, 0x9F, 0xC1, 0x18, 0x00, 0x0F, 0x71, 0x02, 0x89, 0x8F, 0x6C, 0x7D,
                                 0xA7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
const ModuleResource IMAGE(RT_RCDATA, MAKEINTRESOURCE(7), THREE_PIXELS, sizeof(THREE_PIXELS));
const ModuleResource EMPTY_IMAGE(RT_RCDATA, MAKEINTRESOURCE(8), "", 0);
const ModuleResource BROKEN_IMAGE(RT_RCDATA, MAKEINTRESOURCE(9), "\x89PNG\r\n\x1A\n cut", 12);

TEST(GdiUtils, AnImageResourceIsFlattenedAndDrawnStretched) {
    constexpr RgbBytes MAGENTA = {255, 0, 255};
    EXPECT_FALSE(GdiUtils::loadBitmapFromResource(7, nullptr, MAGENTA)) << "before start-up";
    const Testing::StartedLib lib;
    for (const unsigned unusable : {6, 8, 9}) {
        EXPECT_FALSE(GdiUtils::loadBitmapFromResource(unusable, nullptr, MAGENTA)) << unusable;
    }

    const auto image = GdiUtils::loadBitmapFromResource(7, nullptr, MAGENTA);
    const HDC context = CreateCompatibleDC(nullptr);
    const auto sheet = GdiUtils::Owned<HBITMAP>::adopt(CreateCompatibleBitmap(context, 8, 2));
    SelectObject(context, sheet.get());
    GdiUtils::drawBitmap(context, image.get(), {1, 0, 7, 2});
    std::vector<COLORREF> row;
    for (int x = 0; x < 8; ++x) {
        row.push_back(GetPixel(context, x, 1));
    }
    DeleteDC(context);
    EXPECT_THAT(row, testing::ElementsAre(0, RGB(10, 20, 30), RGB(10, 20, 30), RGB(255, 0, 255), RGB(255, 0, 255),
                                          RGB(204, 51, 204), RGB(204, 51, 204), 0));
}

TEST(GdiUtils, AFontIsDeletedWithItsOwner) {
    auto font = GdiUtils::createFont(20, FW_BOLD, "");
    const HFONT handle = font.get();
    ASSERT_NE(handle, nullptr);
    font.reset();
    EXPECT_FALSE(DeleteObject(handle));
}

TEST(Console, LeavesARedirectedOutputAloneAndRefusesUnknownColours) {
    testing::internal::CaptureStdout();
    Console::setColor(Console::Color::RED);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_THAT(Testing::failureOf([] { Console::setColor(Console::Color(4)); }), testing::StartsWith("STOP@"));
}

} // namespace
} // namespace Tamrix::WinApi
