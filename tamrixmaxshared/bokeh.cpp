#include "tamrixmaxshared/bokeh.h"

#include "tamrixmaxshared/uvwcontext.h"
#include "tamrixmaxshared/walks.h"

#include <host/material.h>

#include <algorithm>

namespace Tamrix::Utils {

BitmapImpl<Rgb> createBokehShape(Texmap* map, const int width, const int height, const TimeValue t) {
    if (!map) {
        return {};
    }
    forEachTexmap(map, [t](Texmap* each) {
        each->LoadMapFiles(t);
        return true;
    });

    BitmapImpl<Rgb> image(width, height);
    UvwContext context(t);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            context.position =
                context.uvws[0] = {(float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height), 0.f};
            image(x, y) = toRgb(map->EvalColor(context));
        }
    }
    return std::ranges::all_of(image, &Rgb::isBlack) ? BitmapImpl<Rgb>() : std::move(image);
}

BitmapImpl<Rgb> renderLensMap(Texmap& map, const int size, const TimeValue t) {
    Interval valid = FOREVER;
    map.LoadMapFiles(t);
    map.Update(t, valid);
    return createBokehShape(&map, size, size, t);
}

} // namespace Tamrix::Utils
