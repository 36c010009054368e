#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/windowlookup.h"

#include <engine/materiallibrary.h>

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace Tamrix::MaterialLibrary {

namespace {

constexpr int FIRST_ACTION_ID = wxID_HIGHEST + 1;

struct MenuAction {
    String label;
    Function<void(int)> action;
};

} // namespace

struct BrowserFrame::Impl {
    Library& library;
    wxFrame* frame = nullptr;
    wxListCtrl* list = nullptr;
    Stack<MenuAction> actions;
    Function<void(int, WindowHandle)> onDragStart;
    /// The material that the open menu belongs to.
    int menuMaterial = -1;

    explicit Impl(Library& library) : library(library) {}

    void fill() {
        list->DeleteAllItems();
        for (int i = 0; i < library.getMaterialCount(); ++i) {
            const long row = list->InsertItem(i, Wx::toWx(library.getMaterialName(i)));
            list->SetItem(row, 1, wxString::Format("%d", library.getMaterialUsageCount(i)));
        }
    }

    void runAction(const int actionIndex) {
        if (menuMaterial < 0 || actionIndex < 0 || actionIndex >= int(actions.size())) {
            return;
        }
        const Function<void(int)> action = actions[actionIndex].action;
        action(menuMaterial);
        fill();
    }
};

BrowserFrame::BrowserFrame(const WindowHandle owner, Library& library) : impl(makeAuto<Impl>(library)) {
    wxFrame* const frame = new wxFrame(nullptr, wxID_ANY, "Tamrix Material Library");
    impl->frame = frame;
    if (owner) {
        Wx::setOwnerFromNativeHandle(frame, owner);
    }
    impl->list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    impl->list->InsertColumn(0, "Material", wxLIST_FORMAT_LEFT, 260);
    impl->list->InsertColumn(1, "Used", wxLIST_FORMAT_RIGHT, 60);
    auto* const sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(impl->list, 1, wxEXPAND | wxALL, 6);
    frame->SetSizer(sizer);

    Impl* const state = impl.get();
    impl->list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [state](wxListEvent& event) {
        if (state->actions.isEmpty() || event.GetIndex() < 0) {
            return;
        }
        state->menuMaterial = int(event.GetIndex());
        wxMenu menu;
        for (int i = 0; i < int(state->actions.size()); ++i) {
            menu.Append(FIRST_ACTION_ID + i, Wx::toWx(state->actions[i].label));
        }
        state->frame->PopupMenu(&menu);
    });
    frame->Bind(wxEVT_MENU, [state](wxCommandEvent& event) { state->runAction(event.GetId() - FIRST_ACTION_ID); });
    impl->list->Bind(wxEVT_LIST_BEGIN_DRAG, [state](wxListEvent& event) {
        if (state->onDragStart && event.GetIndex() >= 0) {
            const Function<void(int, WindowHandle)> callback = state->onDragStart;
            callback(int(event.GetIndex()), Wx::getWindowNativeHandle(state->frame));
            state->fill();
        }
    });
    frame->Bind(wxEVT_CLOSE_WINDOW, [state](wxCloseEvent& event) {
        if (event.CanVeto()) {
            event.Veto();
            state->frame->Hide();
        } else {
            event.Skip();
        }
    });
    Wx::applySkinRecursive(frame, GuiSkin());
    frame->SetClientSize(340, 420);
}

BrowserFrame::~BrowserFrame() {
    impl->frame->Destroy();
}

void BrowserFrame::show(const bool show) {
    if (show) {
        impl->fill();
        impl->frame->Show();
        impl->frame->Raise();
    } else {
        impl->frame->Hide();
    }
}

WindowHandle BrowserFrame::getNativeHandle() const {
    return Wx::getWindowNativeHandle(impl->frame);
}

void BrowserFrame::addMaterialMenuAction(const String& label, Function<void(int)> action) {
    impl->actions.push({label, std::move(action)});
}

void BrowserFrame::setOnMaterialDragStartCallback(Function<void(int, WindowHandle)> callback) {
    impl->onDragStart = std::move(callback);
}

} // namespace Tamrix::MaterialLibrary
