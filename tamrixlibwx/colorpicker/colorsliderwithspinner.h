#pragma once

#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/function.h"

#include <wx/panel.h>

namespace Tamrix::Wx {

class ColorSlider;
class Spinner;

/// One quantity, shown twice: as a position from 0 to 1 on a gradient, and as a value in a spinner.
class ColorSliderWithSpinner final : public wxPanel {
public:
    enum class PositionValueMap { PositionToValue = 0, ValueToPosition = 1 };

    /// Between a position and the value's place in its range, both from 0 to 1.
    using Map = Function<float(float, PositionValueMap)>;

    ColorSliderWithSpinner(Function<Rgb(float position, float value)> colorAt, wxWindow* parent);

    // None of these calls a function.
    void setPosition(float position);
    void setValueRange(int newMinimum, int newMaximum, int precision, float step);
    /// An empty map is the identity.
    void setPositionValueMap(Map map);

    /// Hides the marker and the number until the user sets the row again.
    void clearValue();

    bool AcceptsFocusFromKeyboard() const override;

    /// Every change by the user goes to both.
    Function<void(float)> onPositionChange;
    Function<void(float)> onValueChange;
    Function<void()> onStartEditing;
    Function<void()> onEndEditing;

private:
    void moveTo(float position);

    float valueAt(float position) const;
    float positionOf(float value) const;
    float applyMap(float number, PositionValueMap direction) const;

    ColorSlider* slider = nullptr;
    Spinner* spinner = nullptr;
    float minimum = 0.f;
    float maximum = 255.f;
    Map positionValueMap;
};

} // namespace Tamrix::Wx
