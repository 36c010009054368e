#include <host/classdesc.h>
#include <host/hold.h>
#include <host/references.h>

#include <algorithm>
#include <span>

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

void RemapDir::AddEntry(const RefTargetHandle original, const RefTargetHandle clone) {
    const AnimHandle from = Animatable::GetHandleByAnim(original);
    const AnimHandle to = Animatable::GetHandleByAnim(clone);
    if (many) {
        (*many)[from] = to;
        return;
    }
    auto* const end = few.begin() + fewCount;
    if (auto* const found = std::find_if(few.begin(), end, [&](const Entry& entry) { return entry.original == from; });
        found != end) {
        found->clone = to;
    } else if (fewCount < FEW) {
        *end = {from, to};
        ++fewCount;
    } else {
        many.emplace();
        many->reserve(2 * FEW);
        for (const Entry& entry : std::span(few.begin(), end)) {
            many->emplace(entry.original, entry.clone);
        }
        (*many)[from] = to;
        fewCount = 0;
    }
}

RefTargetHandle CloneRefHierarchy(const RefTargetHandle original) {
    return RemapDir().CloneRef(original);
}
