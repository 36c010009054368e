#pragma once

// Typed views of the standard controls. A wrapper holds only the control's handle, and belongs on the dialog's thread.
// Indices count from 0, and -1 stands for none.

#include "tamrixlib/containers/array.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/flags.h"
#include "tamrixlib/utility/optional.h"

#include <windows/types.h>

namespace Tamrix::WinApi {

class TAMRIXLIB_API ComboBoxWrapper {
public:
    explicit ComboBoxWrapper(const HWND handle = nullptr) : handle(handle) {}

    /// Empty when the dialog has no such control.
    static Optional<ComboBoxWrapper> fromChild(HWND dialog, int controlId);

    /// Answers the new index, which is negative on failure.
    int addItem(const String& text);
    void addItem(const String& text, std::uint64_t data);
    void addItems(ArrayView<const String> texts);
    void setItems(ArrayView<const String> texts);
    void clearItems();
    void enable(bool enabled);

    int getItemCount() const;
    std::uint64_t getItemData(int index) const;
    void setItemData(int index, std::uint64_t data);

    /// Empty for an index that the box does not have.
    String getItemString(int index) const;

    int getSelectedIndex() const;
    void setSelectedIndex(int index);
    std::uint64_t getSelectedData() const;
    String getSelectedString() const;

    /// Selects the first item that begins with the text, ignoring case.
    void setSelectedString(const String& text);

    /// Replaces the items by the texts, each with its index as its data, and selects the index, kept within the list.
    void fillFromList(ArrayView<const String> texts, int selected);
    /// The data of the selected item, which fillFromList made its index; -1 when the box is empty.
    int storeSelection() const;

private:
    HWND handle;
};

class TAMRIXLIB_API ListBoxWrapper {
public:
    explicit ListBoxWrapper(const HWND handle = nullptr) : handle(handle) {}

    /// Empty when the dialog has no such control.
    static Optional<ListBoxWrapper> fromChild(HWND dialog, int controlId);

    bool isInitialized() const { return handle != nullptr; }

    /// Answers the new index.
    int addItem(const String& text, std::uint64_t data);
    void removeItem(int index);
    void clearItems();

    int getItemCount() const;
    std::uint64_t getItemData(int index) const;
    void setItemData(int index, std::uint64_t data);

    int getSelectedCount() const;

    /// In ascending order.
    Array<int> getSelectedIndices() const;
    Array<std::uint64_t> getSelectedData() const;

    /// In a list of single selection this selects the first item instead.
    void unselectAll();

private:
    bool allowsMultipleSelection() const;

    HWND handle;
};

/// For a list view in report mode.
class TAMRIXLIB_API ListViewWrapper {
public:
    enum class Options { CHECKBOXES = 1 << 0 };

    explicit ListViewWrapper(const HWND handle = nullptr) : handle(handle) {}

    /// Replaces all extended styles.
    void setExtendedStyle(Flags<Options> options);
    void setBackgroundColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    void addColumn(const String& title, int width);
    int getColumnCount() const;
    int getRowCount() const;

    /// Appends a row with this text in its first column.
    void insertRow(const String& text, bool checked);
    void deleteRow(int row);

    /// The columns stay.
    void clear();

    void setField(int column, int row, const String& text);

    /// Each text is cut to 2047 characters.
    Stack<String> getFieldsByColumn(int column) const;

    /// A row without a check box counts as checked.
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);

    Optional<int> getFocusedRowIndex() const;

    /// In ascending order.
    Stack<int> getSelectedRowIndices() const;

    /// Starts editing the row's first column in place.
    void makeRowEditableByUser(int row);

    /// Stores the edited text in the focused row. The owner calls it when the control reports the end of an edit.
    void handleEndLabelEdit();

private:
    HWND handle;
};

/// For a trackbar.
class TAMRIXLIB_API SliderWrapper {
public:
    explicit SliderWrapper(const HWND handle = nullptr) : handle(handle) {}

    /// Empty when the dialog has no such control.
    static Optional<SliderWrapper> fromChild(HWND dialog, int controlId);

    int getPosition() const;
    void setPosition(int position);

    /// Both ends must fit into 16 bits.
    void setRange(int min, int max);

    /// Sets the distance of the tick marks and the page step alike.
    void setTics(int frequency);

    bool operator==(const SliderWrapper&) const = default;

private:
    HWND handle;
};

} // namespace Tamrix::WinApi
