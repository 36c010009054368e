#include "tamrixlib/platform/controlwrappers.h"

#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/display.h>
#include <windows/window.h>

#include <algorithm>

namespace Tamrix::WinApi {

namespace {

constexpr int FIELD_CAPACITY = 2048;
constexpr UINT UNCHECKED_IMAGE = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT CHECKED_IMAGE = INDEXTOSTATEIMAGEMASK(2);

/// For the messages whose answer is an index or a count.
int send(const HWND control, const UINT message, const WPARAM wParam = 0, const LPARAM lParam = 0) {
    return static_cast<int>(SendMessageW(control, message, wParam, lParam));
}

template <typename TPointee>
int send(const HWND control, const UINT message, const WPARAM wParam, TPointee* const pointer) {
    return send(control, message, wParam, reinterpret_cast<LPARAM>(pointer));
}

/// The controls' records have one field for texts that they read and for those that they write.
LPWSTR readOnly(const String& text) {
    return const_cast<LPWSTR>(text.cStr());
}

template <typename TWrapper>
Optional<TWrapper> wrapChild(const HWND dialog, const int controlId) {
    const HWND child = GetDlgItem(dialog, controlId);
    return child ? Optional<TWrapper>(TWrapper(child)) : std::nullopt;
}

} // namespace

// Combo box

Optional<ComboBoxWrapper> ComboBoxWrapper::fromChild(const HWND dialog, const int controlId) {
    return wrapChild<ComboBoxWrapper>(dialog, controlId);
}

int ComboBoxWrapper::addItem(const String& text) {
    return send(handle, CB_ADDSTRING, 0, text.cStr());
}

void ComboBoxWrapper::addItem(const String& text, const std::uint64_t data) {
    setItemData(addItem(text), data);
}

void ComboBoxWrapper::addItems(const ArrayView<const String> texts) {
    for (const String& text : texts) {
        addItem(text);
    }
}

void ComboBoxWrapper::setItems(const ArrayView<const String> texts) {
    clearItems();
    addItems(texts);
}

void ComboBoxWrapper::clearItems() {
    send(handle, CB_RESETCONTENT);
}

void ComboBoxWrapper::enable(const bool enabled) {
    EnableWindow(handle, enabled);
}

int ComboBoxWrapper::getItemCount() const {
    return send(handle, CB_GETCOUNT);
}

std::uint64_t ComboBoxWrapper::getItemData(const int index) const {
    return SendMessageW(handle, CB_GETITEMDATA, index, 0);
}

void ComboBoxWrapper::setItemData(const int index, const std::uint64_t data) {
    send(handle, CB_SETITEMDATA, index, static_cast<LPARAM>(data));
}

String ComboBoxWrapper::getItemString(const int index) const {
    const int length = send(handle, CB_GETLBTEXTLEN, index);
    if (length == CB_ERR) {
        return {};
    }
    Array<char16_t> buffer(length + 1);
    send(handle, CB_GETLBTEXT, index, buffer.data());
    return buffer.data();
}

int ComboBoxWrapper::getSelectedIndex() const {
    return send(handle, CB_GETCURSEL);
}

void ComboBoxWrapper::setSelectedIndex(const int index) {
    send(handle, CB_SETCURSEL, index);
}

std::uint64_t ComboBoxWrapper::getSelectedData() const {
    return getItemData(getSelectedIndex());
}

String ComboBoxWrapper::getSelectedString() const {
    return getItemString(getSelectedIndex());
}

void ComboBoxWrapper::fillFromList(ArrayView<const String> texts, const int selected) {
    clearItems();
    for (int i = 0; i < int(texts.size()); ++i) {
        addItem(texts[i], std::uint64_t(i));
    }
    if (!texts.isEmpty()) {
        setSelectedIndex(std::clamp(selected, 0, int(texts.size()) - 1));
    }
}

int ComboBoxWrapper::storeSelection() const {
    return getItemCount() > 0 ? int(getSelectedData()) : -1;
}

void ComboBoxWrapper::setSelectedString(const String& text) {
    send(handle, CB_SELECTSTRING, -1, text.cStr());
}

// List box

Optional<ListBoxWrapper> ListBoxWrapper::fromChild(const HWND dialog, const int controlId) {
    return wrapChild<ListBoxWrapper>(dialog, controlId);
}

int ListBoxWrapper::addItem(const String& text, const std::uint64_t data) {
    const int index = send(handle, LB_ADDSTRING, 0, text.cStr());
    setItemData(index, data);
    return index;
}

void ListBoxWrapper::removeItem(const int index) {
    send(handle, LB_DELETESTRING, index);
}

void ListBoxWrapper::clearItems() {
    send(handle, LB_RESETCONTENT);
}

int ListBoxWrapper::getItemCount() const {
    return send(handle, LB_GETCOUNT);
}

std::uint64_t ListBoxWrapper::getItemData(const int index) const {
    return SendMessageW(handle, LB_GETITEMDATA, index, 0);
}

void ListBoxWrapper::setItemData(const int index, const std::uint64_t data) {
    send(handle, LB_SETITEMDATA, index, static_cast<LPARAM>(data));
}

bool ListBoxWrapper::allowsMultipleSelection() const {
    return GetWindowLongPtrW(handle, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
}

int ListBoxWrapper::getSelectedCount() const {
    return allowsMultipleSelection() ? send(handle, LB_GETSELCOUNT) : send(handle, LB_GETCURSEL) != LB_ERR;
}

Array<int> ListBoxWrapper::getSelectedIndices() const {
    Array<int> indices(getSelectedCount());
    if (allowsMultipleSelection()) {
        send(handle, LB_GETSELITEMS, indices.size(), indices.data());
    } else if (!indices.isEmpty()) {
        indices[0] = send(handle, LB_GETCURSEL);
    }
    return indices;
}

Array<std::uint64_t> ListBoxWrapper::getSelectedData() const {
    const Array<int> indices = getSelectedIndices();
    Array<std::uint64_t> data(indices.size());
    std::ranges::transform(indices, data.begin(), [this](const int index) { return getItemData(index); });
    return data;
}

void ListBoxWrapper::unselectAll() {
    // Each kind of list answers only one of the two.
    send(handle, LB_SETCURSEL, 0);
    send(handle, LB_SETSEL, FALSE, -1);
}

// List view

void ListViewWrapper::setExtendedStyle(const Flags<Options> options) {
    send(handle, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, options.has(Options::CHECKBOXES) ? LVS_EX_CHECKBOXES : 0);
}

void ListViewWrapper::setBackgroundColor(const std::uint8_t red, const std::uint8_t green, const std::uint8_t blue) {
    send(handle, LVM_SETBKCOLOR, 0, RGB(red, green, blue));
}

void ListViewWrapper::addColumn(const String& title, const int width) {
    const LVCOLUMNW column = {.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM,
                              .fmt = LVCFMT_LEFT,
                              .cx = width,
                              .pszText = readOnly(title),
                              .iSubItem = getColumnCount()};
    send(handle, LVM_INSERTCOLUMNW, column.iSubItem, &column);
}

int ListViewWrapper::getColumnCount() const {
    return send(reinterpret_cast<HWND>(SendMessageW(handle, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT);
}

int ListViewWrapper::getRowCount() const {
    return send(handle, LVM_GETITEMCOUNT);
}

void ListViewWrapper::insertRow(const String& text, const bool checked) {
    const LVITEMW item = {
        .mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE, .iItem = getRowCount(), .pszText = readOnly(text)};
    send(handle, LVM_INSERTITEMW, 0, &item);
    setChecked(item.iItem, checked);
}

void ListViewWrapper::deleteRow(const int row) {
    makeRowEditableByUser(row);
    send(handle, LVM_DELETEITEM, row);
}

void ListViewWrapper::clear() {
    send(handle, LVM_DELETEALLITEMS);
}

void ListViewWrapper::setField(const int column, const int row, const String& text) {
    const LVITEMW item = {
        .mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE, .iItem = row, .iSubItem = column, .pszText = readOnly(text)};
    send(handle, LVM_SETITEMW, 0, &item);
}

Stack<String> ListViewWrapper::getFieldsByColumn(const int column) const {
    Stack<String> fields;
    for (int row = 0, rowCount = getRowCount(); row < rowCount; ++row) {
        char16_t buffer[FIELD_CAPACITY] = {};
        LVITEMW item = {.iSubItem = column, .pszText = buffer, .cchTextMax = FIELD_CAPACITY};
        send(handle, LVM_GETITEMTEXTW, row, &item);
        fields.emplace(buffer);
    }
    return fields;
}

bool ListViewWrapper::isChecked(const int row) const {
    return static_cast<UINT>(send(handle, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK)) != UNCHECKED_IMAGE;
}

void ListViewWrapper::setChecked(const int row, const bool checked) {
    const LVITEMW item = {.state = checked ? CHECKED_IMAGE : UNCHECKED_IMAGE, .stateMask = LVIS_STATEIMAGEMASK};
    send(handle, LVM_SETITEMSTATE, row, &item);
}

Optional<int> ListViewWrapper::getFocusedRowIndex() const {
    const int row = send(handle, LVM_GETNEXTITEM, -1, LVNI_FOCUSED);
    return row < 0 ? Optional<int>() : row;
}

Stack<int> ListViewWrapper::getSelectedRowIndices() const {
    Stack<int> rows;
    // A window that is gone answers 0 to everything, so the end is where the rows stop ascending.
    for (int previous = -1, row = 0; (row = send(handle, LVM_GETNEXTITEM, previous, LVNI_SELECTED)) > previous;) {
        previous = rows.push(row);
    }
    return rows;
}

void ListViewWrapper::makeRowEditableByUser(const int row) {
    send(handle, LVM_EDITLABELW, row);
}

void ListViewWrapper::handleEndLabelEdit() {
    const auto editor = reinterpret_cast<HWND>(SendMessageW(handle, LVM_GETEDITCONTROL, 0, 0));
    if (const Optional<int> row = getFocusedRowIndex(); row && editor) {
        char16_t buffer[FIELD_CAPACITY] = {};
        GetWindowTextW(editor, buffer, FIELD_CAPACITY);
        const LVITEMW item = {.iSubItem = 0, .pszText = buffer};
        send(handle, LVM_SETITEMTEXTW, *row, &item);
    }
}

// Slider

Optional<SliderWrapper> SliderWrapper::fromChild(const HWND dialog, const int controlId) {
    return wrapChild<SliderWrapper>(dialog, controlId);
}

int SliderWrapper::getPosition() const {
    return send(handle, TBM_GETPOS);
}

void SliderWrapper::setPosition(const int position) {
    send(handle, TBM_SETPOS, TRUE, position);
}

void SliderWrapper::setRange(const int min, const int max) {
    send(handle, TBM_SETRANGE, TRUE, MAKELPARAM(min, max));
}

void SliderWrapper::setTics(const int frequency) {
    send(handle, TBM_SETPAGESIZE, 0, frequency);
    send(handle, TBM_SETTICFREQ, frequency);
}

} // namespace Tamrix::WinApi
