#include "tests/host/shading/pictures.h"
#include "tests/support/common/hostilefiles.h"
#include "tests/support/common/shell.h"
#include "tests/support/host/hosttest.h"

#include <host/bitmapdisplay.h>
#include <host/bitmapfiles.h>
#include <host/log.h>
#include <windows/desktoprecords.h>
#include <windows/paths.h>
#include <windows/toolkit.h>
#include <windows/toolkitstartup.h>

#include <wx/window.h>

namespace Testing {
namespace {

using namespace HostStandin;
using testing::HasSubstr;

using Bitmaps = HostTest;

std::string real(const MSTR& path) {
    return WindowsStandin::realPath(path.str());
}

TEST_F(Bitmaps, IntegerStorageClampsAndFloatStorageDoesNot) {
    const AColor color(2.f, 0.5f, -1.f, 1.f);
    for (const auto& [type, expected] : {std::pair(BMM_FLOAT_RGBA_32, color), {BMM_TRUE_64, {1.f, 0.5f, 0.f, 1.f}}}) {
        const OwnedBitmap bitmap = newBitmap(3, 2, type);
        EXPECT_TRUE(bitmap->PutPixels(2, 1, 1, &color));
        EXPECT_THAT(pixelOf(*bitmap, 2, 1), IsColor(expected, 1e-4f));
        EXPECT_FALSE(bitmap->PutPixels(3, 1, 1, &color));
        EXPECT_FALSE(bitmap->PutPixels(0, -1, 1, &color));
    }
    EXPECT_FALSE(newBitmap(0, 4));
    EXPECT_FALSE(newBitmap(1 << 20, 1 << 20));
    EXPECT_FALSE(newBitmap(4, 4, BMM_NO_TYPE));
}

TEST_F(Bitmaps, FloatFilesAreLinearAndOthersGetGamma) {
    const OwnedBitmap bitmap = newBitmap({{0.5f, 0.f, 4.f, 0.25f}});
    for (const auto& [name, dump] : {std::pair(u"a.exr", "0.500000000 0.000000000 4.000000000 0.250000000"),
                                     {u"a.png", "186 0 255 ("},
                                     {u"A.TIF", "186 0 255 ("}}) {
        const MSTR path = scratchPath(name);
        ASSERT_TRUE(saveImage(*bitmap, pictureFile(path)));
        EXPECT_THAT(runCommand("oiiotool --dumpdata " + shellWord(real(path))).output, HasSubstr(dump));
    }
}

TEST_F(Bitmaps, AFileCutShortOrTooLargeForMemoryFailsItsLoadOnly) {
    const std::string folder = real(scratchPath(u""));
    // Readers of these formats answer that they read a file that was cut short, and only their error tells.
    for (const std::string name : {"whole.tif", "whole.jpg"}) {
        ASSERT_EQ(runCommand("oiiotool --pattern noise 64x272 3 -o " + shellWord(folder + name)).status, 0);
        const std::string bytes = readRealFile(folder + name);
        writeRealFile(folder + "cut-" + name, bytes.substr(0, bytes.size() * 3 / 4));
        BitmapInfo info(MSTR(WindowsStandin::nativePath(folder + "cut-" + name)));
        BMMRES status = BMMRES_SUCCESS;
        EXPECT_FALSE(OwnedBitmap(TheManager->Load(&info, &status))) << name;
        EXPECT_NE(status, BMMRES_SUCCESS) << name;
    }
    writeRealFile(folder + "huge.tif", oversizedTiff());
    BitmapInfo info(MSTR(WindowsStandin::nativePath(folder + "huge.tif")));
    BMMRES status = BMMRES_SUCCESS;
    EXPECT_FALSE(OwnedBitmap(TheManager->Load(&info, &status)));
    EXPECT_EQ(status, BMMRES_MEMORYERROR);
}

TEST_F(Bitmaps, EveryFormatReadsBackWhatItWrote) {
    const AColor color(0.5f, 0.25f, 0.125f, 1.f);
    const OwnedBitmap bitmap = newBitmap({color, color});
    for (const MCHAR* name : {u"a.png", u"a.jpg", u"a.exr", u"a.hdr", u"a.tif", u"a.tga", u"a.bmp"}) {
        BitmapInfo info(scratchPath(name));
        ASSERT_TRUE(saveImage(*bitmap, info));
        const OwnedBitmap loaded(TheManager->Load(&info));
        ASSERT_TRUE(loaded);
        EXPECT_FALSE(loaded->HasAlpha());
        EXPECT_THAT(pixelOf(*loaded, 1, 0), IsColor(color, 0.015f)) << MSTR(name).ToUTF8();
    }
}

TEST_F(Bitmaps, OutputNumbersFramesAndTakesDepthAndAlphaFromItsDescription) {
    const AColor color(0.5f, 0.25f, 0.125f, 0.5f);
    const OwnedBitmap bitmap = newBitmap({color});
    const MSTR stem = scratchPath(u"shot.v2");
    BitmapInfo info(stem + u".png");
    info.SetType(BMM_TRUE_64);
    info.SetFlags(MAP_HAS_ALPHA);
    ASSERT_EQ(bitmap->OpenOutput(&info), BMMRES_SUCCESS);
    EXPECT_EQ(MSTR(info.Device()), u"PNG Image File");
    EXPECT_EQ(bitmap->Write(&info, 12), BMMRES_SUCCESS);
    EXPECT_TRUE(bitmap->Close(&info));
    EXPECT_NE(bitmap->Write(&info, 13), BMMRES_SUCCESS);

    BitmapInfo frame(stem + u"0012.png");
    const OwnedBitmap loaded(TheManager->Load(&frame));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(frame.Type(), BMM_TRUE_64);
    EXPECT_THAT(pixelOf(*loaded, 0, 0), IsColor(color, 1e-4f));
}

TEST_F(Bitmaps, FailuresAreToldApart) {
    BMMRES status = BMMRES_SUCCESS;
    BitmapInfo info(scratchPath(u"a.png"));
    EXPECT_FALSE(TheManager->Load(&info, &status));
    EXPECT_EQ(status, BMMRES_FILENOTFOUND);

    writeRealFile(real(info.Name()), "not a picture");
    EXPECT_FALSE(TheManager->Load(&info, &status));
    EXPECT_EQ(status, BMMRES_INVALIDFORMAT);

    takeLog();
    EXPECT_FALSE(saveImage(*newBitmap(1, 1), BitmapInfo(scratchPath(u"a.unknown"))));
    EXPECT_FALSE(saveImage(*newBitmap(1, 1), BitmapInfo(scratchPath(u"nowhere") + u"/a.png")));
    EXPECT_EQ(takeLog().size(), 2U);
}

TEST_F(Bitmaps, SaveDialogNamesTheDevice) {
    WindowsStandin::ScriptedUser user;
    BitmapInfo info;
    EXPECT_FALSE(TheManager->SelectFileOutput(&info, nullptr));
    user.willPickFiles({u"C:\\out\\a.EXR"});
    EXPECT_TRUE(TheManager->SelectFileOutput(&info, nullptr));
    EXPECT_EQ(MSTR(info.Name()), u"C:\\out\\a.EXR");
    EXPECT_EQ(MSTR(info.Device()), u"OpenEXR Image File");
}

TEST_F(Bitmaps, WindowFollowsDisplayAndTellsOfItsClosing) {
    struct Watcher : BitmapNotify {
        int closings = 0;

        int Changed(ULONG) override { return 1; }
        void VFBClosed() override { ++closings; }
    } watcher;

    ASSERT_TRUE(StartToolkit());
    const OwnedBitmap bitmap = newBitmap(64, 32);
    bitmap->SetNotify(&watcher);
    ASSERT_TRUE(bitmap->Display(u"Copy", BMM_RND));
    bitmap->RefreshWindow();
    ASSERT_TRUE(displayOf(*bitmap));
    EXPECT_EQ(displayOf(*bitmap)->refreshes, 1);

    wxWindow* window = wxFindWinFromHandle(displayOf(*bitmap)->window);
    ASSERT_TRUE(window && window->IsShown());
    EXPECT_EQ(window->GetLabel(), "Copy");
    window->Close();
    EXPECT_FALSE(displayOf(*bitmap));
    EXPECT_EQ(watcher.closings, 1);

    newBitmap(8, 8)->Display();
    EXPECT_TRUE(displayedBitmaps().empty());
}

} // namespace
} // namespace Testing
