#include "standins/host/src/core/logfailure.h"

#include <host/hold.h>
#include <host/interface.h>
#include <host/log.h>
#include <host/materiallibrary.h>
#include <host/scenefile.h>

int MtlBaseLib::FindMtlByName(const MSTR& name) const {
    const auto found = std::ranges::find_if(entries, [&](MtlBase* entry) { return entry && entry->GetName() == name; });
    return found == entries.end() ? -1 : int(found - entries.begin());
}

void MtlBaseLib::Add(MtlBase* entry) {
    const HoldSuspend suspend;
    entries.push_back(nullptr);
    ReplaceReference(Count() - 1, entry);
}

void MtlBaseLib::DeleteAll() {
    const HoldSuspend suspend;
    DeleteAllRefsFromMe();
    entries.clear();
}

void MtlBaseLib::SetReference(const int i, const RefTargetHandle target) {
    entries.at(i) = dynamic_cast<MtlBase*>(target);
}

BOOL Interface::LoadMaterialLib(const MCHAR* path, MtlBaseLib* library) {
    return HostStandin::loggingFailure(NO_DIALOG, nullptr, [&] {
        const std::vector<ReferenceTarget*> objects = HostStandin::loadObjects(path);
        const std::vector<TargetLock> locks(objects.begin(), objects.end());
        library->DeleteAll();
        for (ReferenceTarget* object : objects) {
            if (auto* entry = dynamic_cast<MtlBase*>(object)) {
                library->Add(entry);
            }
        }
    });
}

BOOL Interface::SaveMaterialLib(const MCHAR* path, MtlBaseLib* library) {
    std::vector<ReferenceTarget*> objects;
    for (int i = 0; i < library->Count(); ++i) {
        objects.push_back((*library)[i]);
    }
    std::erase(objects, nullptr);
    return HostStandin::loggingFailure(NO_DIALOG, nullptr, [&] { HostStandin::saveObjects(objects, path); });
}
