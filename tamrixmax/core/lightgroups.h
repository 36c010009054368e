#pragma once

#include <engine/renderelement.h>

#include <map>

namespace Tamrix {

/// Which light-select elements hold which emitters. LightMix adds the groups up, so each emitter belongs in just one.
class LightGroups {
public:
    void add(const RenderElementData& lightSelect);

    void warnOfOverlaps() const;

    /// The group of the emitters that are in no other.
    RenderElementData describeRest(INode* sceneRoot) const;

private:
    Stack<String> withEnvironment;
    Stack<String> withSun;
    std::map<INode*, Stack<String>> withLight;
};

} // namespace Tamrix
