#pragma once

#include "standins/host/src/core/hash.h"

#include <host/types.h>

#include <array>

namespace HostStandin {

struct ArchiveHeader {
    std::array<char, 12> signature{'H', 'O', 'S', 'T', 'S', 'C', 'E', 'N', 'E', '\r', '\n', '\x1A'};
    DWORD format = 1;
    /// Of all the bytes after the header.
    ULONGLONG checksum = 0;
};

inline ULONGLONG archiveChecksum(const std::span<const BYTE> bytes) {
    return fnv1a(std::as_bytes(bytes));
}

enum ArchiveChunk : USHORT {
    ROOTS_CHUNK = 1,
    /// Objects are numbered in the order of these chunks. Each holds the chunks below.
    OBJECT_CHUNK = 2,
    IDENTITY_CHUNK = 3,
    REFERENCES_CHUNK = 4,
    APP_DATA_CHUNK = 5,
    /// What the object's Save wrote.
    DATA_CHUNK = 6,
};

} // namespace HostStandin
