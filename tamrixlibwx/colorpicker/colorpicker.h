#pragma once

#include "tamrixlib/common/enumtable.h"
#include "tamrixlib/containers/autoptr.h"
#include "tamrixlib/containers/staticarray.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlibwx/colorpicker/colormodel.h"
#include "tamrixlibwx/guiskin.h"

#include <wx/dialog.h>

class wxChoice;
class wxRadioButton;

namespace Tamrix::Wx {

class CheckBox;
class ColorDisplay;
class ColorSlider;
class ColorSliderWithSpinner;
class EyeDropperButton;
class HexColorEdit;
class HwbSlice;

/// The dialog that edits one colour. Its colours are display-encoded, and are not clamped until the user changes them.
///
/// It may be shown modally or modeless, and again after it has closed. Closing hides it; its owner destroys it. Learn
/// the outcome from the functions below, not from what `ShowModal` answers.
class TAMRIXLIBWX_API ColorPicker : public wxDialog {
public:
    /// What the spinners count in: 0 to 255, 0 to 1, or 0 to 100.
    enum class Range { Byte = 0, Unit = 1, Percent = 2 };
    /// Whether the spinners of red, green and blue show the encoded values or the linear ones.
    enum class Space { Linear = 0, sRGB = 1 };
    /// "OK" accepts and closes; "Add color" accepts and stays.
    enum class DialogType { Standard = 0, AddColor = 1 };

    static constexpr auto RANGE_NAMES =
        makeEnumTable({{Range::Byte, u"Byte"}, {Range::Percent, u"Percent"}, {Range::Unit, u"Unit"}});
    static constexpr auto SPACE_NAMES = makeEnumTable({{Space::Linear, u"Linear"}, {Space::sRGB, u"sRGB"}});

    /// Remembers the range and the space from one picker to the next.
    class TAMRIXLIBWX_API IGlobalStateAccessor : public Polymorphic {
    public:
        virtual void storeSpace(Space space) = 0;
        virtual Space loadSpace() = 0;
        virtual void storeRange(Range range) = 0;
        virtual Range loadRange() = 0;
    };

    /// Without an accessor, pickers open in `Byte` and `sRGB`.
    static void setGlobalStateAccessor(AutoPtr<IGlobalStateAccessor>&& accessor);

    ColorPicker(wxWindow* parent, const String& title, wxPoint position, const Rgb& color, DialogType type);
    ~ColorPicker() override;

    /// Calls none of the functions.
    void setColor(const Rgb& color);
    /// The colour that "Reset" and "Cancel" go back to. It also becomes the edited one.
    void setReferenceColor(const Rgb& color);

    void setRange(Range newRange);
    Range getRange() const { return range; }
    void setSpace(Space newSpace);
    Space getSpace() const { return space; }

    /// Takes the largest radius on offer that is not above this one.
    void setEyeDropperAveragingRadius(int radius);
    int getEyeDropperAveragingRadius() const;

    /// After every change by the user; and with the reference colour, before `onCancel`.
    Function<void(const Rgb&)> onColorChange;
    Function<void(const Rgb&)> onAccept;
    /// The dialog closes in any other way than by "OK".
    Function<void()> onCancel;
    /// Comes last, on every close.
    Function<void()> onClose;
    /// A spinner or the hex field takes the keyboard, and gives it back.
    Function<void()> onTextFocusGet;
    Function<void()> onTextFocusLost;
    /// These enclose the changes of one drag, pick or entry.
    Function<void()> onStartEditing;
    Function<void()> onEndEditing;

private:
    using Rows = StaticArray<ColorSliderWithSpinner*, 3>;

    static constexpr GuiSkin SKIN = {.text = {218, 218, 193}};

    void createField();
    void createRgbRows();
    void createHsvRows();
    void createTemperatureRow();
    ColorSliderWithSpinner* createRow(Function<Rgb(float position, float value)> colorAt);
    void createEyeDroppers();
    void createOptions();
    void createHexField();

    void layOut(DialogType type);
    wxSizer* layOutValues();
    wxSizer* layOutTools();
    wxSizer* layOutOptions();
    wxSizer* layOutConfirmation(DialogType type);
    wxWindow* createButton(const wxString& label, int width, Function<void()> onClick);

    /// A change by the user.
    void change(const ColorModel& changed);
    /// One that is a whole edit by itself.
    void changeInOneStep(const Rgb& color);
    void updateControls();

    /// Takes the focus from a spinner, which makes it report what was typed.
    void commitTyping();
    void accept();
    void closeWith(int reason);
    void onCloseWindow(wxCloseEvent& event);

    ColorModel current;
    Range range = Range::Byte;
    Space space = Space::Linear;

    StaticArray<wxRadioButton*, 3> rangeButtons;
    CheckBox* srgbCheckBox = nullptr;
    Rows rgbRows;
    Rows hsvRows;
    HwbSlice* field = nullptr;
    ColorSlider* whitenessSlider = nullptr;
    ColorSliderWithSpinner* temperatureRow = nullptr;
    HexColorEdit* hexField = nullptr;
    ColorDisplay* referencePatch = nullptr;
    ColorDisplay* newPatch = nullptr;
    EyeDropperButton* pickButton = nullptr;
    EyeDropperButton* pickInverseButton = nullptr;
    wxChoice* averagingChoice = nullptr;
};

/// Remembers for as long as the library is started.
class DefaultGlobalStateAccessor final : public ColorPicker::IGlobalStateAccessor {
public:
    void storeSpace(const ColorPicker::Space newSpace) override { space = newSpace; }
    ColorPicker::Space loadSpace() override { return space; }
    void storeRange(const ColorPicker::Range newRange) override { range = newRange; }
    ColorPicker::Range loadRange() override { return range; }

private:
    ColorPicker::Space space = ColorPicker::Space::sRGB;
    ColorPicker::Range range = ColorPicker::Range::Byte;
};

} // namespace Tamrix::Wx
