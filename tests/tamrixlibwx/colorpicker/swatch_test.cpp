#include "tamrixlibwx/colorpicker/colorpickerbutton.h"
#include "tests/support/widgets/pickerview.h"
#include "tests/tamrixlibwx/colorpicker/hexof.h"

#include <wx/dnd.h>

using namespace Tamrix;
using testing::ElementsAre;
using testing::IsEmpty;

namespace Testing {
namespace {

class Swatches : public WidgetTest {
protected:
    Wx::ColorPickerButton* addSwatch(const Rgb& color) {
        auto* swatch = add(new Wx::ColorPickerButton(panel, u"Tint", wxSize(60, 30)));
        swatch->onColorChange = [this](const Rgb& shown) { note("change " + hexOf(shown)); };
        swatch->onColorCommit = [this](const Rgb& value) { note("commit " + hexOf(value)); };
        swatch->setColor(color, false);
        return swatch;
    }

    static void edit(const wxWindow* swatch, const std::function<void(wxWindow*)>& action) {
        const When user = whenDialogOpens(u"Color Selector: Tint", action);
        click(centerOf(swatch));
    }

    static void dragTo(const wxWindow* source, const wxWindow* target) {
        pressMouse(centerOf(source));
        // A source lets go of the mouse and runs the toolkit's own loop until the drop.
        const When user([source] { return !source->HasCapture(); },
                        [target] {
                            moveMouse(pointIn(target, 10, 10));
                            moveMouse(centerOf(target));
                            releaseMouse();
                        });
        moveMouse(pointIn(source, 90, 15));
    }
};

TEST_F(Swatches, ADisabledOneIsHatched) {
    auto* swatch = addSwatch(Rgb(10.f, 200.f, 255.f) / 255.f);
    EXPECT_TRUE(shows(swatch, 0, 0, {0, 0, 0}));
    EXPECT_TRUE(shows(swatch, 7, 7, {10, 200, 255}));
    swatch->Disable();
    EXPECT_TRUE(shows(swatch, 7, 7, {40, 170, 225}));
    EXPECT_TRUE(shows(swatch, 8, 7, {10, 200, 255}));
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Swatches, OneFollowsItsPickerButChangesOnlyOnOk) {
    const auto* swatch = addSwatch({1.f, 0.f, 0.f});
    wxPoint place;
    edit(swatch, [&](wxWindow* dialog) {
        dialog->Move(300, 350);
        settle();
        place = dialog->GetScreenPosition();
        PickerView(dialog).enter(PickerView::HEX, "00FF00");
        EXPECT_TRUE(shows(swatch, 7, 7, {0, 255, 0}));
        EXPECT_EQ(hexOf(swatch->getColor()), "FF0000");
        PickerView(dialog).press("Cancel");
    });
    EXPECT_THAT(takeJournal(), ElementsAre("change 00FF00", "change FF0000"));
    EXPECT_TRUE(shows(swatch, 7, 7, {255, 0, 0}));

    const auto* other = addSwatch({1.f, 0.f, 0.f});
    edit(other, [&](wxWindow* dialog) {
        EXPECT_EQ(dialog->GetScreenPosition(), place);
        PickerView(dialog).enter(PickerView::HEX, "0000FF");
        PickerView(dialog).press("OK");
    });
    EXPECT_THAT(takeJournal(), ElementsAre("change 0000FF", "commit 0000FF"));
    EXPECT_EQ(hexOf(other->getColor()), "0000FF");
}

TEST_F(Swatches, AColourIsDraggedFromOneToAnother) {
    const auto* source = addSwatch({2.f, 0.25f, 0.f, 0.5f});
    const auto* target = addSwatch(Rgb::WHITE);
    dragTo(source, target);
    EXPECT_THAT(journal, ElementsAre("commit FF4000", "change FF4000"));
    EXPECT_EQ(target->getColor(), source->getColor());
    EXPECT_EQ(target->getColor().a, 0.5f);
    EXPECT_TRUE(shows(target, 7, 7, {255, 64, 0}));
}

TEST_F(Swatches, ADropOfTheWrongLengthChangesNothing) {
    const auto* target = addSwatch(Rgb::WHITE);
    auto* source = add(new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(60, 30)));
    std::size_t length = 0;
    source->Bind(wxEVT_LEFT_DOWN, [source](wxMouseEvent&) { source->CaptureMouse(); });
    source->Bind(wxEVT_MOTION, [&](wxMouseEvent&) {
        if (source->HasCapture()) {
            source->ReleaseMouse();
            const float lanes[] = {0.f, 1.f, 0.f, 0.f, 0.f};
            wxCustomDataObject data(wxDataFormat("Tamrix::Rgb"));
            data.SetData(length, lanes);
            wxDropSource(data, source).DoDragDrop();
        }
    });
    for (const std::size_t bytes : {12, 16, 20}) {
        length = bytes;
        dragTo(source, target);
    }
    EXPECT_THAT(journal, ElementsAre("commit 00FF00", "change 00FF00"));
}

} // namespace
} // namespace Testing
