// The user interface's part in the host's life: the main window and the editors.

#include "standins/host/src/ui/controls/classes.h"
#include "standins/host/src/ui/dialogs/colorpicking.h"
#include "standins/host/src/ui/editors/editorwindow.h"
#include "standins/host/src/ui/rollouts/autodialogs.h"

#include <host/atmosphere.h>
#include <host/editors.h>
#include <host/lifecycle.h>
#include <host/mainwindow.h>
#include <host/material.h>
#include <host/subsystem.h>

namespace HostStandin {

namespace {

constexpr LPCWSTR MAIN_WINDOW_CLASS = u"3DSMAX";

EditorWindow& editorWindow(const Editor editor) {
    return editor == Editor::COMMAND_PANEL     ? commandPanel()
           : editor == Editor::MATERIAL_EDITOR ? materialEditor()
                                               : effectEditor();
}

class UserInterface final : public Subsystem {
public:
    UserInterface() : Subsystem(u"UserInterface", Stage::USER_INTERFACE) {}

    void startUp() override {
        registerControlClasses();
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = MAIN_WINDOW_CLASS;
        RegisterClassW(&windowClass);
        mainWindow =
            CreateWindowExW(0, MAIN_WINDOW_CLASS, u"3ds Max", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        hasAccelerators = true;
    }

    void clearScene() override {
        for (const Editor editor : {Editor::COMMAND_PANEL, Editor::MATERIAL_EDITOR, Editor::EFFECT_EDITOR}) {
            closeEditor(editor);
        }
        forgetRollouts();
        ColorPicking::get().reset();
    }

    void shutDown() override {
        closeMainWindow();
        DestroyWindow(std::exchange(mainWindow, nullptr));
    }

    HWND mainWindow = nullptr;
    bool hasAccelerators = true;
};

UserInterface userInterface;

} // namespace

Editor edit(ReferenceTarget& thing) {
    const Editor editor = dynamic_cast<MtlBase*>(&thing)     ? Editor::MATERIAL_EDITOR
                          : dynamic_cast<SpecialFX*>(&thing) ? Editor::EFFECT_EDITOR
                                                             : Editor::COMMAND_PANEL;
    editorWindow(editor).show(&thing);
    return editor;
}

void closeEditor(const Editor editor) {
    editorWindow(editor).close();
}

HWND windowOf(const Editor editor) {
    return editorWindow(editor).window();
}

IRollupWindow* rollupOf(const Editor editor) {
    return editorWindow(editor).rollupWindow();
}

ReferenceTarget* editedIn(const Editor editor) {
    return editorWindow(editor).edited();
}

} // namespace HostStandin

HWND Interface::GetMAXHWnd() {
    return HostStandin::userInterface.mainWindow;
}

namespace {
std::vector<int> commands;
} // namespace

BOOL Interface::ExecuteMAXCommand(const int id) {
    commands.push_back(id);
    return TRUE;
}

std::vector<int> HostStandin::executedCommands() {
    return commands;
}

void DisableAccelerators() {
    HostStandin::userInterface.hasAccelerators = false;
}

void EnableAccelerators() {
    HostStandin::userInterface.hasAccelerators = true;
}

BOOL AcceleratorsEnabled() {
    return HostStandin::userInterface.hasAccelerators;
}
