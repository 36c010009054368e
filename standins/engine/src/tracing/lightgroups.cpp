#include "standins/engine/src/tracing/lightgroups.h"

#include "standins/engine/src/tracing/path.h"

namespace Tamrix::Engine {

LightGroups::LightGroups(const ArrayView<const Channel> channels) {
    for (int i = 0; i < channels.size() && groups.size() < MAX_GROUPS; ++i) {
        const RenderElementData& element = channels[i].element;
        if (element.pass == RenderPass::LIGHT_SELECT) {
            groups.push({i, ExcludedNodes(element.lightNodes, true), element.includesSun, element.includeEnvironment});
        }
    }
}

bool LightGroups::Group::holds(const LightSource& source) const {
    switch (source.kind) {
    case LightSource::Kind::SUN:
        return sun;
    case LightSource::Kind::ENVIRONMENT:
        return environment;
    case LightSource::Kind::NODE:
        return source.node && nodes.isListed(source.node);
    }
    return false;
}

void LightGroups::add(const LightSource& source, const Rgb& light, const ArrayView<Rgb> perGroup) const {
    for (int i = 0; i < groups.size(); ++i) {
        if (groups[i].holds(source)) {
            perGroup[i] += light;
        }
    }
}

} // namespace Tamrix::Engine
