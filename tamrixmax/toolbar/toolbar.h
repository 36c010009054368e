#pragma once

// The renderer's own toolbar: its buttons, the messages that reach them and what each of them does.

#include "tamrixlib/common/enumtable.h"
#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/expected.h"
#include "tamrixlib/utility/function.h"
#include "tamrixmax/core/dialogstate.h"

#include <windows/types.h>

class ICustToolbar;
struct NotifyInfo;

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

/// The renderer's toolbar in the host's main window. It is made once, when the host's main window can take toolbars,
/// and lives until the plug-in shuts down.
class Toolbar : public Polymorphic {
public:
    static constexpr int FIRST_BUTTON_ID = 29989;
    /// The entry of the dialog state that holds the version of the layout.
    static constexpr int LAYOUT_VERSION_KEY = TOOLBAR_VERSION;
    static constexpr int LAYOUT_VERSION = 20180227;

    ~Toolbar() override;

    /// The native window that holds the host's toolbar control; null when there is none.
    virtual HWND getHwnd() const = 0;
    virtual MessageHandler* getMessageHandler() const = 0;
    /// Narrows the window by one button, after a button was deleted.
    virtual void shrinkByOneButton();

    /// Asks the host to say when its main window can take toolbars.
    static void initialize();
    /// Stops listening and removes the toolbar.
    static void shutdown();
    /// The toolbar, or null before it was made.
    static Toolbar* getInstance();
    /// Makes the toolbar with its actions.
    static AutoPtr<Toolbar> create();

    static const String& getName();

    /// The action of a button's control id.
    static Expected<int, String> toActionId(int controlId);
    static Expected<String, String> getTooltip(int controlId);

    /// Registers the fifteen actions.
    static void registerActions(MessageHandler& handler);

    /// The toolbar's error dialog, over the host's main window.
    static void showError(const String& message);
    /// Writes the entry and saves the dialog state.
    static void storeLayoutVersion(int version);

    static void startObjectCreation(const String& className);
    static Expected<bool, String> executeBoolScript(const String& script);
    static String internalErrorText(const String& text);
    /// A script that runs the first enabled menu action with this text, and answers whether it did.
    static String runMenuActionScript(const String& menuText);

protected:
    Toolbar() = default;

    /// Asks the user, then removes the button and narrows the toolbar.
    void deleteButton(int controlId);
    /// Releases the previous one.
    void setCustToolbar(ICustToolbar* toolbar);

    /// Set when this toolbar added the buttons; only then is the layout's version stored at the end.
    bool buttonsAdded = false;
    ICustToolbar* custToolbar = nullptr;

private:
    static void onNotification(void* parameter, NotifyInfo* info);
};

} // namespace Tamrix
