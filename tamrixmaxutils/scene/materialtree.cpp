#include "tamrixmaxutils/scene/materialtree.h"

#include "tamrixmaxshared/walks.h"

#include <host/material.h>
#include <host/paramblock.h>

#include <unordered_set>

namespace Tamrix::Utils {

bool forEachMtlBase(MtlBase* const root, const Function<bool(Texmap*)>& visit) {
    std::unordered_set<const Texmap*> visited;
    const auto visitOnce = [&](Texmap* const map) { return !visited.insert(map).second || visit(map); };
    const auto visitSlots = [&](MtlBase* const owner) {
        for (int slot = 0; slot < owner->NumSubTexmaps(); ++slot) {
            if (!forEachTexmap(owner->GetSubTexmap(slot), visitOnce)) {
                return false;
            }
        }
        return true;
    };
    return IsMtl(root) ? forEachMtl(static_cast<::Mtl*>(root), visitSlots) : !root || visitSlots(root);
}

ParamID getParamIdByName(const IParamBlock2* const block, const String& name) {
    const int index = block->GetDesc()->NameToIndex(name.cStr());
    return index < 0 ? ParamID(-1) : block->IndextoID(index);
}

} // namespace Tamrix::Utils
