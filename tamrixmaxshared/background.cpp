#include "tamrixmaxshared/background.h"

#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/conversions.h"

#include <engine/propertyids.h>

namespace Tamrix::Utils {
namespace {

bool hasOwnBackground(const IMaxSettings& settings) {
    return BackgroundSource(settings.getInt(Prop::BG_SOURCE)) == BackgroundSource::RENDERER;
}

} // namespace

BackgroundSettings getBackgroundSettings(const IMaxSettings& settings, const TimeValue t) {
    if (hasOwnBackground(settings)) {
        return {.useMap = settings.get(Prop::BG_TEXMAP_USE_MAIN, t).asBool(),
                .map = settings.getTexmap(RendererParam::BG_TEXMAP),
                .color = settings.get(Prop::BG_COLOR, t).asRgb()};
    }
    Interface& ip = *GetCOREInterface();
    Interval valid = FOREVER;
    return {.useMap = ip.GetUseEnvironmentMap() != FALSE,
            .map = ip.GetEnvironmentMap(),
            .color = toRgb(ip.GetBackGround(t, valid))};
}

bool usesRendererBackground() {
    const ITamrixRenderer* renderer = ITamrixRenderer::getActive();
    return renderer && hasOwnBackground(renderer->getSettings());
}

} // namespace Tamrix::Utils
