#include <host/hold.h>
#include <host/interface.h>
#include <host/log.h>
#include <host/materiallibrary.h>
#include <host/scenefile.h>

namespace {

template <class Operation>
BOOL logFailure(const Operation& operation) {
    try {
        operation();
        return TRUE;
    } catch (const HostStandin::HostError& error) {
        GetCOREInterface()->Log()->LogEntry(SYSLOG_ERROR, NO_DIALOG, nullptr, MSTR::FromUTF8(error.what()));
        return FALSE;
    }
}

} // namespace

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
    return logFailure([&] {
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
    return logFailure([&] { HostStandin::saveObjects(objects, path); });
}
