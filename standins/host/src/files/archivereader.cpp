#include "standins/host/src/files/archive.h"
#include "standins/host/src/files/archivecheck.h"
#include "standins/host/src/files/archiveformat.h"
#include "standins/host/src/files/chunks.h"

#include <host/classdesc.h>
#include <host/hold.h>
#include <host/lifecycle.h>

#include <cstring>
#include <map>

namespace HostStandin {

namespace {

/// The objects of one load, by their numbers.
class Loader final : public ChunkReader {
public:
    ReferenceTarget* GetAddr(const int refId) override {
        ReferenceMaker* found = maker(refId);
        return found && found->IsRefTarget() ? static_cast<ReferenceTarget*>(found) : nullptr;
    }

    void RegisterPostLoadCallback(PostLoadCallback* callback) override {
        callbacks.emplace(callback->Priority(), callback);
    }

    void create(const SavedObject& saved, const std::vector<FixedObject>& fixed) {
        ReferenceMaker* created = nullptr;
        if (!saved.isFixed) {
            ClassDesc* desc = ClassDirectory::GetInstance().FindClass(saved.superClassId, saved.classId);
            auto* target = static_cast<ReferenceTarget*>(desc->Create(TRUE));
            locks.emplace_back(target);
            created = target;
        } else if (const auto found = std::ranges::find(fixed, saved.name, &FixedObject::name); found != fixed.end()) {
            created = found->maker;
        }
        handles.push_back(Animatable::GetHandleByAnim(created));
        failed.push_back(!created && !saved.isFixed);
    }

    /// Fixed objects are known only once the scene that they belong to has been made.
    void placeFixed(const int number, const SavedObject& saved, const std::vector<FixedObject>& fixed) {
        const auto found = std::ranges::find(fixed, saved.name, &FixedObject::name);
        handles[number] = Animatable::GetHandleByAnim(found == fixed.end() ? nullptr : found->maker);
    }

    /// For a load that stops before the callbacks could run: they would find nothing linked.
    void dropPostLoadCallbacks() {
        for (auto& [priority, callback] : callbacks) {
            delete callback;
        }
        callbacks.clear();
    }

    void loadData(const int number, const SavedObject& saved) {
        if (ReferenceMaker* object = maker(number)) {
            for (const AppDataChunk& chunk : saved.appData) {
                object->AddAppDataChunk(chunk);
            }
            start(saved.data);
            failed[number] = object->Load(this) != IO_OK;
            if (failed[number] && !refusal().isNull()) {
                reasons[number] = refusal();
            }
        }
    }

    /// A slot whose target failed to load keeps what the constructor put there, so that its maker stays whole.
    void link(const int number, const SavedObject& saved) {
        ReferenceMaker* object = maker(number);
        for (int slot = 0; object && slot < std::ssize(saved.references) && slot < object->NumRefs(); ++slot) {
            const int target = saved.references[slot];
            const bool usable = target == SavedObject::EMPTY_SLOT || (target >= 0 && !failed[target]);
            if (usable && object->ReplaceReference(slot, GetAddr(target)) != REF_SUCCEED) {
                failed[number] = true;
            }
        }
    }

    /// A callback may register further ones.
    void runPostLoadCallbacks() {
        start({});
        while (!callbacks.empty()) {
            callbacks.extract(callbacks.begin()).mapped()->proc(this);
        }
    }

    /// The number of the first object that failed to load, if any did.
    std::optional<std::size_t> firstFailure() const {
        const auto found = std::find(failed.begin(), failed.end(), true);
        return found == failed.end() ? std::nullopt : std::optional<std::size_t>(found - failed.begin());
    }

    /// The failure of the first object that failed to load, with its reason when it gave one.
    void throwFirstFailure(const std::vector<SavedObject>& objects) const {
        if (const std::optional<std::size_t> failure = firstFailure()) {
            const auto reason = reasons.find(*failure);
            throw HostError(u"An object of the class \"" + objects[*failure].name + u"\" failed to load itself" +
                            (reason == reasons.end() ? MSTR() : u": it " + reason->second) + u".");
        }
    }

private:
    ReferenceMaker* maker(const int number) const {
        const bool known = number >= 0 && number < std::ssize(handles);
        return known ? static_cast<ReferenceMaker*>(Animatable::GetAnimByHandle(handles[number])) : nullptr;
    }

