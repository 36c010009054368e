#include <host/classdesc.h>
#include <host/hold.h>
#include <host/references.h>

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>

RefTargetHandle ReferenceTarget::Clone(RemapDir& remap) {
    auto* clone = static_cast<ReferenceTarget*>(CreateInstance(SuperClassID(), ClassID()));
    if (!clone) {
        return nullptr;
    }
    for (int i = 0; i < NumRefs(); ++i) {
        if (ReferenceTarget* target = GetReference(i); target && IsRealDependency(target)) {
            clone->ReplaceReference(i, remap.CloneRef(target));
        }
    }
    BaseClone(this, clone, remap);
    return clone;
}

void ReferenceTarget::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) {
    if (!from || !to || from == to) {
        return;
    }
    remap.AddEntry(from, to);
    for (const AppDataChunk& chunk : from->AppDataChunks()) {
        to->AddAppDataChunk(chunk);
    }
}

RefTargetHandle RemapDir::CloneRef(const RefTargetHandle original) {
    ReferenceTarget* clone = FindMapping(original);
    if (original && !clone) {
        // Undo takes away the finished clone; it must not take the clone apart.
        const SuspendAll unrecorded;
        clone = original->Clone(*this);
        // A clone that ends as it should, with BaseClone, has made its entry last, and it is not looked for again.
        const Entry made{Animatable::GetHandleByAnim(original), Animatable::GetHandleByAnim(clone)};
        if (many || fewCount == 0 || few[fewCount - 1].original != made.original ||
            few[fewCount - 1].clone != made.clone) {
            AddEntry(original, clone);
        }
    }
    return clone;
}

RefTargetHandle RemapDir::FindMapping(const RefTargetHandle original) const {
    const AnimHandle handle = Animatable::GetHandleByAnim(original);
    AnimHandle clone = Animatable::kInvalidAnimHandle;
    if (!many) {
        const auto* const end = few.begin() + fewCount;
        const auto* const found =
            std::find_if(few.begin(), end, [&](const Entry& entry) { return entry.original == handle; });
        if (found != end) {
            clone = found->clone;
        }
    } else if (const auto found = many->find(handle); found != many->end()) {
        clone = found->second;
    }
    // Most objects asked for have no clone, and a clone that has none is not looked up.
    return clone == Animatable::kInvalidAnimHandle ? nullptr
                                                   : static_cast<ReferenceTarget*>(Animatable::GetAnimByHandle(clone));
}

namespace {

using ManyEntries = std::optional<std::unordered_map<AnimHandle, AnimHandle>>;

/// Enters the mapping in the map, which is made from the short list's entries when there is none yet. Kept apart from
/// the short list's few steps, which then need none of the map's work or room.
template <class Entries>
[[gnu::noinline]] void addToMany(ManyEntries& many, const Entries& few, const AnimHandle from, const AnimHandle to) {
    if (!many) {
        many.emplace();
        many->reserve(2 * few.size());
        for (const auto& entry : few) {
            many->emplace(entry.original, entry.clone);
        }
    }
    (*many)[from] = to;
}

} // namespace

void RemapDir::AddEntry(const RefTargetHandle original, const RefTargetHandle clone) {
    const AnimHandle from = Animatable::GetHandleByAnim(original);
    const AnimHandle to = Animatable::GetHandleByAnim(clone);
    if (!many) {
        for (std::size_t i = 0; i < fewCount; ++i) {
            if (few[i].original == from) {
                few[i].clone = to;
                return;
            }
        }
        if (fewCount < FEW) {
            few[fewCount++] = {from, to};
            return;
        }
    }
    addToMany(many, std::span(few.begin(), fewCount), from, to);
    fewCount = 0;
}

RefTargetHandle CloneRefHierarchy(const RefTargetHandle original) {
    return RemapDir().CloneRef(original);
}
