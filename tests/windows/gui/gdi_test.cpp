#include <windows/clipboard.h>
#include <windows/gdi.h>
#include <windows/gdiplus.h>
#include <windows/streams.h>
#include <windows/toolkitstartup.h>

#include <cstring>
#include <gmock/gmock.h>
#include <memory>

namespace {

constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);

struct Sheet {
    Sheet(const int width, const int height) : bitmap(CreateCompatibleBitmap(context, width, height)) {
        SelectObject(context, bitmap);
    }
    ~Sheet() {
        DeleteDC(context);
        DeleteObject(bitmap);
    }

    HDC context = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
};

TEST(Gdi, ADibIsReadFromTheBottomRowAndClipped) {
    const BYTE blueGreenRed[] = {0, 0, 255, 0, /* the row above */ 255, 255, 255, 0};
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const Sheet sheet(3, 4);
    EXPECT_EQ(StretchDIBits(sheet.context, 1, 0, 9, 4, 0, 0, 1, 2, blueGreenRed, &info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(GetPixel(sheet.context, 0, 0), BLACK);
    EXPECT_EQ(GetPixel(sheet.context, 2, 1), WHITE);
    EXPECT_EQ(GetPixel(sheet.context, 2, 2), RED);
    EXPECT_EQ(GetPixel(sheet.context, 3, 2), CLR_INVALID);
}

TEST(Gdi, HalftoneAveragesWhatItMerges) {
    const Sheet source(2, 1);
    const Sheet target(1, 1);
    SetPixel(source.context, 0, 0, RGB(200, 100, 0));
    for (const auto& [mode, color] :
         {std::pair(COLORONCOLOR, RGB(200, 100, 0)), std::pair(HALFTONE, RGB(100, 50, 0))}) {
        SetStretchBltMode(target.context, mode);
        StretchBlt(target.context, 0, 0, 1, 1, source.context, 0, 0, 2, 1, SRCCOPY);
        EXPECT_EQ(GetPixel(target.context, 0, 0), color);
    }
}

TEST(Gdi, ARectangleUsesThePenAndTheBrush) {
    const Sheet sheet(5, 5);
    const HPEN pen = CreatePen(PS_SOLID, 1, RED);
    EXPECT_EQ(SelectObject(sheet.context, pen), GetStockObject(BLACK_PEN));
    Rectangle(sheet.context, 1, 1, 4, 4);
    std::vector<COLORREF> diagonal;
    for (int i = 0; i < 5; ++i) {
        diagonal.push_back(GetPixel(sheet.context, i, i));
    }
    EXPECT_THAT(diagonal, testing::ElementsAre(BLACK, RED, WHITE, RED, BLACK));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen));
}

TEST(Gdi, CentredTextLiesInTheMiddle) {
    ASSERT_TRUE(StartToolkit());
    const Sheet sheet(100, 60);
    SetTextColor(sheet.context, RED);
    SetBkMode(sheet.context, TRANSPARENT);
    RECT frame = {0, 0, 100, 60};
    EXPECT_GT(DrawTextW(sheet.context, u"HHH", -1, &frame, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 8);
    double ink = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            const COLORREF pixel = GetPixel(sheet.context, x, y);
            ASSERT_EQ(pixel & ~RED, 0U);
            ink += pixel;
            sumX += pixel * x;
            sumY += pixel * y;
        }
    }
    EXPECT_NEAR(sumX / ink, 50, 2);
    EXPECT_NEAR(sumY / ink, 30, 3);
}

} // namespace

TEST(Gdi, AStreamReadsItsBlockAndFreesItOnlyWhenItOwnsIt) {
    for (const BOOL owns : {FALSE, TRUE}) {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
        std::memcpy(GlobalLock(block), "abcde", 5);
        GlobalUnlock(block);
        IStream* stream = nullptr;
        ASSERT_EQ(CreateStreamOnHGlobal(block, owns, &stream), S_OK);
        char bytes[4] = {};
        ULONG count = 0;
        EXPECT_EQ(stream->Read(bytes, 3, &count), S_OK);
        EXPECT_EQ(std::string(bytes, count), "abc");
        EXPECT_EQ(stream->Read(bytes, 4, &count), S_FALSE);
        EXPECT_EQ(std::string(bytes, count), "de");
        EXPECT_EQ(stream->Read(bytes, 4, &count), S_FALSE);
        EXPECT_EQ(count, 0U);
        EXPECT_EQ(stream->AddRef(), 2U);
        EXPECT_EQ(stream->Release(), 1U);
        EXPECT_EQ(stream->Release(), 0U);
        EXPECT_EQ(GlobalSize(block), owns ? 0U : 5U);
        GlobalFree(block);
    }
    IStream* stream = nullptr;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, FALSE, &stream), E_INVALIDARG);
}

TEST(Gdi, AnImageIsDecodedOnlyWhileGdiplusRuns) {
    const std::string notAnImage = "plain text";
    const auto statusOf = [](const std::string& file) {
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, file.size());
        std::memcpy(GlobalLock(block), file.data(), file.size());
        GlobalUnlock(block);
        IStream* stream = nullptr;
        CreateStreamOnHGlobal(block, TRUE, &stream);
        const std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
        stream->Release();
        HBITMAP converted = nullptr;
        EXPECT_EQ(bitmap->GetHBITMAP(Gdiplus::Color(255, 0, 0, 0), &converted), bitmap->GetLastStatus());
        EXPECT_EQ(converted, nullptr);
        return bitmap->GetLastStatus();
    };
    EXPECT_EQ(statusOf(notAnImage), Gdiplus::GdiplusNotInitialized);
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
    EXPECT_EQ(statusOf(notAnImage), Gdiplus::UnknownImageFormat);
    Gdiplus::GdiplusShutdown(token);
    EXPECT_EQ(statusOf(notAnImage), Gdiplus::GdiplusNotInitialized);
}
