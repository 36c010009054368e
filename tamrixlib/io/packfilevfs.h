#pragma once

// A pack file bundles assets. Its integers are little-endian:
//
//   uint32  guard, 0x36548521
//   uint32  seed of the keystreams
//           the members' stored bytes in index order, under one keystream
//           the index as a zlib stream, under a keystream that starts afresh
//   uint64  size of the index
//
// The index has a record for each member: its UTF-8 path and a NUL, its stored and its unpacked size (uint64 each),
// and a byte that is not 0 when the stored bytes are a zlib stream.

#include "tamrixlib/io/vfs.h"
#include "tamrixlib/utility/variant.h"

#include <map>

namespace Tamrix {

/// The unscrambled bytes of one region of a pack. Seeking back runs the keystream again from the start: read forward.
class TAMRIXLIB_API PackFileInputStream : public Io::SeekableBinaryInputStream {
public:
    /// `state` is that of the keystream at `start`.
    PackFileInputStream(AutoPtr<Io::SeekableBinaryInputStream>&& pack, int64_t start, int64_t length,
                        const uint64_t& state);

    int64_t tellg() const override;
    void seekgImpl(int64_t offset, Io::SeekOrigin origin) override;

protected:
    int64_t readImpl(void* buffer, int64_t size) override;
    bool eofImpl() const override;

private:
    AutoPtr<Io::SeekableBinaryInputStream> source;
    int64_t start;
    int64_t length;
    int64_t position = 0;
    bool atEnd = false;
    uint64_t initialState;
    uint64_t state;
};

/// The members of one pack. Their paths are case-sensitive.
class TAMRIXLIB_API PackFileVfs : public Io::VirtualFileSystem {
public:
    explicit PackFileVfs(const Io::Path& path);
    /// The memory must outlive this object and every stream opened from it.
    explicit PackFileVfs(ArrayView<const uint8_t> data);

    /// Looks at the guard only.
    static bool isPackFile(const Io::Path& path);

    /// A compressed member is inflated whole, here.
    AutoPtr<Io::SeekableBinaryInputStream> openForReading(const Io::Path& path) const override;
    bool fileExists(const Io::Path& path) const override;
    /// The member's position in the index.
    uint64_t fileId(const Io::Path& path) const override;
    int64_t fileSize(const Io::Path& path) const override;
    Stack<Io::Path> getFiles(const Io::Path& directory, Flags<Io::GetFiles> flags,
                             ArrayView<const String> extensions) const override;

private:
    struct Entry {
        Io::Path path;
        int64_t storedSize = 0;
        int64_t unpackedSize = 0;
        int64_t dataOffset = 0;
        /// The keystream's state at dataOffset.
        uint64_t keyState = 0;
        int64_t index = 0;
        bool compressed = false;
    };

    void loadHeader();
    void loadIndex();
    AutoPtr<Io::SeekableBinaryInputStream> openSource() const;
    const Entry* findEntry(const Io::Path& path) const;

    Variant<Io::Path, ArrayView<const uint8_t>> source;
    uint32_t seed = 0;
    int64_t indexSize = 0;
    int64_t indexOffset = 0;
    /// By the generic form of their paths.
    std::map<String, Entry> entries;
};

} // namespace Tamrix
