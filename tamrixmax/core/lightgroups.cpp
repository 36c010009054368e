#include "tamrixmax/core/lightgroups.h"

#include "tamrixmax/core/drivercodes.h"
#include "tamrixmax/core/reports.h"
#include "tamrixmaxshared/walks.h"

#include <host/node.h>
#include <host/object.h>

namespace Tamrix {
namespace {

void warnIfShared(const Stack<String>& groups, const String& emitter) {
    if (groups.size() > 1) {
        reportWarning(DriverCode::OVERLAPPING_LIGHT_GROUPS,
                      u"There is more than one Light Select render element that includes " + emitter +
                          u". LightMix result might come out too bright because of this.\n"
                          u"Render elements that include " +
                          emitter + u": " + String::join(groups, u", "));
    }
}

bool isLight(const INode& node) {
    return node.GetObjectRef() && node.GetObjectRef()->FindBaseObject()->SuperClassID() == LIGHT_CLASS_ID;
}

} // namespace

void LightGroups::add(const RenderElementData& lightSelect) {
    if (lightSelect.includeEnvironment) {
        withEnvironment.push(lightSelect.name);
    }
    if (lightSelect.includesSun) {
        withSun.push(lightSelect.name);
    }
    for (INode* light : lightSelect.lightNodes) {
        withLight[light].push(lightSelect.name);
    }
}

void LightGroups::warnOfOverlaps() const {
    warnIfShared(withEnvironment, u"environment lighting");
    warnIfShared(withSun, u"sunlight");
    for (const auto& [light, groups] : withLight) {
        warnIfShared(groups, String(u"light object '") + light->GetName() + u'\'');
    }
}

RenderElementData LightGroups::describeRest(INode* sceneRoot) const {
    RenderElementData rest;
    rest.pass = RenderPass::LIGHT_SELECT;
    rest.name = u"$$rest_unassigned$$";
    rest.includeEnvironment = withEnvironment.isEmpty();
    rest.includesSun = withSun.isEmpty();
    const auto collect = [&](INode* node) {
        if (isLight(*node) && !withLight.contains(node)) {
            rest.lightNodes.push(node);
        }
        return true;
    };
    Utils::forEachNode(sceneRoot, collect, Utils::NodeWalk::XREF_SCENES);
    return rest;
}

} // namespace Tamrix
