#pragma once

#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixlibwx/focus.h"
#include "tamrixlibwx/fonts.h"
#include "tamrixlibwx/widgets/morvborder.h"

namespace Tamrix::Wx {

class ComboBoxDropdown;

/// A choice from a list, made with the mouse, its wheel or the keys Up, Down, Home and End.
///
/// A change goes to the parent as wxEVT_COMBOBOX, with the index as its integer and the item's id as its extra long.
/// Then the change callback gets the id.
class TAMRIXLIBWX_API ComboBox : public MorvBorder, public Focusable {
public:
    struct Item {
        String label;
        int id = 0;
        Flags<TextFlag> flags = {};
    };

    /// What the window callback is told about the list's window, which lives as long as the combo box.
    enum class WindowEvent { CREATED, DESTROYED };

    ComboBox(wxWindow* parent, int id, int width, const Function<void(int)>& onChange = {},
             const Function<void(wxWindow*, WindowEvent)>& onWindowEvent = {}, bool enabled = true);
    ~ComboBox() override;

    /// A selection beyond the new items moves to the first, silently.
    void setData(ArrayView<const Item> newItems);
    int getCount() const { return items.size(); }
    const String& getLabel(const int index) const { return items[index].label; }

    Optional<int> getSelectedIndex() const;
    Optional<int> getSelectedId() const;

    /// An index or id that no item has selects nothing, and is not reported. Of items with one id, the last counts.
    void selectIndex(int index, bool notify);
    void selectId(int id, bool notify);

    /// Whether a point of the screen lies in the box or in its open list.
    bool isInside(wxPoint screenPoint) const;

private:
    friend class ComboBoxDropdown;

    static constexpr int NO_SELECTION = -1;

    void onLeftDown(wxMouseEvent& event);
    void onKey(wxKeyEvent& event);
    void onWheel(wxMouseEvent& event);
    void onFocusChange(wxFocusEvent& event);
    void onPaint(wxPaintEvent& event);

    /// Does nothing when that is the selection already, or no item's index.
    void stepTo(int index);
    void drawArrow(wxDC& dc, const wxRect& area) const;

    Stack<Item> items;
    int selection = NO_SELECTION;
    Function<void(int)> onChange;
    Function<void(wxWindow*, WindowEvent)> onWindowEvent;
    ComboBoxDropdown* dropdown = nullptr;
};

} // namespace Tamrix::Wx
