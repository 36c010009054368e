#pragma once

#include "tamrixmaxutils/framework/plugintemplate.h"

#include <host/shadow.h>

namespace Tamrix {

class Shadows;
struct ShadowsTraits : PluginTraits<Shadows, ShadowType> {};

/// Lets the host's own lights cast hard or soft shadows in our renderer. In any other they cast none.
class Shadows final : public PluginTemplate<ShadowsTraits> {
public:
    using PluginTemplate::PluginTemplate;

    ShadowParamDlg* CreateShadowParamDlg(Interface* ip) override;
    ShadowGenerator* CreateShadowGenerator(LightObject* light, ObjLightDesc* lightDesc, ULONG flags) override;

private:
    class TamrixShadowsGen;
};

} // namespace Tamrix
