#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/elementclass.h"
#include "tamrixmax/renderelements/maskmaps.h"

namespace Tamrix {

namespace {

class DrDebugElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams&, RenderElementData& data) override {
        data.overrideBackground = false;
        data.map = makeShared<TextTexmap>();
    }
};

ElementClass<DrDebugElement> drDebugClass({u"TInfo_NetworkRenderDebugging", {0x65cc6278, 0x68125ed1}, RenderPass::MAP},
                                          {u"drDebugPb", u"Distributed rendering debug element PB"});

} // namespace

ClassDesc& Catalogue::drDebug = drDebugClass.desc;

} // namespace Tamrix
