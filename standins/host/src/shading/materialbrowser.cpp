#include "standins/host/src/core/lasting.h"

#include <host/classdesc.h>
#include <host/interface.h>
#include <host/material.h>
#include <host/materialbrowser.h>
#include <host/render.h>

#include <map>

namespace {

auto& compatibilities() {
    return HostStandin::lasting<std::map<ClassDesc*, IMtlRender_Compatibility_MtlBase*>>();
}

bool suitsRenderer(ClassDesc& candidate) {
    IMtlRender_Compatibility_MtlBase* compatibility = Get_IMtlRender_Compatibility_MtlBase(candidate);
    if (!compatibility) {
        return true;
    }
    Renderer* renderer = GetCOREInterface()->GetCurrentRenderer();
    ClassDesc* rendererClass =
        renderer ? ClassDirectory::GetInstance().FindClass(RENDERER_CLASS_ID, renderer->ClassID()) : nullptr;
    return rendererClass && compatibility->IsCompatibleWithRenderer(*rendererClass);
}

} // namespace

IMtlRender_Compatibility_MtlBase::~IMtlRender_Compatibility_MtlBase() {
    std::erase_if(compatibilities(), [this](const auto& entry) { return entry.second == this; });
}

void IMtlRender_Compatibility_MtlBase::Init(ClassDesc& owner) {
    compatibilities()[&owner] = this;
}

IMtlRender_Compatibility_MtlBase* Get_IMtlRender_Compatibility_MtlBase(ClassDesc& descriptor) {
    const auto found = compatibilities().find(&descriptor);
    return found == compatibilities().end() ? nullptr : found->second;
}

std::vector<ClassDesc*> GetBrowsableClasses(const SClass_ID superClass, MtlBase* owner, const int slot) {
    auto* filter = dynamic_cast<ISubMtlMap_BrowserFilter*>(
        owner ? owner->GetInterface(ISUBMTLMAP_BROWSERFILTER_INTERFACE) : nullptr);
    std::vector<ClassDesc*> classes = ClassDirectory::GetInstance().Classes();
    std::erase_if(classes, [&](ClassDesc* candidate) {
        return candidate->SuperClassID() != superClass || !candidate->IsPublic() || !suitsRenderer(*candidate) ||
               (filter && !filter->Include(*candidate, slot));
    });
    return classes;
}