    std::vector<AnimHandle> handles;
    std::vector<bool> failed;
    std::map<std::size_t, MSTR> reasons;
    std::vector<TargetLock> locks;
    std::multimap<int, PostLoadCallback*> callbacks;
};

[[noreturn]] void refuseAsDamaged() {
    throw HostError(u"The file is damaged.");
}

std::span<const BYTE> checkedContent(const std::span<const BYTE> bytes) {
    const ArchiveHeader expected;
    ArchiveHeader header;
    if (bytes.size() >= sizeof(header)) {
        std::memcpy(&header, bytes.data(), sizeof(header));
    }
    if (bytes.size() < sizeof(header) || header.signature != expected.signature) {
        throw HostError(u"It is not a scene file.");
    }
    if (header.format != expected.format) {
        throw HostError(u"The file has the format of another release.");
    }
    const std::span<const BYTE> content = bytes.subspan(sizeof(header));
    if (header.checksum != archiveChecksum(content)) {
        refuseAsDamaged();
    }
    return content;
}

IOResult readObject(ChunkReader& in, SavedObject& object) {
    return in.ReadChunks([&](const USHORT id) {
        switch (id) {
        case IDENTITY_CHUNK: {
            BYTE isFixed = 0;
            const IOResult result = in.ReadValues(object.name, isFixed, object.superClassId, object.classId);
            object.isFixed = isFixed != 0;
            return result;
        }
        case REFERENCES_CHUNK:
            return in.ReadValue(object.references);
        case APP_DATA_CHUNK: {
            AppDataChunk& chunk = object.appData.emplace_back();
            return in.ReadValues(chunk.classID, chunk.superClassID, chunk.subID, chunk.data);
        }
        case DATA_CHUNK:
            object.data.assign(in.unread().begin(), in.unread().end());
            return IO_OK;
        default:
            return IO_OK;
        }
    });
}

} // namespace

Archive::Archive(const std::span<const BYTE> bytes) {
    Loader in;
    in.start(checkedContent(bytes));
    const IOResult result = in.ReadChunks([&](const USHORT id) {
        return id == OBJECT_CHUNK  ? readObject(in, objects.emplace_back())
               : id == ROOTS_CHUNK ? in.ReadValue(roots)
                                   : IO_OK;
    });

    const auto exists = [this](const int number) { return number < std::ssize(objects); };
    const auto isWhole = [&](const SavedObject& object) { return std::ranges::all_of(object.references, exists); };
    if (result != IO_OK || !std::ranges::all_of(roots, exists) || !std::ranges::all_of(objects, isWhole)) {
        refuseAsDamaged();
    }
    for (const SavedObject& object : objects) {
        if (!object.isFixed && !ClassDirectory::GetInstance().FindClass(object.superClassId, object.classId)) {
            throw HostError(u"It needs the class \"" + object.name + u"\", whose plug-in is not loaded.");
        }
    }
    checkSavedObjects(objects);
}

void Archive::checkFixedObjects(const std::vector<FixedObject>& fixed) const {
    for (const SavedObject& object : objects) {
        const auto found = std::ranges::find(fixed, object.name, &FixedObject::name);
        auto* checked =
            object.isFixed && found != fixed.end() ? dynamic_cast<CheckedFixedObject*>(found->maker) : nullptr;
        Loader in;
        in.start(object.data);
        if (const std::optional<MSTR> fault = checked ? checked->faultIn(in) : std::nullopt) {
            throw HostError(u"The file is damaged: the scene's \"" + object.name + u"\" " + *fault + u".");
        }
    }
}

std::vector<ReferenceTarget*> Archive::load(const std::function<std::vector<FixedObject>()>& prepare,
                                            const std::function<void()>& linked) const {
    const SuspendAll unrecorded;
    std::vector<TargetLock> rootLocks;
    {
        Loader loader;
        for (const SavedObject& object : objects) {
            loader.create(object, {});
        }
        // The new objects load first, so that one that fails leaves what is there as it was.
        for (int number = 0; number < std::ssize(objects); ++number) {
            if (!objects[number].isFixed) {
                loader.loadData(number, objects[number]);
            }
        }
        if (loader.firstFailure()) {
            loader.dropPostLoadCallbacks();
            loader.throwFirstFailure(objects);
        }
        const std::vector<FixedObject> fixed = prepare();
        for (int number = 0; number < std::ssize(objects); ++number) {
            if (objects[number].isFixed) {
                loader.placeFixed(number, objects[number], fixed);
                loader.loadData(number, objects[number]);
            }
        }
        for (int number = 0; number < std::ssize(objects); ++number) {
            loader.link(number, objects[number]);
        }
        linked();
        // Also after a failure: the callbacks delete themselves only by running.
        loader.runPostLoadCallbacks();
        loader.throwFirstFailure(objects);
        for (const int root : roots) {
            rootLocks.emplace_back(loader.GetAddr(root));
        }
    }

    std::vector<ReferenceTarget*> loaded;
    for (TargetLock& lock : rootLocks) {
        loaded.push_back(lock.release());
    }
    return loaded;
}

} // namespace HostStandin
