#include "tamrixlibwx/dialogs/imagesavesettingsdialog.h"
#include "tamrixlibwx/dialogs/pixelprobe.h"
#include "tamrixlibwx/messagedialog.h"
#include "tamrixlibwx/widgets/statictext.h"
#include "tests/support/widgets/widgettest.h"

#include <windows/desktoprecords.h>
#include <windows/messagebox.h>
#include <windows/toolkit.h>
#include <windows/unattended.h>

#include <wx/radiobut.h>
#include <wx/sizer.h>

#include <future>

using namespace Tamrix;
using namespace Testing;
using Wx::MessageDialogButton;
using Wx::MessageDialogControl;
using Wx::MessageDialogIcon;

namespace {

using Answer = std::function<void(wxWindow*)>;

Answer clicking(const wxString& label) {
    return [label](wxWindow* dialog) { click(centerOf(findLabelled(dialog, label))); };
}

Answer pressing(const std::string& key) {
    return [key](wxWindow*) { pressKey(key); };
}

void closing(wxWindow* dialog) {
    closeWindow(GetHwndOf(dialog));
}

using MessageDialogs = WidgetTest;

TEST_F(MessageDialogs, TheAnswerIsTheIdOfTheControlUsed) {
    const MessageDialogButton retry(u"Try once more, please", {WXK_RETURN});
    const struct {
        Answer answer;
        int id;
    } cases[] = {{clicking("OK"), 16002}, {clicking("Cancel"), 16003},    {pressing("Escape"), 16000},
                 {closing, 16000},        {pressing("Return"), retry.id}, {pressing("KP_Enter"), 16002}};
    for (const auto& [answer, id] : cases) {
        const When user = whenDialogOpens(u"Tamrix", answer);
        EXPECT_EQ(Wx::showMessageDialog(GetHwndOf(frame), u"Tamrix", u"Text", MessageDialogIcon::None,
                                        MessageDialogButton::OK, MessageDialogButton::CANCEL, retry),
                  id);
    }
}

TEST_F(MessageDialogs, AYesNoQuestionHasItsLettersAndNoEscape) {
    for (const bool yes : {true, false}) {
        const When user = whenDialogOpens(u"Tamrix", [yes](wxWindow*) {
            pressKey("Escape");
            pressKey(yes ? "y" : "n");
        });
        EXPECT_EQ(Wx::showYesNoDialog({}, u"Tamrix", u"Replace?", MessageDialogIcon::Question), yes);
    }
}

TEST_F(MessageDialogs, ALongMessageWrapsAndOpensOverItsOwner) {
    String message = u"Could not load\tC:";
    for (int i = 0; i < 12; ++i) {
        message << u"\\textures";
    }
    message << u"\n\nThe file may have been moved, or it lies on a server that this computer cannot reach just now.";
    frame->Move(300, 200);
    settle();
    for (const int icon : {1, 2, 3, 4}) {
        const When user = whenDialogOpens(u"Tamrix", [&](wxWindow* dialog) {
            const wxWindow* text = findAll<Wx::StaticText>(dialog).at(0);
            EXPECT_TRUE(text->GetLabel().StartsWith("Could not load   "));
            EXPECT_LE(text->GetSize().x, 451);
            EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(findLabelled(dialog, "Cancel")->GetRect()));
            EXPECT_NEAR(centerOf(dialog).x, centerOf(frame).x, 5);
            EXPECT_NEAR(centerOf(dialog).y, centerOf(frame).y, 30);
            EXPECT_TRUE(shows(dialog, 2, 2, {68, 68, 68}));
            offerScreenshot(dialog, "message" + std::to_string(icon));
            pressKey("Return");
        });
        EXPECT_TRUE(Wx::showOkCancelDialog(GetHwndOf(frame), u"Tamrix", message, MessageDialogIcon(icon)));
    }
}

