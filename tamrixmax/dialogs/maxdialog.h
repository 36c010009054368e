#pragma once

#include "tamrixlib/containers/arrayview.h"
#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/stack.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/pixel.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"

#include <host/types.h>

#include <cstdint>
#include <map>

namespace Tamrix {

class Checkbox;
class ComboBox;
class IMaxSettings;
class NonRolloutButton;
class Spinner;
class Textedit;

namespace Abstract {
class Widget;
}

namespace Utils {
class TooltipManager;
}

/// The base of the renderer's own dialogs over the host: it shows a template of the plug-in modal or modeless, owns the
/// setting-bound widgets on it, routes their commands and keeps their tooltips. Each dialog class reopens where its
/// last window was, for as long as the host runs.
class MaxDialog : public Noncopyable {
public:
    /// `position` is the dialog class's own, empty at first; the first window opens at the owner's corner plus (10,
    /// 30).
    MaxDialog(HWND owner, bool modeless, int dialogId, IMaxSettings& settings, Optional<Pixel>* position);
    virtual ~MaxDialog();

    /// A modal dialog returns when it ends, a modeless one at once.
    void show();
    /// Ends a modal dialog with the result, or hides a modeless one.
    void close(bool accepted);

    NonRolloutButton& addNonRolloutButton(int controlId, Function<void()> callback, const String& tooltip);
    Checkbox& addCheckbox(std::uint16_t propertyId, int controlId, const String& tooltip);
    /// Items of a value and a label.
    ComboBox& addComboBox(std::int16_t propertyId, int controlId,
                          ArrayView<const std::pair<std::uint64_t, const char16_t*>> items, const String& tooltip);
    /// The labels get the values 0, 1, 2 and so on.
    ComboBox& addComboBox(std::int16_t propertyId, int controlId, ArrayView<const String> labels,
                          const String& tooltip);
    /// With scale 1 and an automatic step; the tooltip goes to both controls.
    Spinner& addSpinner(std::int16_t propertyId, int editId, int spinId, const String& tooltip);
    Textedit& addTextedit(std::uint16_t propertyId, int controlId, const String& tooltip);
    /// Translated; an empty text adds nothing.
    void addTooltip(int controlId, const String& text);

    /// An id that no adder has registered is ignored.
    void enableControl(int controlId, bool enabled);
    void enableProperty(std::int16_t propertyId, bool enabled);
    void setTooltipsEnabled(bool enabled);
    /// Translates every tooltip anew.
    void relocalizeTooltips();
    void savePosition();

    HWND getHwnd() const { return hwnd; }
    INT_PTR getResult() const { return result; }
    bool isCreated() const { return created; }

    static INT_PTR dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual void onClose() = 0;
    virtual void createControls() = 0;
    virtual void onCommand(WPARAM wParam, LPARAM lParam) = 0;

    IMaxSettings& getSettings() const { return *settings; }
    /// Every widget bound to a setting, by property id.
    const std::map<std::int16_t, Abstract::Widget*>& getWidgetsByProperty() const { return widgetsByProperty; }
    Abstract::Widget* findWidget(int controlId) const;

private:
    void initDialog();
    void destroyWidgets();
    template <class T>
    T& registerWidget(AutoPtr<T> widget, std::initializer_list<int> controlIds, Optional<std::int16_t> propertyId);

    HWND owner;
    int modeless;
    int dialogId;
    bool created = false;
    Optional<Pixel>* position;
    Stack<AutoPtr<Abstract::Widget>> widgets;
    std::map<std::int16_t, Abstract::Widget*> widgetsByProperty;
    std::map<int, Abstract::Widget*> widgetsByControl;
    AutoPtr<Utils::TooltipManager> tooltips;
    std::map<int, String> tooltipTexts;
    IMaxSettings* settings;
    HWND hwnd = nullptr;
    INT_PTR result = 0;
};

} // namespace Tamrix
