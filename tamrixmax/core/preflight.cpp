#include "tamrixmax/core/preflight.h"

#include "tamrixmax/core/drivercodes.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/core/reports.h"

#include <engine/settings.h>
#include <host/gamma.h>
#include <host/interface.h>

namespace Tamrix {
namespace {

constexpr float USUAL_GAMMA = 2.2f;

bool setUsualGamma() {
    gammaMgr.Enable(TRUE);
    gammaMgr.SetDisplayGamma(USUAL_GAMMA);
    gammaMgr.SetFileInGamma(USUAL_GAMMA);
    gammaMgr.SetFileOutGamma(USUAL_GAMMA);
    return true;
}

void checkGamma() {
    if (!gammaMgr.IsEnabled()) {
        reportWarning(DriverCode::UNUSUAL_GAMMA,
                      u"Gamma correction is disabled in 3ds Max, so textures and saved images will look wrong.",
                      LabelledAction{u"Set gamma to 2.2", setUsualGamma});
    }
}

void checkLimits(const Abstract::Settings& settings) {
    const bool endless = settings.getInt(Prop::PASS_LIMIT) == 0 && settings.getInt(Prop::TIME_LIMIT) == 0;
    if (endless && GetCOREInterface()->IsNetServer() && !isDrSlave()) {
        reportWarning(DriverCode::ENDLESS_NETWORK_RENDER,
                      u"This network render has neither a pass limit nor a time limit, so it will never end.");
    }
}

} // namespace

void checkRenderSetup(const Abstract::Settings& settings) {
    checkGamma();
    checkLimits(settings);
}

} // namespace Tamrix