TEST_F(MessageDialogs, AWorkerThreadWaitsForTheAnswer) {
    for (const bool yes : {true, false}) {
        const When user(isSystemDialogOpen, [yes] { pressKey(yes ? "alt+y" : "alt+n"); });
        std::future<bool> answer = std::async(std::launch::async, [owner = GetHwndOf(frame)] {
            return Wx::showYesNoDialog(owner, u"Tamrix", u"Go on?", MessageDialogIcon::Warning);
        });
        ASSERT_TRUE(pumpUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        EXPECT_EQ(answer.get(), yes);
    }
}

TEST_F(MessageDialogs, NothingWaitsWhenNobodyIsThere) {
    WindowsStandin::setUnattended(true);
    EXPECT_FALSE(Wx::showOkCancelDialog({}, u"Tamrix", u"Nobody answers this.", MessageDialogIcon::Question));
    WindowsStandin::setUnattended(false);

    WindowsStandin::ScriptedUser user;
    user.willPress(IDYES);
    EXPECT_TRUE(Wx::showYesNoDialog({}, u"Tamrix", u"A\tB", MessageDialogIcon::Error));
    EXPECT_EQ(user.messageBoxes().at(0).text, u"A    B");
    EXPECT_EQ(user.messageBoxes().at(0).type, MB_YESNO | MB_ICONERROR);
}

class SaveOptions : public WidgetTest {
protected:
    struct Memory final : Wx::ImageSaveSettingsDialog::DefaultsProvider {
        Optional<ImageSaveSettings> getDefaults(ImageFormat) override { return settings; }
        void setDefaults(ImageFormat, const ImageSaveSettings& accepted) override { settings = accepted; }

        Optional<ImageSaveSettings> settings;
    };

    using Result = std::optional<std::pair<SavePixelFormat, bool>>;

    Result request(const ImageFormat format) {
        const auto settings = Wx::ImageSaveSettingsDialog::requestSettingsFromUser(frame, format, &memory);
        return settings ? Result({settings->pixelFormat, settings->includeAlpha}) : Result();
    }

    Result request(const ImageFormat format, const Answer& answer) {
        const String title = getImageFormatDescriptor(format).description + u" Save Options";
        const When user = whenDialogOpens(title.cStr(), answer);
        return request(format);
    }

    Memory memory;
};

TEST_F(SaveOptions, FormatsWithoutAChoiceAskNothing) {
    for (const ImageFormat format : {ImageFormat::JPG, ImageFormat::HDR, ImageFormat::PSD}) {
        EXPECT_EQ(request(format), Result({SavePixelFormat::DEFAULT, true}));
    }
}

TEST_F(SaveOptions, AcceptedChoicesAreRememberedAndCancelledOnesAreNot) {
    EXPECT_EQ(request(ImageFormat::TIFF, pressing("Return")), Result({SavePixelFormat::UINT16_RGB, true}));
    const Result chosen({SavePixelFormat::FLT32_LINEAR_RGB, false});
    EXPECT_EQ(
        request(ImageFormat::TIFF,
                [](wxWindow* dialog) {
                    offerScreenshot(dialog, "saveoptions");
                    for (const char* label : {"32-bit floating-point linear RGB", "Include alpha channel", "OK"}) {
                        clicking(label)(dialog);
                    }
                }),
        chosen);
    for (const Answer& cancel : {clicking("Cancel"), pressing("Escape"), Answer(closing)}) {
        EXPECT_FALSE(request(ImageFormat::TIFF, [&](wxWindow* dialog) {
            clicking("8-bit sRGB")(dialog);
            cancel(dialog);
        }));
    }
    EXPECT_EQ(request(ImageFormat::TIFF, pressing("Return")), chosen);
    EXPECT_EQ(request(ImageFormat::PNG, pressing("Return")), chosen) << "a format that is not on offer stays";
}

TEST_F(SaveOptions, OnePixelFormatLeavesOnlyTheAlphaBox) {
    const Result result = request(ImageFormat::BMP, [](wxWindow* dialog) {
        EXPECT_TRUE(findAll<wxRadioButton>(dialog).empty());
        pressKey("Return");
    });
    EXPECT_EQ(result, Result({SavePixelFormat::UINT8_RGB, true}));
}

using PixelProbes = WidgetTest;

TEST_F(PixelProbes, ShowsTheValuesAndItsNoteOnlyForColoursThatAreNotFinite) {
    Wx::PixelProbe::ProbedPixel pixel = {Rgb(INFINITY, 0.f, 0.25f), Rgb(1.2f, -0.1f, 0.5f), 0.5f, {12, 34}};
    auto* probe = new Wx::PixelProbe(
        frame, [&](const Pixel&) { return pixel; }, u"This pixel is invalid.");
    probe->updatePosition({200, 200});
    probe->Show();
    settle();
    const std::vector<Wx::StaticText*> texts = findAll<Wx::StaticText>(probe);
    EXPECT_EQ(texts[0]->GetLabel(), "Position:\n12\n34");
    EXPECT_EQ(texts[2]->GetLabel(), "Tonemapped\nsRGB:\nR: 1.20000\nG: -0.10000\nB: 0.50000\nA: 0.50000");
    EXPECT_EQ(texts[3]->GetLabel(), "Tonemapped\nsRGB 8-bit:\nR: 255\nG: 0\nB: 128\nA: 128");
    EXPECT_TRUE(texts[4]->IsShown());
    EXPECT_EQ(probe->GetClientSize(), probe->GetSizer()->GetMinSize());
    EXPECT_TRUE(shows(probe, 20, 20, {255, 0, 128}));
    EXPECT_TRUE(shows(probe, 3, 3, {171, 171, 171}));
    offerScreenshot(probe, "pixelprobe");
    const int heightWithNote = probe->GetSize().y;

    pixel.linear.r = 1.f;
    probe->updatePosition({300, 250});
    EXPECT_TRUE(
        pumpUntil([&] { return probe->GetPosition() == wxPoint(320, 270) && probe->GetSize().y < heightWithNote; }));
    EXPECT_FALSE(texts[4]->IsShown());
}

} // namespace
