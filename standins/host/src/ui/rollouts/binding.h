#pragma once

#include "standins/host/src/ui/rollouts/layout.h"

#include <host/paramblock.h>

#include <optional>

namespace HostStandin {

/// One control of a parameter in an open rollout.
struct BoundControl {
    IParamMap2& map;
    const ParamControls& param;
    int index;
};

/// Carries a value between a control and its parameter.
class Binding {
public:
    explicit Binding(const BoundControl& control);
    Binding(const Binding&) = delete;
    virtual ~Binding() = default;

    virtual void show(TimeValue t) = 0;
    /// A message with the id of one of the control's windows.
    virtual void onMessage(UINT message, WPARAM wParam) = 0;

protected:
    IParamBlock2& block() const { return *map.GetParamBlock(); }
    HWND window(int which = 0) const { return GetDlgItem(map.GetHWnd(), ids[which]); }

    /// Empty for an entry that the table does not have.
    std::optional<PB2Value> read(TimeValue t) const;
    /// At the current time, as an undo step.
    void write(const PB2Value& value) const;

    /// Changes one member of the present value.
    template <class T>
    void write(T PB2Value::*member, const std::type_identity_t<T>& content) const {
        if (std::optional<PB2Value> value = read(now())) {
            *value.*member = content;
            write(*value);
        }
    }

    static TimeValue now();
    static bool isClick(UINT message, WPARAM wParam);

    IParamMap2& map;
    const ParamDef& def;
    const std::span<const int> ids;
    const int tabIndex;
    /// Of a point, or the button of a radio group.
    const int component;
};

/// Null when the rollout's template has left the control out.
std::unique_ptr<Binding> bindControl(const BoundControl& control);

// For bindControl: the controls of references.
std::unique_ptr<Binding> bindSlotButton(const BoundControl& control);
std::unique_ptr<Binding> bindPickButton(const BoundControl& control);
std::unique_ptr<Binding> bindNodeList(const BoundControl& control);

/// Throws std::logic_error for a null control: the template has given its id to one of another kind.
template <class Control>
Control* required(Control* control, const ParamDef& def) {
    if (!control) {
        throw std::logic_error("The parameter " + def.int_name.ToUTF8() + " names a control of the wrong kind");
    }
    return control;
}

} // namespace HostStandin
