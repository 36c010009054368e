#pragma once

#include "tamrixmaxutils/framework/texmaptemplate.h"

namespace Tamrix {

namespace Detail {

/// The unit square of the map's UV space, as GetVPDisplayDIB answers it.
BITMAPINFO* renderViewportSwatch(Texmap& map, TimeValue t, TexHandleMaker& maker, Interval& valid, int forceWidth,
                                 int forceHeight);

} // namespace Detail

namespace Utils {

/// Lets the viewports show a map, by evaluating its colour. TTemplate is the template that the map would derive from.
template <class TTemplate>
class DisplayableTexmapMixin : public TTemplate {
public:
    using TTemplate::TTemplate;

    BOOL SupportTexDisplay() override { return TRUE; }

    BITMAPINFO* GetVPDisplayDIB(const TimeValue t, TexHandleMaker& maker, Interval& valid, BOOL /*mono*/ = FALSE,
                                const int forceWidth = 0, const int forceHeight = 0) override {
        return Detail::renderViewportSwatch(*this, t, maker, valid, forceWidth, forceHeight);
    }
};

} // namespace Utils
} // namespace Tamrix
