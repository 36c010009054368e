#pragma once

#include <host/types.h>

#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

namespace Vendors {

/// Takes values, in the machine's byte order, from a file that has been read whole. Each call that finds too few
/// bytes left answers false and takes nothing.
class ByteReader {
public:
    explicit ByteReader(const std::span<const BYTE> bytes) : bytes(bytes) {}

    /// Skips the bytes when the rest begins with them.
    bool skipMagic(const std::span<const char> magic) {
        if (remaining() < magic.size() || std::memcmp(bytes.data() + offset, magic.data(), magic.size()) != 0) {
            return false;
        }
        offset += magic.size();
        return true;
    }

    template <typename T>
    bool get(T& value) {
        if (remaining() < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
        offset += sizeof(T);
        return true;
    }

    bool getFloats(std::vector<float>& values, const std::size_t count) {
        if (remaining() / sizeof(float) < count) {
            return false;
        }
        values.resize(count);
        std::memcpy(values.data(), bytes.data() + offset, count * sizeof(float));
        offset += count * sizeof(float);
        return true;
    }

    std::size_t remaining() const { return bytes.size() - offset; }
    bool atEnd() const { return offset == bytes.size(); }

private:
    std::span<const BYTE> bytes;
    std::size_t offset = 0;
};

/// Appends the value's bytes, in the machine's order.
template <typename T>
void putBytes(std::vector<BYTE>& bytes, const T& value) {
    const auto* const raw = reinterpret_cast<const BYTE*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

} // namespace Vendors
