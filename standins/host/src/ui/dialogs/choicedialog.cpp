#include "standins/host/src/ui/dialogs/choicedialog.h"

#include "standins/host/src/ui/windowhelp.h"

#include <host/editors.h>
#include <windows/controls.h>
#include <windows/dialogs.h>
#include <windows/dialogtemplate.h>
#include <windows/display.h>
#include <windows/toolkitstartup.h>

namespace HostStandin {

namespace {

enum { IDC_ALL = 110, IDC_NONE };

DialogTemplate templateFor(const Choice& choice) {
    using namespace Dlg;
    constexpr int VISIBLE_ROWS = 14;
    DialogItems items;
    if (choice.includes) {
        items.push_back(
            row({radioButton(IDC_CHOICE_EXCLUDE, u"Exclude"), radioButton(IDC_CHOICE_INCLUDE, u"Include")}));
    }
    items.push_back(listBox(IDC_CHOICE_LIST, VISIBLE_ROWS).styled(choice.allowsSeveral ? LBS_MULTIPLESEL : 0));
    if (choice.allowsSeveral) {
        items.push_back(row({pushButton(IDC_ALL, u"All"), pushButton(IDC_NONE, u"None")}));
    }
    items.push_back(row({pushButton(IDOK, u"OK").styled(BS_DEFPUSHBUTTON), pushButton(IDCANCEL, u"Cancel")}));
    return {.items = std::move(items), .title = choice.title.str(), .width = 320};
}

class ChoiceDialog {
public:
    explicit ChoiceDialog(Choice& choice) : choice(choice) {}

    INT_PTR onMessage(const HWND dialog, const UINT message, const WPARAM wParam, LPARAM) {
        const int id = LOWORD(wParam);
        if (message == WM_INITDIALOG) {
            show(dialog);
        } else if (message != WM_COMMAND) {
            return FALSE;
        } else if (id == IDC_ALL || id == IDC_NONE) {
            SendMessageW(list, LB_SETSEL, id == IDC_ALL, -1);
        } else if (id == IDOK || (id == IDC_CHOICE_LIST && HIWORD(wParam) == LBN_DBLCLK && !choice.allowsSeveral)) {
            takeAnswer(dialog);
            EndDialog(dialog, IDOK);
        } else if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        }
        return TRUE;
    }

private:
    void show(const HWND dialog) {
        list = GetDlgItem(dialog, IDC_CHOICE_LIST);
        for (const MSTR& text : choice.rows) {
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.data()));
        }
        for (const int index : choice.selected) {
            SendMessageW(list, LB_SETSEL, TRUE, index);
        }
        CheckDlgButton(dialog, choice.includes.value_or(false) ? IDC_CHOICE_INCLUDE : IDC_CHOICE_EXCLUDE, BST_CHECKED);
    }

    void takeAnswer(const HWND dialog) {
        choice.selected.clear();
        for (int index = 0; index < std::ssize(choice.rows); ++index) {
            if (SendMessageW(list, LB_GETSEL, index, 0) > 0) {
                choice.selected.push_back(index);
            }
        }
        if (choice.includes) {
            choice.includes = IsDlgButtonChecked(dialog, IDC_CHOICE_INCLUDE) == BST_CHECKED;
        }
    }

    Choice& choice;
    HWND list = nullptr;
};

} // namespace

bool askForChoice(const HWND parent, Choice& choice) {
    const DialogTemplate content = templateFor(choice);
    ChoiceDialog dialog(choice);
    return StartToolkit() &&
           DialogBoxIndirectParamW(nullptr, &content, GetAncestor(parent, GA_ROOT), dialogProcedureOf<ChoiceDialog>,
                                   reinterpret_cast<LPARAM>(&dialog)) == IDOK;
}

} // namespace HostStandin
