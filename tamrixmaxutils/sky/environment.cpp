#include "tamrixmaxutils/sky/environment.h"

#include "tamrixlibwx/messagedialog.h"
#include "tamrixmaxshared/background.h"
#include "tamrixmaxshared/contract/renderer.h"
#include "tamrixmaxshared/contract/skytex.h"
#include "tamrixmaxshared/conversions.h"

#include <host/hold.h>
#include <host/material.h>

namespace Tamrix {

namespace {

bool confirmReplacing(Texmap& map, const String& place) {
    const String question = u"Really replace map '" + fromMstr(map.GetName()) + u"' (" + fromMstr(map.ClassName()) +
                            u") in " + place + u" with new TamrixSky?";
    return Wx::showYesNoDialog(GetCOREInterface()->GetMAXHWnd(), u"Tamrix confirmation", question,
                               Wx::MessageDialogIcon::Question);
}

} // namespace

bool addSkyEnvironment() {
    Interface& ip = *GetCOREInterface();
    IMaxSettings* const settings =
        Utils::usesRendererBackground() ? &ITamrixRenderer::getActive()->getSettings() : nullptr;
    Texmap* const current = settings ? settings->getTexmap(RendererParam::BG_TEXMAP) : ip.GetEnvironmentMap();
    if (current &&
        !confirmReplacing(*current, settings ? u"Tamrix Environment rollout" : u"3ds Max environment rollout")) {
        return false;
    }

    const HoldSuspend notUndone;
    auto* const sky = static_cast<Texmap*>(ip.CreateInstance(TEXMAP_CLASS_ID, SKY_TEX_CLASS_ID));
    sky->SetName(u"Skylight environment");
    if (settings) {
        settings->setTexmap(RendererParam::BG_TEXMAP, sky);
        settings->set(Prop::BG_TEXMAP_USE_MAIN, true);
    } else {
        ip.SetEnvironmentMap(sky);
        ip.SetUseEnvironmentMap(TRUE);
    }
    return true;
}

} // namespace Tamrix
