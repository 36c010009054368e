#pragma once

// Chunks in memory: a 16-bit id, a 64-bit length, and that many bytes. Numbers are little-endian.

#include <host/saveload.h>

#include <optional>
#include <span>

namespace HostStandin {

class ChunkWriter : public ISave {
public:
    void BeginChunk(USHORT id) override;
    void EndChunk() override;
    IOResult Write(const void* bytes, ULONG size, ULONG* written = nullptr) override;

    /// What has been written since the last call. Empty when chunks were not begun and ended in pairs.
    std::optional<std::vector<BYTE>> take();

private:
    void append(const void* bytes, std::size_t size);

    std::vector<BYTE> buffer;
    /// For each open chunk, where its content starts.
    std::vector<std::size_t> openChunks;
    bool endedTooOften = false;
};

class ChunkReader : public ILoad {
public:
    /// Starts over on other bytes, which must outlive the reading.
    void start(std::span<const BYTE> bytes);

    IOResult OpenChunk() override;
    IOResult CloseChunk() override;
    USHORT CurChunkID() override { return levels.back().id; }
    ULONGLONG CurChunkLength() override { return levels.back().length; }
    ULONGLONG CurChunkLengthRemaining() override { return levels.back().unread.size(); }
    IOResult Read(void* bytes, ULONG size, ULONG* read = nullptr) override;

    std::span<const BYTE> unread() const { return levels.back().unread; }

    /// Says why the object that is loading refuses what it reads, in words that follow "it".
    void refuse(const MSTR& reason) { fault = reason; }
    /// Of the object that loaded last; cleared by `start`.
    const MSTR& refusal() const { return fault; }

private:
    struct Level {
        USHORT id = 0;
        ULONGLONG length = 0;
        std::span<const BYTE> unread;
    };

    /// The whole of the bytes, then the open chunks.
    std::vector<Level> levels{1};
    MSTR fault;
};

} // namespace HostStandin
