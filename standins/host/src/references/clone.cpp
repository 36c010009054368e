#include <host/classdesc.h>
#include <host/hold.h>
#include <host/references.h>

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
        AddEntry(original, clone);
    }
    return clone;
}

RefTargetHandle RemapDir::FindMapping(const RefTargetHandle original) const {
    const auto found = clones.find(Animatable::GetHandleByAnim(original));
    return found == clones.end() ? nullptr : static_cast<ReferenceTarget*>(Animatable::GetAnimByHandle(found->second));
}

void RemapDir::AddEntry(const RefTargetHandle original, const RefTargetHandle clone) {
    clones[Animatable::GetHandleByAnim(original)] = Animatable::GetHandleByAnim(clone);
}

RefTargetHandle CloneRefHierarchy(const RefTargetHandle original) {
    return RemapDir().CloneRef(original);
}
