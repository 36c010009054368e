#include "tamrixmax/mapsubstitutions/substitutionmapbase.h"

#include <host/hold.h>
#include <host/paramblock.h>

namespace Tamrix::Detail {

SubstitutionMapBase::SubstitutionMapBase(Texmap& source, const int furtherParts) : references(furtherParts + 2) {
    SetName(source.GetName());
    ReplaceReference(references.size() - 1, &source);
}

SubstitutionMapBase::~SubstitutionMapBase() {
    DeleteAllRefsFromMe();
}

SubstitutionMapBase::Input SubstitutionMapBase::readInput(const HostMap::ColorSlot& slot, const TimeValue t,
                                                          Interval& valid) const {
    const IParamBlock2& block = getSourceBlock();
    const Input input{block.GetColor(slot.color, t),
                      block.GetInt(slot.mapOn, t) ? block.GetTexmap(slot.map, t) : nullptr};
    if (input.map) {
        input.map->Update(t, valid);
    }
    return input;
}

ReferenceTarget* SubstitutionMapBase::clonePart(const int own, const int sourceReference) {
    const HoldSuspend suspend;
    Texmap& source = getSource();
    ReferenceTarget* part = sourceReference < source.NumRefs() ? source.GetReference(sourceReference) : nullptr;
    ReplaceReference(own, part ? CloneRefHierarchy(part) : nullptr);
    return references[own];
}

void SubstitutionMapBase::updateOutput(const int sourceReference, const TimeValue t, Interval& valid) {
    output = dynamic_cast<TextureOutput*>(clonePart(0, sourceReference));
    if (output) {
        output->Update(t, valid);
    }
}

} // namespace Tamrix::Detail
