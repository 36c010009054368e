#include "standins/host/src/core/lasting.h"

#include <host/classdesc.h>
#include <host/hold.h>
#include <host/interface.h>
#include <host/publishing.h>

#include <map>

namespace {

struct KnownClasses {
    std::vector<ClassDesc*> inOrder;
    std::map<std::pair<SClass_ID, Class_ID>, ClassDesc*> byIds;
};

KnownClasses& known() {
    return HostStandin::lasting<KnownClasses>();
}

MSTR scriptSpelling(const MSTR& name) {
    std::u16string text = name.str();
    std::ranges::replace(text, u' ', u'_');
    return text;
}

} // namespace

ClassDesc::~ClassDesc() {
    ClassDirectory::GetInstance().RemoveClass(this);
    for (FPInterface* published : publishedInterfaces) {
        published->GetDesc()->cd = nullptr;
    }
}

BaseInterface* ClassDesc::GetInterface(const Interface_ID id) {
    const auto found = std::ranges::find(publishedInterfaces, id, &FPInterface::GetID);
    return found == publishedInterfaces.end() ? nullptr : *found;
}

FPInterface* ClassDesc::GetInterface(const MCHAR* name) {
    const auto found = std::ranges::find_if(publishedInterfaces, [name](FPInterface* published) {
        return published->GetDesc()->internal_name.EqualsNoCase(name);
    });
    return found == publishedInterfaces.end() ? nullptr : *found;
}

void ClassDesc::AddInterface(FPInterface* published) {
    publishedInterfaces.push_back(published);
}

void ClassDesc::RemoveInterface(FPInterface* published) {
    std::erase(publishedInterfaces, published);
}

ClassDirectory& ClassDirectory::GetInstance() {
    return HostStandin::lasting<ClassDirectory>();
}

ClassDesc* ClassDirectory::FindClass(const SClass_ID superClassId, const Class_ID classId) const {
    const auto found = known().byIds.find({superClassId, classId});
    return found == known().byIds.end() ? nullptr : found->second;
}

ClassDesc* ClassDirectory::FindClass(const MCHAR* name) const {
    const MSTR wanted = scriptSpelling(name);
    if (wanted.isNull()) {
        return nullptr;
    }
    for (const auto nameOf : {&ClassDesc::InternalName, &ClassDesc::ClassName}) {
        for (ClassDesc* desc : known().inOrder) {
            if (scriptSpelling((desc->*nameOf)()).EqualsNoCase(wanted.str())) {
                return desc;
            }
        }
    }
    return nullptr;
}

std::vector<ClassDesc*> ClassDirectory::Classes() const {
    return known().inOrder;
}

bool ClassDirectory::AddClass(ClassDesc* desc) {
    const bool isNew = known().byIds.emplace(std::pair(desc->SuperClassID(), desc->ClassID()), desc).second;
    if (isNew) {
        known().inOrder.push_back(desc);
    }
    return isNew;
}

void ClassDirectory::RemoveClass(ClassDesc* desc) {
    std::erase(known().inOrder, desc);
    std::erase_if(known().byIds, [desc](const auto& entry) { return entry.second == desc; });
}

void* CreateInstance(const SClass_ID superClassId, const Class_ID classId) {
    ClassDesc* desc = ClassDirectory::GetInstance().FindClass(superClassId, classId);
    // What a constructor sets up is neither undone nor keyed.
    const SuspendAll unrecorded;
    return desc ? desc->Create(FALSE) : nullptr;
}

void* Interface::CreateInstance(const SClass_ID superClassId, const Class_ID classId) {
    return ::CreateInstance(superClassId, classId);
}
