#pragma once

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/parsers/materialfactory/materialfactory.h"
#include "tamrixmax/tamrixapi/maxinstancedata.h"
#include "tamrixmax/tamrixapi/maxmap.h"
#include "tests/support/engine/fixedshadecontext.h"
#include "tests/support/host/foreignmap.h"
#include "tests/support/host/scenetest.h"
#include "tests/support/render/rendertest.h"

namespace Testing {

/// Maps outside any render, evaluated at a point that the test describes.
class MapTest : public RenderTest {
protected:
    MapTest() {
        params.core = &core();
        params.sceneRoot = ip->GetRootNode();
        params.globalContext.devWidth = params.globalContext.devHeight = 100;
    }

    /// The map that a script's expression makes. It lasts until the next one.
    Texmap* scripted(const std::string& expression) {
        script("environmentMap = " + expression);
        return ip->GetEnvironmentMap();
    }

    ForeignMap* foreignMap(const AColor& color, const Class_ID classId = ForeignMap::UNKNOWN_CLASS) {
        auto* map = new ForeignMap(classId);
        map->evaluate = [color](ShadeContext&) { return color; };
        kept.emplace_back(map);
        return map;
    }

    Tamrix::Rgb colorOf(Texmap* map) {
        float alpha = 0.f;
        return Tamrix::MaxMap(params, nullptr, map).evalColor(point, nullptr, alpha);
    }

    static Tamrix::MaxInstanceData instanceOf(INode* node, const int index = -1, INode* source = nullptr) {
        return {node, 7, {0.1f, 0.2f, 0.3f}, index, source ? source : node, {}};
    }

    Tamrix::RenderParams params;
    FixedShadeContext point;

private:
    std::vector<TargetLock> kept;
};

} // namespace Testing
