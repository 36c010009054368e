#include "tamrixlibwx/guiskin.h"

#include "tamrixlibwx/conversions.h"
#include "tamrixlibwx/widgets/textbutton.h"

namespace Tamrix {

void Wx::applySkinRecursive(wxWindow* window, const GuiSkin& skin) {
    window->SetBackgroundColour(toWx(skin.background));
    window->SetForegroundColour(toWx(skin.text));
    if (auto* button = dynamic_cast<TextButton*>(window)) {
        button->setNormalColour(toWx(skin.link));
        button->setHoverColour(toWx(skin.link));
    }
    for (wxWindow* child : window->GetChildren()) {
        applySkinRecursive(child, skin);
    }
}

} // namespace Tamrix
