#pragma once

// A page of the renderer in the host's Render Setup dialog, and the widgets that bind its controls to settings.

#include "tamrixlib/containers/array.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/translationtable.h"
#include "tamrixmaxshared/ui/enablingrules.h"

#include <engine/propertyids.h>
#include <host/paramtype.h>
#include <windows/dialogtemplate.h>

#include <map>
#include <memory>

namespace Tamrix {

class IMaxSettings;

namespace Detail {
struct ControlTooltip;
}

namespace Utils {
class TooltipManager;
}

namespace Abstract {

class Rollout;

/// One control, or a small group of them, bound to one setting. Writes to the store only what differs from it.
class Widget {
public:
    Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget() = default;

    virtual void setEnabled(bool enabled) = 0;
    /// Only the arrows or only the fields of its spinners. Widgets without a spinner have no halves to switch.
    virtual void setSpinnerPartEnabled(Utils::SpinnerPart, bool) {}
    /// From the control into the store.
    virtual void updateSettings(IMaxSettings& settings, TimeValue t) = 0;
    /// From the store into the control, without a change notification where the control has one.
    virtual void updateControl(IMaxSettings& settings, TimeValue t) = 0;
    /// Comes before updateSettings.
    virtual void onMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    /// The strong holders of the tooltip callbacks; the translation table keeps only weak ones.
    Stack<TranslationTable::Callback> callbackHolders;
};

/// A dialog page of Render Setup. It owns its widgets and routes the page's messages to them.
class Rollout {
public:
    /// Items of a combo box: the stored value and its label.
    struct ComboItem {
        std::uint64_t value;
        const char16_t* label;
    };
    struct RadioItem {
        int value;
        int controlId;
        const char16_t* tooltip = nullptr;
    };
    using Command = Function<void(Rollout&, bool leftClick)>;

    Rollout(IMaxSettings& settings, int dialogId, int rolloutId, int page, String title);
    Rollout(const Rollout&) = delete;
    Rollout& operator=(const Rollout&) = delete;
    virtual ~Rollout();

    /// After the widget's own handling of a command or notification.
    virtual void onMessage(int controlId, UINT message, WPARAM wParam, LPARAM lParam);
    /// Enables and disables widgets from the settings: those that `getEnablingRules` names, as it says.
    virtual void updateEnableStates();
    /// Shows and hides controls from the settings, on every repaint.
    virtual void onPaint() {}

    /// The content of the page.
    virtual DialogTemplate getTemplate() const = 0;

    void setTooltip(const String& text, int controlId);
    void setTooltipsEnabled(bool enabled);
    bool areTooltipsEnabled() const { return tooltipsEnabled; }

    /// The host's dialog procedure of every page; its creation parameter is the rollout.
    static INT_PTR dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    IMaxSettings& getSettings() const { return *settings; }
    HWND getHwnd() const { return hwnd; }
    int getDialogId() const { return dialogId; }
    int getRolloutId() const { return rolloutId; }
    int getPage() const { return page; }
    const String& getTitle() const { return title; }

    /// Null for an id that no widget has.
    Widget* findWidget(int propertyKey) const;
    const std::map<int, Widget*>& getWidgetsByProperty() const { return widgetsByProperty; }
    /// Enables or disables the widget of the setting; nothing when the rollout has none.
    void enable(PropertyId id, bool enabled) const;
    /// The same for the widget that owns the control.
    void enableControl(int controlId, bool enabled) const;
    const std::map<int, Widget*>& getWidgetsByControl() const { return widgetsByControl; }
    /// By control window, each with the text that it was first given.
    const std::map<HWND, Detail::ControlTooltip>& getTooltips() const;

protected:
    /// Runs when the page has been created.
    virtual void createControls() = 0;

    /// Which widgets the settings enable, at the host's current time. A rule names a widget by its setting, or by one
    /// of its controls as a dialog item. Widgets without a rule stay as they are.
    virtual std::vector<Utils::EnablingRule> getEnablingRules() const { return {}; }

    Widget& addButton(int controlId, Command command, bool rightClickNotify, const String& tooltip);
    Widget& addCheckbox(PropertyId id, int controlId, const String& tooltip);
    Widget& addColorswatch(PropertyId id, int controlId, const String& pickerTitle, const String& tooltip);
    /// The box offers the first `offered` items (-1: all); one of the others shows only while it is stored.
    Widget& addComboBox(PropertyId id, int controlId, ArrayView<const ComboItem> items, const String& tooltip,
                        int offered = -1);
    /// Kinds: 0 material, 1 environment map, 2 other map.
    Widget& addMtlMapButton(PropertyId id, int controlId, int slotKind, const String& tooltip);
    Widget& addPickFromSceneButton(int controlId, ParamID nodesId, const String& tooltip);
    Widget& addRadio(PropertyId id, ArrayView<const RadioItem> items);
    /// The control shows the stored value divided by `scale`. A step of -1 scales automatically.
    Widget& addSpinner(PropertyId id, int editId, int spinId, const String& tooltip, float scale = 1.f,
                       bool worldUnits = false, float step = -1.f);
    Widget& addTextarea(PropertyId id, int controlId);
    Widget& addTextedit(PropertyId id, int controlId, const String& tooltip);
    /// A pair whose edit id is 0 is left out.
    Widget& addTimeSpinner(PropertyId id, int hoursEdit, int hoursSpin, int minutesEdit, int minutesSpin,
                           int secondsEdit, int secondsSpin, const String& tooltip);

    /// Shows the stored value, enters the widget under its keys and controls, and gives the controls the tooltip.
    Widget& addWidget(std::unique_ptr<Widget> widget, const Stack<int>& propertyKeys, const Stack<int>& controlIds,
                      const String& tooltip);
    /// The first of -1, -2, ... that no widget has.
    int freeNegativeKey() const;

private:
    void applyTooltips();

    bool tooltipsEnabled = false;
    IMaxSettings* settings;
    HWND hwnd = nullptr;
    int dialogId;
    int rolloutId;
    int page;
    String title;
    std::unique_ptr<Utils::TooltipManager> tooltips;
    std::map<int, Widget*> widgetsByProperty;
    std::map<int, Widget*> widgetsByControl;
    Stack<std::unique_ptr<Widget>> owned;
};

} // namespace Abstract
} // namespace Tamrix
