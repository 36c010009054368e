#include <windows/commoncontrols.h>
#include <windows/controls.h>
#include <windows/dialogtemplate.h>
#include <windows/window.h>

#include <algorithm>

using Growth = DialogItem::Growth;
using Kind = DialogItem::Kind;

namespace {

constexpr int TEXT_LINE_HEIGHT = 15;
constexpr int LIST_ROW_HEIGHT = 19;
constexpr int LIST_HEADER_HEIGHT = 26;
/// What the frame of an edit control or a list adds to its height.
constexpr int FRAME_HEIGHT = 4;
/// The least width of a control whose content cannot tell it.
constexpr int FIELD_WIDTH = 80;

/// A control as wide as its caption, if it has one, and wider if there is room.
DialogItem text(std::u16string className, const int id, std::u16string caption, const DWORD style) {
    DialogItem item = Dlg::control(std::move(className), id, std::move(caption)).styled(style);
    item.growth = Growth::TEXT;
    return item;
}

DialogItem field(std::u16string className, const int id, const DWORD style) {
    return Dlg::control(std::move(className), id).styled(style | WS_TABSTOP).width(FIELD_WIDTH).fills();
}

/// Grows as readily as the readiest of its children.
DialogItem arrangement(const Kind kind, DialogItems children) {
    DialogItem item{.kind = kind, .children = std::move(children)};
    for (const DialogItem& child : item.children) {
        item.growth = std::max(item.growth, child.growth);
    }
    return item;
}

} // namespace

DialogItem DialogItem::styled(const DWORD bits) const {
    DialogItem item = *this;
    item.style |= bits;
    return item;
}

DialogItem DialogItem::width(const int pixels) const {
    DialogItem item = *this;
    item.extent.cx = pixels;
    item.growth = Growth::FIXED;
    return item;
}

DialogItem DialogItem::height(const int pixels) const {
    DialogItem item = *this;
    item.extent.cy = pixels;
    return item;
}

DialogItem DialogItem::fills() const {
    DialogItem item = *this;
    item.growth = Growth::FILL;
    return item;
}

DialogItem DialogItem::hidden() const {
    DialogItem item = *this;
    item.isHidden = true;
    for (DialogItem& child : item.children) {
        child = child.hidden();
    }
    return item;
}

DialogItem DialogItem::collapsing() const {
    DialogItem item = *this;
    item.collapses = true;
    return item;
}

DialogResource::DialogResource(const int id, DialogItems items) : DialogResource(id, {}, std::move(items)) {}

DialogResource::DialogResource(const int id, std::u16string title, DialogItems items, const int width)
    : content{std::move(items), std::move(title), width},
      resource(RT_DIALOG, MAKEINTRESOURCE(id), &content, sizeof(content)) {}

namespace Dlg {

DialogItem control(std::u16string className, const int id, std::u16string caption) {
    return {.className = std::move(className), .id = id, .caption = std::move(caption)};
}

DialogItem label(std::u16string caption) {
    return label(IDC_STATIC, std::move(caption));
}

DialogItem label(const int id, std::u16string caption) {
    return text(u"STATIC", id, std::move(caption), SS_LEFTNOWORDWRAP);
}

DialogItem paragraph(const int id, std::u16string caption, const int lines) {
    return control(u"STATIC", id, std::move(caption)).width(FIELD_WIDTH).height(lines * TEXT_LINE_HEIGHT).fills();
}

DialogItem link(const int id, std::u16string caption) {
    return control(WC_LINK, id, std::move(caption)).styled(WS_TABSTOP);
}

DialogItem pushButton(const int id, std::u16string caption) {
    return control(u"BUTTON", id, std::move(caption)).styled(BS_PUSHBUTTON | WS_TABSTOP).fills();
}

DialogItem checkBox(const int id, std::u16string caption) {
    const bool isBare = caption.empty();
    DialogItem item = text(u"BUTTON", id, std::move(caption), BS_AUTOCHECKBOX | WS_TABSTOP);
    item.growth = isBare ? Growth::FIXED : Growth::TEXT;
    return item;
}

DialogItem radioButton(const int id, std::u16string caption) {
    return text(u"BUTTON", id, std::move(caption), BS_AUTORADIOBUTTON);
}

DialogItem edit(const int id) {
    return field(u"EDIT", id, ES_AUTOHSCROLL);
}

DialogItem textArea(const int id, const int lines) {
    return field(u"EDIT", id, ES_MULTILINE | ES_AUTOVSCROLL).height(lines * TEXT_LINE_HEIGHT + FRAME_HEIGHT);
}

DialogItem comboBox(const int id) {
    return field(u"COMBOBOX", id, CBS_DROPDOWNLIST);
}

DialogItem listBox(const int id, const int lines) {
    return field(u"LISTBOX", id, LBS_NOTIFY).height(lines * LIST_ROW_HEIGHT + FRAME_HEIGHT);
}

DialogItem listView(const int id, const int lines) {
    return field(WC_LISTVIEWW, id, LVS_REPORT).height(LIST_HEADER_HEIGHT + lines * LIST_ROW_HEIGHT + FRAME_HEIGHT);
}

DialogItem trackbar(const int id) {
    return field(TRACKBAR_CLASSW, id, 0);
}

DialogItem space(const int width, const int height) {
    return {.kind = Kind::SPACE, .extent = {width, height}};
}

DialogItem row(DialogItems cells) {
    return arrangement(Kind::ROW, std::move(cells));
}

DialogItem joined(DialogItems parts) {
    return arrangement(Kind::JOINED, std::move(parts));
}

DialogItem column(DialogItems items) {
    return arrangement(Kind::COLUMN, std::move(items));
}

DialogItem group(std::u16string caption, DialogItems items) {
    return group(IDC_STATIC, std::move(caption), std::move(items));
}

DialogItem group(const int id, std::u16string caption, DialogItems items) {
    DialogItem item = control(u"BUTTON", id, std::move(caption)).styled(BS_GROUPBOX | WS_GROUP).fills();
    item.kind = Kind::GROUP;
    item.children = std::move(items);
    return item;
}

DialogItem overlay(DialogItems alternatives) {
    return arrangement(Kind::OVERLAY, std::move(alternatives));
}

} // namespace Dlg
