#include "tamrixlibwx/widgets/checkbox.h"
#include "tamrixlibwx/widgets/combobox.h"
#include "tests/support/widgets/widgettest.h"

#include <wx/dialog.h>

using namespace Tamrix;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr RgbBytes HIGHLIGHT = {0, 114, 188};

class ComboBoxes : public WidgetTest {
protected:
    // A box reports the end of its list while it is destroyed.
    ~ComboBoxes() override { frame->DestroyChildren(); }

    /// The ids are 100, 101 and so on.
    Wx::ComboBox* create(wxWindow* parent, const int count) {
        box = new Wx::ComboBox(
            parent, wxID_ANY, 120, [this](const int id) { note("function " + std::to_string(id)); },
            [this](wxWindow* window, const Wx::ComboBox::WindowEvent event) {
                list = event == Wx::ComboBox::WindowEvent::CREATED ? window : nullptr;
            });
        parent->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
            note("event " + std::to_string(event.GetInt()) + " " + std::to_string(event.GetExtraLong()));
        });
        Stack<Wx::ComboBox::Item> items;
        for (int i = 0; i < count; ++i) {
            items.push({u"Item " + toStr(i), 100 + i, Flags<Wx::TextFlag>(i % 4)});
        }
        box->setData(items);
        return box;
    }

    static int middleOfRow(const int row) { return 24 + 18 * row + 10; }
    POINT rowPoint(const int row) const { return pointIn(box, 90, middleOfRow(row)); }

    Wx::ComboBox* box = nullptr;
    wxWindow* list = nullptr;
};

TEST_F(ComboBoxes, AnItemIsChosenFromTheList) {
    add(create(panel, 4))->selectIndex(1, false);
    click(centerOf(box));
    EXPECT_TRUE(shows(box, 100, middleOfRow(1), HIGHLIGHT));
    moveMouse(rowPoint(2));
    EXPECT_TRUE(shows(box, 100, middleOfRow(2), HIGHLIGHT));
    offerScreenshot(panel, "combobox");
    EXPECT_TRUE(box->isInside({rowPoint(2).x, rowPoint(2).y}));
    click(rowPoint(2));
    EXPECT_THAT(journal, ElementsAre("event 2 102", "function 102"));
    EXPECT_FALSE(list->IsShown());
    box->Destroy();
    EXPECT_EQ(list, nullptr);
}

TEST_F(ComboBoxes, AClickOnTheBoxOrElsewhereClosesTheList) {
    add(create(panel, 4));
    for (const POINT point : {pointIn(box, 10, 10), pointIn(panel, 400, 300), POINT{900, 700}}) {
        click(centerOf(box));
        EXPECT_TRUE(list->IsShown());
        click(point);
        EXPECT_FALSE(list->IsShown());
    }
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ComboBoxes, KeysAndWheelStepWithinTheItems) {
    add(create(panel, 3))->SetFocus();
    auto* next = add(new Wx::CheckBox(panel, wxID_ANY, u"Next"));
    const struct {
        const char* key;
        int selection;
        bool isReported;
    } steps[] = {{"Up", -1, false},       {"Down", 0, true}, {"Up", 0, false},   {"Home", 0, false},
                 {"ctrl+Down", 0, false}, {"End", 2, true},  {"Down", 2, false}, {"Up", 1, true}};
    for (const auto& [key, selection, isReported] : steps) {
        pressKey(key);
        EXPECT_EQ(box->getSelectedIndex().valueOr(-1), selection) << key;
        EXPECT_EQ(takeJournal().size(), isReported ? 2u : 0u) << key;
    }
    pressKey("Tab");
    EXPECT_TRUE(next->HasFocus());

    click(centerOf(box), MouseButton::WHEEL_UP);
    box->Disable();
    click(centerOf(box), MouseButton::WHEEL_DOWN);
    EXPECT_THAT(journal, ElementsAre("event 0 100", "function 100"));
}

TEST_F(ComboBoxes, ALongListScrollsToItsSelection) {
    add(create(panel, 30))->selectIndex(20, false);
    click(centerOf(box));
    EXPECT_EQ(list->GetSize().y, 17 * 18 + 2);
    EXPECT_TRUE(shows(box, 90, middleOfRow(16), HIGHLIGHT));
    pressKey("End");
    EXPECT_EQ(box->getSelectedIndex().valueOr(-1), 29);
    click(rowPoint(3), MouseButton::WHEEL_UP);
    EXPECT_EQ(box->getSelectedIndex().valueOr(-1), 15);
    click(rowPoint(0));
    EXPECT_EQ(box->getSelectedIndex().valueOr(-1), 13);
}

TEST_F(ComboBoxes, TheListWorksInAModalDialog) {
    wxDialog dialog(frame, wxID_ANY, "Modal");
    create(new wxPanel(&dialog), 3);
    const When user = whenDialogOpens(u"Modal", [&](wxWindow*) {
        click(centerOf(box));
        click(rowPoint(1));
        pressKey("Escape");
        dialog.EndModal(wxID_OK);
    });
    dialog.ShowModal();
    EXPECT_THAT(journal, ElementsAre("event 1 101", "function 101"));
}

TEST_F(ComboBoxes, SelectionsThatNameNoItemAreNeverReported) {
    add(create(panel, 0))->setData({{u"A", 5}, {u"B", 6}, {u"C", 5}});
    box->selectId(5, false);
    EXPECT_EQ(box->getSelectedIndex().valueOr(-1), 2);
    box->setData({{u"A", 5}, {u"B", 6}});
    EXPECT_EQ(box->getSelectedIndex().valueOr(-1), 0);
    box->selectId(9, true);
    EXPECT_FALSE(box->getSelectedId());
    box->selectIndex(3, true);
    settle();
    EXPECT_FALSE(box->getSelectedId());
    EXPECT_THAT(journal, IsEmpty());
}

} // namespace
