#include "standins/host/src/files/archive.h"
#include "standins/host/src/files/archiveformat.h"
#include "standins/host/src/files/chunks.h"

#include <host/classdesc.h>
#include <host/lifecycle.h>

#include <cstring>
#include <deque>

namespace HostStandin {

namespace {

/// Numbers the objects as it meets them, and has each save itself.
class Collector final : public ChunkWriter {
public:
    void addFixed(const FixedObject& fixed) {
        SavedObject& saved = add(*fixed.maker);
        saved.name = fixed.name;
        saved.isFixed = true;
    }

    int GetRefID(ReferenceTarget* target) override {
        if (!target) {
            return SavedObject::EMPTY_SLOT;
        }
        if (!numbers.contains(target)) {
            SavedObject& saved = add(*target);
            saved.name = target->ClassName();
            saved.superClassId = target->SuperClassID();
            saved.classId = target->ClassID();
            if (!ClassDirectory::GetInstance().FindClass(saved.superClassId, saved.classId)) {
                throw HostError(u"The class \"" + saved.name + u"\" is not registered.");
            }
        }
        return numbers.at(target);
    }

    const std::deque<SavedObject>& collect() {
        // The list grows while it is walked. Only at its end is it known which weak targets are in it.
        for (std::size_t i = 0; i < makers.size(); ++i) {
            saveData(*makers[i], objects[i]);
            addRealTargets(*makers[i]);
        }
        for (std::size_t i = 0; i < makers.size(); ++i) {
            objects[i].references = targetNumbers(*makers[i]);
        }
        return objects;
    }

private:
    SavedObject& add(ReferenceMaker& maker) {
        numbers.emplace(&maker, static_cast<int>(makers.size()));
        makers.push_back(&maker);
        return objects.emplace_back();
    }

    void saveData(ReferenceMaker& maker, SavedObject& saved) {
        const IOResult result = maker.Save(this);
        std::optional<std::vector<BYTE>> data = take();
        if (result != IO_OK || !data) {
            throw HostError(u"An object of the class \"" + saved.name + u"\" failed to save itself.");
        }
        saved.data = std::move(*data);
        saved.appData.assign(maker.AppDataChunks().begin(), maker.AppDataChunks().end());
    }

    void addRealTargets(ReferenceMaker& maker) {
        for (int slot = 0; slot < maker.NumRefs(); ++slot) {
            if (ReferenceTarget* target = maker.GetReference(slot); target && maker.IsRealDependency(target)) {
                GetRefID(target);
            }
        }
    }

    std::vector<int> targetNumbers(ReferenceMaker& maker) const {
        std::vector<int> result(maker.NumRefs(), SavedObject::EMPTY_SLOT);
        for (int slot = 0; slot < std::ssize(result); ++slot) {
            if (ReferenceTarget* target = maker.GetReference(slot)) {
                const auto found = numbers.find(target);
                result[slot] = found == numbers.end() ? SavedObject::UNSAVED_TARGET : found->second;
            }
        }
        return result;
    }

    std::unordered_map<ReferenceMaker*, int> numbers;
    std::vector<ReferenceMaker*> makers;
    std::deque<SavedObject> objects;
};

void writeObject(ISave& out, const SavedObject& object) {
    out.BeginChunk(OBJECT_CHUNK);
    out.WriteChunk(IDENTITY_CHUNK, object.name, BYTE{object.isFixed}, object.superClassId, object.classId);
    out.WriteChunk(REFERENCES_CHUNK, object.references);
    for (const AppDataChunk& chunk : object.appData) {
        out.WriteChunk(APP_DATA_CHUNK, chunk.classID, chunk.superClassID, chunk.subID, chunk.data);
    }
    out.BeginChunk(DATA_CHUNK);
    constexpr std::size_t LARGEST_WRITE = std::numeric_limits<ULONG>::max();
    for (std::size_t done = 0; done < object.data.size(); done += LARGEST_WRITE) {
        out.Write(&object.data[done], static_cast<ULONG>(std::min(object.data.size() - done, LARGEST_WRITE)));
    }
    out.EndChunk();
    out.EndChunk();
}

} // namespace

std::vector<BYTE> writeArchive(const std::vector<FixedObject>& fixed, const std::vector<ReferenceTarget*>& roots) {
    Collector collector;
    for (const FixedObject& object : fixed) {
        collector.addFixed(object);
    }
    std::vector<int> rootNumbers;
    for (ReferenceTarget* root : roots) {
        rootNumbers.push_back(collector.GetRefID(root));
    }
    for (const SavedObject& object : collector.collect()) {
        writeObject(collector, object);
    }
    collector.WriteChunk(ROOTS_CHUNK, rootNumbers);

    std::vector<BYTE> bytes = collector.take().value();
    const ArchiveHeader header{.checksum = archiveChecksum(bytes)};
    bytes.insert(bytes.begin(), sizeof(header), 0);
    std::memcpy(bytes.data(), &header, sizeof(header));
    return bytes;
}

} // namespace HostStandin
