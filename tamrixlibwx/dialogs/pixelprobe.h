#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/math/pixel.h"
#include "tamrixlib/math/rgb.h"
#include "tamrixlib/utility/function.h"
#include "tamrixlibwx/api.h"

#include <wx/frame.h>

namespace Tamrix::Wx {

class StaticText;

/// A small window beside the pointer with the values of the pixel under it. Its owner shows and hides it.
class TAMRIXLIBWX_API PixelProbe : public wxFrame {
public:
    struct ProbedPixel {
        Rgb linear;
        Rgb toneMapped;
        float alpha = 0.f;
        /// In the image.
        Pixel position;
    };

    /// The probe gets a point of the screen. The note shows while a colour is not finite.
    PixelProbe(wxWindow* parent, Function<ProbedPixel(const Pixel&)> probe, const String& note);

    void updatePosition(Pixel pointer);

private:
    void arrange();
    void show(const ProbedPixel& pixel);

    Function<ProbedPixel(const Pixel&)> probe;
    StaticText* positionText;
    StaticText* linearText;
    StaticText* toneMappedText;
    StaticText* bytesText;
    StaticText* noteText;
    wxWindow* swatch;
};

} // namespace Tamrix::Wx
