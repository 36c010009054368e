#pragma once

// A graph of objects as bytes: a header with a checksum, then one chunk per object. Failures are thrown as HostError.

#include <host/references.h>

#include <functional>
#include <optional>

namespace HostStandin {

/// An object that exists before and after a load, and is known by its name instead of its class.
struct FixedObject {
    MSTR name;
    ReferenceMaker* maker = nullptr;
};

/// A fixed object whose saved values are checked before the scene is emptied to take them, so that a damaged file
/// leaves the open scene as it was.
class CheckedFixedObject {
public:
    /// What is wrong with the values that `load` holds, as words that follow the object's name, if anything is.
    virtual std::optional<MSTR> faultIn(ILoad& load) = 0;

protected:
    ~CheckedFixedObject() = default;
};

/// The fixed objects and the roots, with all that they really depend on.
std::vector<BYTE> writeArchive(const std::vector<FixedObject>& fixed, const std::vector<ReferenceTarget*>& roots);

/// One object as the archive has it.
struct SavedObject {
    /// Of its class, or its own for a fixed object.
    MSTR name;
    bool isFixed = false;
    SClass_ID superClassId = 0;
    Class_ID classId;
    std::vector<AppDataChunk> appData;
    std::vector<BYTE> data;
    /// For each slot the number of an object, or one of the two values below.
    std::vector<int> references;

    static constexpr int EMPTY_SLOT = -1;
    /// A weak reference to something that was not saved.
    static constexpr int UNSAVED_TARGET = -2;
};

/// Reading comes in two steps, so that a bad file is refused before anything is changed.
class Archive {
public:
    /// Checks the bytes, and that every class is known.
    explicit Archive(std::span<const BYTE> bytes);

    bool hasFixedObjects() const { return std::ranges::any_of(objects, &SavedObject::isFixed); }

    /// Throws HostError naming the first of the fixed objects, as they are now, that would refuse its saved values.
    void checkFixedObjects(const std::vector<FixedObject>& fixed) const;

    /// Makes and loads the new objects, and only when all of them loaded calls `prepare` for the fixed objects, loads
    /// those, links everything, calls `linked`, and runs the post-load callbacks. Answers the roots; whatever else
    /// nothing references is deleted.
    std::vector<ReferenceTarget*> load(const std::function<std::vector<FixedObject>()>& prepare,
                                       const std::function<void()>& linked) const;

private:
    std::vector<SavedObject> objects;
    std::vector<int> roots;
};

} // namespace HostStandin
