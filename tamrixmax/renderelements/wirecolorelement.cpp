#include "tamrixmax/renderelements/catalogue.h"
#include "tamrixmax/renderelements/elementclass.h"
#include "tamrixmax/renderelements/maskmaps.h"

namespace Tamrix {

namespace {

class WireColorElement final : public RenderElement {
public:
    using RenderElement::RenderElement;

    void getAdditionalSettings(const RenderParams&, RenderElementData& data) override {
        data.overrideBackground = true;
        data.map = makeShared<WireColorTexmap>();
    }
};

ElementClass<WireColorElement> wireColorClass({u"TMasking_WireColor", {0x65cc627c, 0x68025ed1}, RenderPass::MAP},
                                              {u"wireColorPb", u"Wire color PB"});

} // namespace

ClassDesc& Catalogue::wireColor = wireColorClass.desc;

} // namespace Tamrix
