// What a viewport redraw of a scatter costs: it follows the instances shown, not those generated.

#include "benchmarks/budget.h"
#include "benchmarks/session.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/viewportdriver.h>

#include <memory>
#include <stdexcept>

namespace Bench {

namespace {

constexpr int SHOWN = 1000;

/// Two scatters of boxes on a plane that show as many wire boxes: one of a million instances, one of as many as it
/// shows.
struct ViewportScene {
    ViewportScene() {
        session.script(R"(
            ground = Plane name:"ground" length:1000 width:1000
            stone = Box name:"stone" length:1 width:1 height:1 pos:[0,0,-100] isHidden:true
            fn scatterOf called count = (
                local s = TScatter name:called count:count surfaceCount:count displayCount:1000 previzType:3
                s.scatteredObjects = #(stone)
                s.scatteredObjectsFrequency = #(1.0)
                s.distributionObjects = #(ground)
                s.distributionObjectsDensity = #(1.0)
                s
            )
            scatterOf "many" 1000000
            scatterOf "shown" 1000
            viewport.setCamera (Freecamera pos:[0,0,1200]))");
        many = GetCOREInterface()->GetINodeByName(u"many");
        shown = GetCOREInterface()->GetINodeByName(u"shown");
        if (!many || !shown || session.script("(getNodeByName \"many\").getInstanceCount()") != "1000000") {
            throw std::runtime_error("the scatters were not made");
        }
    }

    double secondsToDraw(INode& node) {
        ViewExp& view = GetCOREInterface()->GetActiveViewExp();
        std::size_t drawn = 0;
        const double seconds = secondsOf([&] { drawn = HostStandin::drawAlone(view, node).primitiveCount(); });
        // The wire boxes of the instances shown, and the icon.
        if (drawn < std::size_t(SHOWN) * 12) {
            throw std::runtime_error("the scatter drew too little");
        }
        return seconds;
    }

    Session session{64, 64};
    INode* many = nullptr;
    INode* shown = nullptr;
};

const Registered BUDGETS[] = {
    {{"scatter viewport: 1,000 of 1,000,000 instances shown, against 1,000 of 1,000", 1.5,
      [] {
          const auto scene = std::make_shared<ViewportScene>();
          return Trials{[scene] { return scene->secondsToDraw(*scene->many); },
                        [scene] { return scene->secondsToDraw(*scene->shown); }};
      }}},
};

} // namespace

} // namespace Bench
