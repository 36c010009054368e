#pragma once

// The renderer's own toolbar: its buttons, the messages that reach them and what each of them does.

#include "tamrixlib/common/enumtable.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/expected.h"
#include "tamrixlib/utility/function.h"

#include <windows/types.h>

#include <utility>

namespace Tamrix {

/// The toolbar's buttons. A button's control id is FIRST_BUTTON_ID plus its action.
enum class ToolbarAction {
    ADD_LIGHT = 0,
    ADD_SUN = 1,
    ADD_CAMERA = 2,
    ADD_SCATTER = 3,
    ADD_PROXY = 4,
    RUN_PROXY_EXPORTER = 5,
    RUN_CONVERTER = 6,
    OPEN_MATERIAL_LIBRARY = 7,
    INTERACTIVE_IN_VIEWPORT = 8,
    INTERACTIVE_IN_VFB = 9,
    CAMERA_FROM_VIEW = 10,
    SHOW_VFB = 11,
    SETUP_LIGHTMIX = 12,
    RESUME_RENDER = 13,
    RUN_LISTER = 14,
};

/// Names, which are also the buttons' tooltips.
extern const Detail::ExtendedEnumValue TOOLBAR_ACTION_NAMES[15];

/// The order of the buttons on the toolbar.
Stack<int> getToolbarButtonOrder();

/// Turns the toolbar's window messages into its actions, tooltips and popup menu.
class MessageHandler : public Polymorphic {
public:
    ~MessageHandler() override;

    /// Answers the function under the id, adding an empty one when there is none.
    Function<void()>& action(int actionId);
    /// True when the message was handled.
    bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    /// Offers "Delete Button" and "Customize..." for the button under the point, if there is one.
    void showPopupMenu(HWND window, POINT screenPoint);

    Function<void(int)> onDeleteButton;

private:
    /// By ascending id.
    Stack<std::pair<int, Function<void()>>> actions;
};

namespace Toolbar {

inline constexpr int FIRST_BUTTON_ID = 29989;
/// The entry of the dialog state that holds the version of the layout.
inline constexpr int LAYOUT_VERSION_KEY = 9010;
inline constexpr int LAYOUT_VERSION = 20180227;

const String& getName();

/// The action of a button's control id.
Expected<int, String> toActionId(int controlId);
Expected<String, String> getTooltip(int controlId);

/// Registers the fifteen actions.
void registerActions(MessageHandler& handler);

/// The toolbar's error dialog, over the host's main window.
void showError(const String& message);
/// Writes the entry and saves the dialog state.
void storeLayoutVersion(int version);

void startObjectCreation(const String& className);
Expected<bool, String> executeBoolScript(const String& script);
String internalErrorText(const String& text);
/// A script that runs the first enabled menu action with this text, and answers whether it did.
String runMenuActionScript(const String& menuText);

} // namespace Toolbar

} // namespace Tamrix
