#include "standins/host/src/files/chunks.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "Values are written as they lie in memory");

IOResult ISave::WriteWString(const MCHAR* text) {
    const std::u16string_view chars = text ? text : u"";
    const auto length = static_cast<ULONG>(chars.size());
    return WriteValue(length) == IO_OK ? Write(chars.data(), length * sizeof(MCHAR)) : IO_ERROR;
}

IOResult ILoad::ReadValue(MSTR& text) {
    ULONG length = 0;
    if (ReadValue(length) != IO_OK || length > CurChunkLengthRemaining() / sizeof(MCHAR)) {
        return IO_ERROR;
    }
    std::u16string chars(length, u'\0');
    const IOResult result = Read(chars.data(), length * sizeof(MCHAR));
    text = std::move(chars);
    return result;
}

namespace HostStandin {

void ChunkWriter::append(const void* bytes, const std::size_t size) {
    const auto* first = static_cast<const BYTE*>(bytes);
    buffer.insert(buffer.end(), first, first + size);
}

void ChunkWriter::BeginChunk(const USHORT id) {
    append(&id, sizeof(id));
    buffer.resize(buffer.size() + sizeof(ULONGLONG));
    openChunks.push_back(buffer.size());
}

void ChunkWriter::EndChunk() {
    if (openChunks.empty()) {
        endedTooOften = true;
        return;
    }
    const ULONGLONG length = buffer.size() - openChunks.back();
    std::memcpy(&buffer[openChunks.back() - sizeof(length)], &length, sizeof(length));
    openChunks.pop_back();
}

IOResult ChunkWriter::Write(const void* bytes, const ULONG size, ULONG* written) {
    const bool inChunk = !openChunks.empty();
    if (inChunk) {
        append(bytes, size);
    }
    if (written) {
        *written = inChunk ? size : 0;
    }
    return inChunk ? IO_OK : IO_ERROR;
}

std::optional<std::vector<BYTE>> ChunkWriter::take() {
    const bool paired = openChunks.empty() && !endedTooOften;
    return paired ? std::optional(std::exchange(buffer, {})) : std::nullopt;
}

void ChunkReader::start(const std::span<const BYTE> bytes) {
    levels = {{0, bytes.size(), bytes}};
    fault = {};
}

IOResult ChunkReader::OpenChunk() {
    if (unread().empty()) {
        return IO_END;
    }
    Level chunk;
    if (ReadValues(chunk.id, chunk.length) != IO_OK || chunk.length > unread().size()) {
        return IO_ERROR;
    }
    chunk.unread = unread().first(chunk.length);
    levels.back().unread = unread().subspan(chunk.length);
    levels.push_back(chunk);
    return IO_OK;
}

IOResult ChunkReader::CloseChunk() {
    if (levels.size() == 1) {
        return IO_ERROR;
    }
    levels.pop_back();
    return IO_OK;
}

IOResult ChunkReader::Read(void* bytes, const ULONG size, ULONG* read) {
    const bool enough = size <= unread().size();
    if (enough) {
        std::ranges::copy(unread().first(size), static_cast<BYTE*>(bytes));
        levels.back().unread = unread().subspan(size);
    }
    if (read) {
        *read = enough ? size : 0;
    }
    return enough ? IO_OK : IO_ERROR;
}

} // namespace HostStandin
