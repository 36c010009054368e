#pragma once

#include <host/types.h>

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

/// A saved scene whose objects' links and numbers are changed on purpose, as a hostile file would be, with a checksum
/// that matches: the host's own FNV-1a over what follows the header.
class EditedScene {
public:
    struct Object {
        std::u16string name;
        SClass_ID superClassId = 0;
        /// Where the numbers of its references start, and how many there are.
        std::size_t references = 0;
        std::size_t referenceCount = 0;
    };

    explicit EditedScene(std::vector<BYTE> bytes) : bytes(std::move(bytes)) {
        walk(HEADER_SIZE, this->bytes.size(), [this](const USHORT id, const std::size_t at, const std::size_t end) {
            if (id == OBJECT_CHUNK) {
                readObject(at, end);
            }
        });
    }

    int numberOf(const std::u16string_view name, const int which = 0) const {
        int seen = 0;
        for (int number = 0; number < std::ssize(objects); ++number) {
            if (objects[number].name == name && seen++ == which) {
                return number;
            }
        }
        throw std::out_of_range("no such object");
    }
    int reference(const int object, const int slot) const {
        return read<int>(objects.at(object).references + 4 * std::size_t(slot));
    }
    void setReference(const int object, const int slot, const int target) {
        ASSERT_LT(std::size_t(slot), objects.at(object).referenceCount);
        std::memcpy(&bytes[objects[object].references + 4 * std::size_t(slot)], &target, sizeof(target));
    }
    /// Every float of the file that has this value.
    void replaceFloat(const float from, const float to) {
        int replaced = 0;
        for (std::size_t at = HEADER_SIZE; at + sizeof(float) <= bytes.size(); ++at) {
            if (std::memcmp(&bytes[at], &from, sizeof(from)) == 0) {
                std::memcpy(&bytes[at], &to, sizeof(to));
                ++replaced;
            }
        }
        ASSERT_GT(replaced, 0);
    }

    static EditedScene read(const std::string& realPath) {
        std::ifstream in(realPath, std::ios::binary);
        return EditedScene(std::vector<BYTE>(std::istreambuf_iterator<char>(in), {}));
    }
    void write(const std::string& realPath) const {
        const std::vector<BYTE> result = withChecksum();
        std::ofstream(realPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(result.data()), std::streamsize(result.size()));
    }

    std::vector<BYTE> withChecksum() const {
        std::vector<BYTE> result = bytes;
        std::uint64_t hash = 0xCBF29CE484222325;
        for (std::size_t at = HEADER_SIZE; at < result.size(); ++at) {
            hash = (hash ^ result[at]) * 0x100000001B3;
        }
        std::memcpy(&result[CHECKSUM_AT], &hash, sizeof(hash));
        return result;
    }

private:
    static constexpr std::size_t CHECKSUM_AT = 16, HEADER_SIZE = 24, CHUNK_HEAD = 10;
    static constexpr USHORT OBJECT_CHUNK = 2, IDENTITY_CHUNK = 3, REFERENCES_CHUNK = 4;

    template <class T>
    T read(const std::size_t at) const {
        T value;
        std::memcpy(&value, &bytes.at(at + sizeof(T) - 1) - (sizeof(T) - 1), sizeof(T));
        return value;
    }

    template <class Visit>
    void walk(std::size_t at, const std::size_t end, const Visit& visit) const {
        while (at + CHUNK_HEAD <= end) {
            const auto length = read<std::uint64_t>(at + 2);
            visit(read<USHORT>(at), at + CHUNK_HEAD, at + CHUNK_HEAD + length);
            at += CHUNK_HEAD + length;
        }
    }

    void readObject(const std::size_t from, const std::size_t to) {
        Object& object = objects.emplace_back();
        walk(from, to, [&](const USHORT id, const std::size_t at, std::size_t) {
            if (id == IDENTITY_CHUNK) {
                const auto length = read<std::uint32_t>(at);
                object.name.resize(length);
                std::memcpy(object.name.data(), &bytes.at(at + 4), 2 * length);
                object.superClassId = read<SClass_ID>(at + 4 + 2 * length + 1);
            } else if (id == REFERENCES_CHUNK) {
                object.referenceCount = read<std::uint32_t>(at);
                object.references = at + 4;
            }
        });
    }

    std::vector<BYTE> bytes;
    std::vector<Object> objects;
};

} // namespace Testing
