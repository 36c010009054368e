#include "tamrixmax/interactive/usage.h"

#include "tamrixmax/settings/backgroundoverrides.h"
#include "tamrixmaxshared/background.h"

#include <host/material.h>

namespace Tamrix {

Stack<ReferenceMaker*> getAllDependents(ReferenceTarget& target) {
    struct Collector : DependentEnumProc {
        Stack<ReferenceMaker*> found;

        int proc(ReferenceMaker* const maker) override {
            found.push(maker);
            return DEP_ENUM_CONTINUE;
        }
    } collector;
    target.DoEnumDependents(&collector);
    return std::move(collector.found);
}

bool mtlContains(::Mtl* const outer, const ::Mtl* const material) {
    if (!outer || outer == material) {
        return outer != nullptr;
    }
    for (int i = 0; outer->IsMultiMtl() && i < outer->NumSubMtls(); ++i) {
        if (mtlContains(outer->GetSubMtl(i), material)) {
            return true;
        }
    }
    return false;
}

bool texmapContains(Texmap* const outer, const Texmap* const map) {
    if (!outer || outer == map) {
        return outer != nullptr;
    }
    for (int i = 0; i < outer->NumSubTexmaps(); ++i) {
        if (texmapContains(outer->GetSubTexmap(i), map)) {
            return true;
        }
    }
    return false;
}

bool isEnvironmentTexmap(const Texmap* const map, const IMaxSettings& settings, const TimeValue t) {
    const auto showsMap = [&](const BackgroundOverride& background) {
        return settings.get(background.enabled, t).asBool() && settings.get(background.useMap, t).asBool() &&
               texmapContains(settings.getTexmap(background.map), map);
    };
    return texmapContains(Utils::getBackgroundSettings(settings, t).getActiveMap(), map) ||
           std::ranges::any_of(BACKGROUND_OVERRIDES, showsMap);
}

} // namespace Tamrix
