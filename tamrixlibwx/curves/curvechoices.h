#pragma once

// The combo boxes that the curve dialog and the grid-mapping dialog have in common.

#include "tamrixlib/containers/sharedptr.h"
#include "tamrixlib/utility/curves.h"
#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/widgets/combobox.h"

namespace Tamrix::Wx {

/// A choice among the first values of an enum, which starts at the first. The owner is told about the list's window
/// through its `onWindowCreated` and `onWindowDestroyed`.
template <typename TEnum, typename TOwner>
ComboBox* createChoice(wxWindow* parent, const GuiSkin& skin, const SharedPtr<TOwner>& owner,
                       const std::initializer_list<const char16_t*> labels, const Function<void(TEnum)>& onChange) {
    constexpr int WIDTH = 120;
    auto* box = new ComboBox(
        parent, wxID_ANY, WIDTH, [onChange](const int id) { onChange(static_cast<TEnum>(id)); },
        [owner](wxWindow* list, const ComboBox::WindowEvent event) {
            event == ComboBox::WindowEvent::CREATED ? owner->onWindowCreated(list) : owner->onWindowDestroyed(list);
        });
    Stack<ComboBox::Item> items;
    for (const char16_t* label : labels) {
        items.push({label, items.size()});
    }
    box->setData(items);
    box->selectIndex(0, false);
    box->SetForegroundColour(toWx(skin.text));
    return box;
}

/// It has no item for the two rarer cubic rules, and is blank for a curve that uses one.
template <typename TOwner>
ComboBox* createInterpolationChoice(wxWindow* parent, const GuiSkin& skin, const SharedPtr<TOwner>& owner,
                                    const Function<void(CurveInterpolation)>& onChange) {
    return createChoice(parent, skin, owner, {u"Cubic splines", u"Linear splines"}, onChange);
}

} // namespace Tamrix::Wx
