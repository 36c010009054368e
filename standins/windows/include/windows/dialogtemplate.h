#pragma once

// Dialog templates: what a resource script is on the platform. A template lists controls in rows and groups and gives
// no coordinates:
//
//     using namespace Dlg;
//     const DialogResource LIGHT_DIALOG(IDD_LIGHT, {
//         row({checkBox(IDC_ON, u"On"), checkBox(IDC_TARGETED, u"Targeted")}),
//         group(u"Shape", {
//             row({label(u"Type:"), comboBox(IDC_SHAPE)}),
//             row({label(u"Name:"), edit(IDC_NAME)}),
//         }),
//     });
//
// Items stack from top to bottom and take the full width. The rows of one group that have equally many cells share
// their column widths. A row's spare width goes to the cells that fill, or else to its texts. A hidden control keeps
// its place, unless it collapses. Sizes are in pixels at 96 DPI.

#include <windows/api.h>
#include <windows/resources.h>
#include <windows/types.h>

#include <string>
#include <vector>

/// The id of controls that nobody looks up.
inline constexpr int IDC_STATIC = -1;

/// A control, or an arrangement of further items.
struct WINDOWS_API DialogItem {
    enum class Kind { CONTROL, SPACE, ROW, JOINED, COLUMN, GROUP, OVERLAY };

    /// What an item does with spare width. Later values take it before earlier ones.
    enum class Growth { FIXED, TEXT, FILL };

    Kind kind = Kind::CONTROL;
    std::u16string className = {};
    int id = IDC_STATIC;
    std::u16string caption = {};
    DWORD style = 0;
    /// A zero leaves the extent to the control.
    SIZE extent = {};
    Growth growth = Growth::FIXED;
    bool isHidden = false;
    bool collapses = false;
    std::vector<DialogItem> children = {};

    /// Adds style bits: ES_READONLY, LBS_EXTENDEDSEL, WS_DISABLED and so on.
    DialogItem styled(DWORD bits) const;
    /// Fixes the width.
    DialogItem width(int pixels) const;
    DialogItem height(int pixels) const;
    /// Takes spare width; a width given before becomes the least one.
    DialogItem fills() const;
    DialogItem hidden() const;
    /// Takes no place while it is hidden: showing or hiding it lays the dialog out again, at its new height.
    DialogItem collapsing() const;
};

using DialogItems = std::vector<DialogItem>;

struct DialogTemplate {
    DialogItems items;
    /// The title of a dialog with a window of its own. Without one the dialog is a page: a child of its parent.
    std::u16string title = {};
    /// The least width of the client area.
    int width = 0;
};

/// Makes a template a resource of the module in which this object is a static.
class WINDOWS_API DialogResource {
public:
    /// A page, such as a rollout.
    DialogResource(int id, DialogItems items);
    /// A dialog with a window of its own.
    DialogResource(int id, std::u16string title, DialogItems items, int width = 0);

private:
    DialogTemplate content;
    ModuleResource resource;
};

namespace Dlg {

/// A control of any registered window class.
WINDOWS_API DialogItem control(std::u16string className, int id, std::u16string caption = {});

WINDOWS_API DialogItem label(std::u16string caption);
WINDOWS_API DialogItem label(int id, std::u16string caption);
/// A static text of several lines that wraps at the width it is given.
WINDOWS_API DialogItem paragraph(int id, std::u16string caption, int lines);
WINDOWS_API DialogItem link(int id, std::u16string caption);
WINDOWS_API DialogItem pushButton(int id, std::u16string caption);
WINDOWS_API DialogItem checkBox(int id, std::u16string caption = {});
/// The radio buttons of one group box exclude each other; the style WS_GROUP begins a further set in it.
WINDOWS_API DialogItem radioButton(int id, std::u16string caption);
WINDOWS_API DialogItem edit(int id);
/// An edit control of several lines.
WINDOWS_API DialogItem textArea(int id, int lines);
/// A drop-down list.
WINDOWS_API DialogItem comboBox(int id);
WINDOWS_API DialogItem listBox(int id, int lines);
/// In report mode.
WINDOWS_API DialogItem listView(int id, int lines);
WINDOWS_API DialogItem trackbar(int id);

/// An empty cell, or a gap of the given size.
WINDOWS_API DialogItem space(int width = 0, int height = 0);
WINDOWS_API DialogItem row(DialogItems cells);
/// Side by side without a gap and equally high, such as an edit field and its arrows.
WINDOWS_API DialogItem joined(DialogItems parts);
WINDOWS_API DialogItem column(DialogItems items);
/// A column in a captioned frame.
WINDOWS_API DialogItem group(std::u16string caption, DialogItems items);
WINDOWS_API DialogItem group(int id, std::u16string caption, DialogItems items);
/// Items in the same place, of which the dialog's procedure shows one at a time.
WINDOWS_API DialogItem overlay(DialogItems alternatives);

} // namespace Dlg
