#include "tamrixlib/image/image.h"
#include "tamrixlib/thread/mainthread.h"
#include "tamrixlibwx/bitmapconverter.h"
#include "tamrixlibwx/displays.h"
#include "tamrixlibwx/tamrixlibwx.h"
#include "tamrixlibwx/windowlookup.h"
#include "tests/support/widgets/widgettest.h"

#include <wx/app.h>

#include <cstring>

using namespace Tamrix;
using namespace Testing;

namespace {

TEST(Runtime, StartsNestsShutsDownAndStartsAgain) {
    for (const auto type : {LibWx::STANDALONE, LibWx::BARE, LibWx::PLUGIN}) {
        EXPECT_TRUE(LibWx::startup(type));
        const wxAppConsole* const application = wxTheApp;
        EXPECT_TRUE(LibWx::startup(LibWx::ApplicationType(7)));
        LibWx::shutdown();
        EXPECT_EQ(wxTheApp, application);
        EXPECT_TRUE(wxImage::FindHandler(wxBITMAP_TYPE_TGA));

        wxTheApp->CallAfter(&LibWx::stopEventLoop);
        EXPECT_EQ(LibWx::runEventLoop(), 0);
        LibWx::shutdown();
        EXPECT_FALSE(LibWx::canShowWindows());
    }
    EXPECT_ANY_THROW(LibWx::startup(LibWx::ApplicationType(3)));
    LibWx::shutdown();
}

using Utilities = WidgetTest;

TEST_F(Utilities, ProcessingAllEventsDrainsBothQueues) {
    Utils::executeInMainThread([this] { note("message"); }, Utils::ExecuteMainThread::ALWAYS_QUEUE);
    frame->CallAfter([this] { note("event"); });
    LibWx::processWxWidgetsPendingEvents();
    EXPECT_THAT(takeJournal(), testing::ElementsAre("event"));
    frame->CallAfter([this] { note("event"); });
    LibWx::processAllPendingEvents();
    EXPECT_THAT(takeJournal(), testing::ElementsAre("event", "message"));
}

TEST_F(Utilities, AnImageIsFlippedAndEncodedWithItsAlpha) {
    // The image decodes its colours with the gamma, but not its alpha.
    const float bottomThenTop[] = {0.5f, 0.f, 2.f, 0.5f, 0.f, 1.f, 0.f, 1.f};
    Image::Bytes bytes(sizeof bottomThenTop);
    std::memcpy(bytes.data(), bottomThenTop, sizeof bottomThenTop);
    const Image source({1, 2, Image::PixelFormat::RGBA_F32, 2.2f}, std::move(bytes));

    const wxImage image = BitmapConverter::tamrixImageToWxImage(source);
    EXPECT_EQ(image.GetGreen(0, 0), 255);
    EXPECT_EQ(image.GetGreen(0, 1), 0);
    EXPECT_EQ(image.GetBlue(0, 1), 255);
    EXPECT_EQ(image.GetAlpha(0, 1), 186);
    EXPECT_FALSE(
        BitmapConverter::tamrixImageToWxImage(Image({1, 1, Image::PixelFormat::RGB_8}, Image::Bytes(3))).HasAlpha());
}

TEST_F(Utilities, BitmapsGoThereAndBackInBytes) {
    BitmapImpl<Rgb> source(3, 2);
    source.fill(Rgb(0.f, 0.f, 0.f, 1.f));
    source(2, 1) = Rgb(1.5f, -0.2f, 0.5f, 0.999f);
    for (const bool withAlpha : {false, true}) {
        const BitmapImpl<Rgb> back = Wx::toRgbBitmap(Wx::toWxBitmap(source, withAlpha)).value();
        EXPECT_EQ(back(2, 1), Rgb(1.f, 0.f, 128 / 255.f));
        EXPECT_EQ(back(2, 1).a, withAlpha ? 254 / 255.f : 1.f);
        EXPECT_EQ(back(2, 0), Rgb(0.f, 0.f, 0.f));
    }
    EXPECT_FALSE(Wx::toWxBitmap({}, true).IsOk());
    EXPECT_TRUE(Wx::toRgbBitmap(wxBitmap()).value().isEmpty());
    EXPECT_EQ(Wx::toRgbBitmap(wxBitmap(2, 2, 1)).error(), u"Bitmap has unsupported bit depth.");
}

TEST_F(Utilities, AWindowIsPulledOntoTheDisplay) {
    wxFrame window(frame, wxID_ANY, {}, wxDefaultPosition, wxSize(300, 200), wxBORDER_NONE);
    const Bucket area = Wx::getMonitorRegionByPoint({-500, 90000}, Wx::MonitorRegionType::ClientArea);
    Wx::smartPositionWindow(&window, area.max - Pixel(20, -10));
    EXPECT_EQ(window.GetPosition(), wxPoint(area.max.x - 300, area.max.y - 200));
    Wx::smartPositionWindow(&window, {-50, -50});
    EXPECT_EQ(window.GetPosition(), wxPoint(area.min.x, area.min.y));
}

TEST_F(Utilities, WindowsAreFoundByPlaceAndByHandle) {
    auto* outer = add(new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(100, 100)));
    auto* first = new wxWindow(outer, wxID_ANY, wxPoint(0, 0), wxSize(50, 50));
    auto* second = new wxWindow(outer, wxID_ANY, wxPoint(0, 0), wxSize(50, 50));
    settle();
    const Pixel point(centerOf(first).x, centerOf(first).y);
    EXPECT_EQ(Wx::findWindowByPosition(frame, point), first);
    first->Disable();
    EXPECT_EQ(Wx::findWindowByPosition(frame, point), second);
    EXPECT_EQ(Wx::findWindowByPosition(frame, point, Wx::FindWindowFlag::IncludeDisabled), first);
    outer->Hide();
    EXPECT_EQ(Wx::findWindowByPosition(frame, point), panel);

    EXPECT_EQ(Wx::findWindowByNativeHandle(frame, Wx::getWindowNativeHandle(second)), second);
    EXPECT_EQ(Wx::findWindowByNativeHandle(first, Wx::getWindowNativeHandle(second)), nullptr);
    EXPECT_EQ(Wx::findTopLevelWxWindowForNativeHandle(Wx::getWindowNativeHandle(frame)), frame);
    EXPECT_EQ(Wx::findTopLevelWxWindowForNativeHandle(Wx::getWindowNativeHandle(panel)), nullptr);
}

} // namespace
