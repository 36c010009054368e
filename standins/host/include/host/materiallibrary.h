#pragma once

#include <host/material.h>

#include <vector>

/// A list of materials and maps that keeps them alive.
class HOST_API MtlBaseLib : public ReferenceMaker {
public:
    int Count() const { return static_cast<int>(entries.size()); }
    MtlBase* operator[](const int index) const { return entries.at(index); }
    /// The index of the first entry of exactly that name, or -1.
    int FindMtlByName(const MSTR& name) const;
    void Add(MtlBase* entry);
    void DeleteAll();

    int NumRefs() override { return Count(); }
    RefTargetHandle GetReference(const int i) override { return entries.at(i); }
    void SetReference(int i, RefTargetHandle target) override;
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }

private:
    std::vector<MtlBase*> entries;
};
