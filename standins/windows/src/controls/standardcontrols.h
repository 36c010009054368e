#pragma once

// The views of the control classes that the system itself has.

#include <windows/controlclass.h>

namespace WindowsStandin {

std::shared_ptr<View> newButton(const ViewRequest& request);
std::shared_ptr<View> newStatic(const ViewRequest& request);
std::shared_ptr<View> newLink(const ViewRequest& request);
std::shared_ptr<View> newEdit(const ViewRequest& request);
std::shared_ptr<View> newComboBox(const ViewRequest& request);
std::shared_ptr<View> newListBox(const ViewRequest& request);
std::shared_ptr<View> newListView(const ViewRequest& request);
std::shared_ptr<View> newTrackbar(const ViewRequest& request);
std::shared_ptr<View> newTooltip(const ViewRequest& request);

/// A view that is one widget of a known type.
template <class Widget>
class WidgetView : public View {
public:
    WidgetView(const ViewRequest& request, Widget* widget) : View(request.window), control(*widget) {}

    wxWindow* widget() const override { return &control; }

protected:
    Widget& control;
};

/// What a message's parameter points to.
template <class Pointee>
Pointee* pointerIn(const LPARAM parameter) {
    return reinterpret_cast<Pointee*>(parameter);
}

} // namespace WindowsStandin
