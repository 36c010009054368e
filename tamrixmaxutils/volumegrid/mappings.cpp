#include "tamrixmaxutils/volumegrid/mappings.h"

#include "tamrixlib/common/check.h"

namespace Tamrix::VolumeGridMappings {

void addStop(ColorGradient& gradient, const Hsv& color, const float position) {
    const int index = gradient.addStop(color, position);
    if (index < 0 || index >= int(gradient.stops.size()) || gradient.stops[index].position != position) {
        TAMRIX_STOP();
    }
}

GridMapping defaultEmissionMapping() {
    GridMapping mapping;
    addStop(mapping.gradient, Hsv(0.f, 1.f, 1.f), 0.f);
    addStop(mapping.gradient, Hsv(60.f, 1.f, 1.f), 1.f);
    return mapping;
}

GridMapping defaultMediumMapping() {
    GridMapping mapping;
    addStop(mapping.gradient, Hsv(0.f, 0.f, 0.5f), 0.f);
    addStop(mapping.gradient, Hsv(0.f, 0.f, 0.5f), 1.f);
    return mapping;
}

ColorGradient invertedGradient(const ColorGradient& gradient) {
    ColorGradient result = gradient;
    for (ColorGradient::Stop& stop : result.stops) {
        const Rgb color = stop.color.toRgb();
        stop.color = Hsv::fromRgb(max(Rgb::WHITE - color, Rgb::BLACK));
    }
    return result;
}

} // namespace Tamrix::VolumeGridMappings
