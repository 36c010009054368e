#pragma once

#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixlibwx/focus.h"
#include "tamrixlibwx/guiskin.h"
#include "tamrixlibwx/widgets/morvborder.h"

namespace Tamrix::Wx {

class TextControl;

/// A colour as six hexadecimal digits. Only Enter commits what is typed; a text that is no number is then taken back.
class HexColorEdit final : public MorvBorder, public Focusable {
public:
    HexColorEdit(wxWindow* parent, const GuiSkin& skin, wxSize size);
    ~HexColorEdit() override;

    void showColor(const Rgb& color);

    Function<void(const Rgb&)> onColorEntered;
    Function<void()> onFocusGet;
    Function<void()> onFocusLost;

private:
    /// From the last six digits of the number that the text begins with, after blanks and a '#'.
    Optional<Rgb> parseColor() const;

    void onEnter(wxCommandEvent& event);
    void onFocusChange(wxFocusEvent& event);

    TextControl* field;
    Rgb shownColor;
};

} // namespace Tamrix::Wx
