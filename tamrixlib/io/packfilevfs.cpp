#include "tamrixlib/io/packfilevfs.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/deflatestream.h"
#include "tamrixlib/io/filestream.h"
#include "tamrixlib/io/memorystream.h"
#include "tamrixlib/io/packkeystream.h"
#include "tamrixlib/io/readchar.h"

#include <algorithm>

namespace Tamrix {

namespace {

constexpr uint32_t GUARD = 0x36548521;
constexpr int64_t HEADER_SIZE = 8;
constexpr int64_t TRAILER_SIZE = 8;

/// Deflate spends at least two bits on a run of 258 bytes.
constexpr int64_t MAX_INFLATION = 1032;

void checkWellFormed(const bool condition) {
    if (!condition) {
        throw Exception(u"Could not load object from the stream.");
    }
}

AutoPtr<Io::SeekableBinaryInputStream> inflateWhole(AutoPtr<PackFileInputStream>&& stored, const int64_t storedSize,
                                                    const int64_t unpackedSize) {
    if (unpackedSize == 0) {
        return makeAuto<Io::MemoryInputStream>(ArrayView<const uint8_t>());
    }
    // A damaged index must not make us reserve more than the stored bytes can hold. Asking for one byte more than
    // that fails as surely as asking for all that the index claims.
    Array64<uint8_t> bytes(std::min(unpackedSize, storedSize * MAX_INFLATION + 1));
    Io::DeflateInputStream inflated(std::move(stored));
    Io::readRequired(inflated, bytes.data(), bytes.size());
    return makeAuto<Io::ArrayInputStream<>>(std::move(bytes));
}

} // namespace

PackFileInputStream::PackFileInputStream(AutoPtr<Io::SeekableBinaryInputStream>&& pack, const int64_t start,
                                         const int64_t length, const uint64_t& state)
    : source(std::move(pack)), start(start), length(length), initialState(state), state(state) {
    source->seekgImpl(start, Io::SeekOrigin::BEGIN);
}

int64_t PackFileInputStream::tellg() const {
    return position;
}

void PackFileInputStream::seekgImpl(const int64_t offset, const Io::SeekOrigin origin) {
    const int64_t target = Detail::seekTarget(offset, origin, position, length);
    if (target < 0 || target > length) {
        throw Exception(u"Error seeking packed file stream");
    }
    source->seekgImpl(start + target, Io::SeekOrigin::BEGIN);
    // The keystream cannot run backwards.
    state = target >= position ? advancePackKeystream(state, target - position)
                               : advancePackKeystream(initialState, target);
    position = target;
    atEnd = false;
}

int64_t PackFileInputStream::readImpl(void* buffer, const int64_t size) {
    const int64_t count = std::min(size, length - position);
    Io::readRequired(*source, buffer, count);
    state = applyPackKeystream(state, static_cast<uint8_t*>(buffer), count);
    position += count;
    atEnd = count < size;
    return count;
}

bool PackFileInputStream::eofImpl() const {
    return atEnd;
}

PackFileVfs::PackFileVfs(const Io::Path& path) : source(path) {
    loadHeader();
    loadIndex();
}

PackFileVfs::PackFileVfs(const ArrayView<const uint8_t> data) : source(data) {
    loadHeader();
    loadIndex();
}

bool PackFileVfs::isPackFile(const Io::Path& path) {
    try {
        uint32_t guard = 0;
        Io::FileInputStream(path) >> guard;
        return guard == GUARD;
    } catch (const Exception&) {
        return false;
    }
}

void PackFileVfs::loadHeader() {
    const auto pack = openSource();
    uint32_t guard = 0;
    *pack >> guard;
    if (guard != GUARD) {
        throw Exception(u"checkGuard() failed. Guard: " + toStr(GUARD));
    }
    *pack >> seed;

    pack->seekgImpl(-TRAILER_SIZE, Io::SeekOrigin::END);
    const int64_t indexEnd = pack->tellg();
    *pack >> indexSize;
    checkWellFormed(indexSize >= 0 && indexSize <= indexEnd - HEADER_SIZE);
    indexOffset = indexEnd - indexSize;
}

void PackFileVfs::loadIndex() {
    if (indexSize == 0) {
        return;
    }
    uint64_t keyState = mixPackSeed(seed);
    Io::DeflateInputStream records(makeAuto<PackFileInputStream>(openSource(), indexOffset, indexSize, keyState));

    int64_t dataOffset = HEADER_SIZE;
    for (int64_t index = 0; const Optional<String> path = Io::readLineUtf8(records, 0); ++index) {
        Entry entry = {.path = Io::Path(*path), .dataOffset = dataOffset, .keyState = keyState, .index = index};
        uint8_t compressed = 0;
        records >> entry.storedSize >> entry.unpackedSize >> compressed;
        entry.compressed = compressed != 0;
        checkWellFormed(entry.unpackedSize >= 0 && entry.storedSize >= 0 &&
                        entry.storedSize <= indexOffset - dataOffset);

        keyState = advancePackKeystream(keyState, entry.storedSize);
        dataOffset += entry.storedSize;
        entries.insert_or_assign(entry.path.genericStr(), entry);
    }
}

AutoPtr<Io::SeekableBinaryInputStream> PackFileVfs::openSource() const {
    if (source.holds<Io::Path>()) {
        return makeAuto<Io::FileInputStream>(source.get<Io::Path>());
    }
    return makeAuto<Io::MemoryInputStream>(source.get<ArrayView<const uint8_t>>());
}

const PackFileVfs::Entry* PackFileVfs::findEntry(const Io::Path& path) const {
    const auto found = entries.find(path.genericStr());
    return found == entries.end() ? nullptr : &found->second;
}

AutoPtr<Io::SeekableBinaryInputStream> PackFileVfs::openForReading(const Io::Path& path) const {
    const Entry* entry = findEntry(path);
    if (!entry) {
        throw Exception::fileAccess(path);
    }
    auto stored = makeAuto<PackFileInputStream>(openSource(), entry->dataOffset, entry->storedSize, entry->keyState);
    if (entry->compressed) {
        return inflateWhole(std::move(stored), entry->storedSize, entry->unpackedSize);
    }
    return stored;
}

bool PackFileVfs::fileExists(const Io::Path& path) const {
    return findEntry(path) != nullptr;
}

uint64_t PackFileVfs::fileId(const Io::Path& path) const {
    const Entry* entry = findEntry(path);
    if (!entry) {
        throw Exception(u"PackFileVfs::fileId() - fileName not recognized.");
    }
    return entry->index;
}

int64_t PackFileVfs::fileSize(const Io::Path& path) const {
    const Entry* entry = findEntry(path);
    return entry ? entry->unpackedSize : -1;
}

Stack<Io::Path> PackFileVfs::getFiles(const Io::Path& directory, const Flags<Io::GetFiles> flags,
                                      const ArrayView<const String> extensions) const {
    Stack<String> wanted(extensions);
    std::ranges::for_each(wanted, &String::toLowerCase);
    const String folder = directory.genericStr();
    const String prefix = folder.isEmpty() ? folder : folder + u'/';

    Stack<Io::Path> files;
    for (const auto& [name, entry] : entries) {
        const bool isInside = flags.has(Io::GetFiles::RECURSIVE) ? name.startsWith(prefix)
                                                                 : entry.path.parentDirectory().genericStr() == folder;
        if (isInside && (wanted.isEmpty() || wanted.contains(entry.path.extension()))) {
            files.push(entry.path);
        }
    }
    return files;
}

} // namespace Tamrix
