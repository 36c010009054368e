#pragma once

#include "tamrixlib/containers/array.h"
#include "tamrixlib/containers/string.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace Tamrix::Detail {

/// What MD5 and SHA-256 share: the message is padded to blocks of sixteen 32-bit words, and each block is mixed into a
/// state of such words. The algorithm supplies State, INITIAL_STATE, BYTE_ORDER_OF_WORDS and mixBlock, whose result is
/// added to the state.
template <typename TAlgorithm>
class BlockDigest {
public:
    void add(ArrayView<const uint8_t> bytes) {
        while (!bytes.isEmpty()) {
            const int64_t fill = length % BLOCK_SIZE;
            const int64_t count = std::min(BLOCK_SIZE - fill, bytes.size());
            std::memcpy(block + fill, bytes.data(), count);
            bytes = bytes.subView(count);
            length += count;
            if (fill + count == BLOCK_SIZE) {
                mixBlock();
            }
        }
    }

    /// Nothing may be added afterwards.
    Array<uint8_t> finish() {
        uint8_t lengthInBits[8];
        store(static_cast<uint64_t>(length) * 8, lengthInBits);
        add({uint8_t{0x80}});
        while (length % BLOCK_SIZE != BLOCK_SIZE - std::ssize(lengthInBits)) {
            add({uint8_t{0}});
        }
        add(lengthInBits);

        Array<uint8_t> digest(sizeof(state));
        for (size_t i = 0; i < state.size(); ++i) {
            store(state[i], &digest[i * 4]);
        }
        return digest;
    }

    /// Two lower-case hexadecimal digits for each byte.
    String finishAsText() {
        constexpr std::u16string_view DIGITS = u"0123456789abcdef";
        String text;
        for (const uint8_t byte : finish()) {
            text.append(DIGITS[byte >> 4]).append(DIGITS[byte & 15]);
        }
        return text;
    }

private:
    static constexpr int64_t BLOCK_SIZE = 64;

    static constexpr size_t shiftOfByte(const size_t index, const size_t width) {
        return 8 * (TAlgorithm::BYTE_ORDER_OF_WORDS == std::endian::little ? index : width - 1 - index);
    }

    template <typename TWord>
    static void store(const TWord word, uint8_t* bytes) {
        for (size_t i = 0; i < sizeof(TWord); ++i) {
            bytes[i] = static_cast<uint8_t>(word >> shiftOfByte(i, sizeof(TWord)));
        }
    }

    void mixBlock() {
        std::array<uint32_t, 16> words = {};
        for (size_t i = 0; i < BLOCK_SIZE; ++i) {
            words[i / 4] |= uint32_t{block[i]} << shiftOfByte(i % 4, 4);
        }
        const auto mixed = TAlgorithm::mixBlock(state, words);
        for (size_t i = 0; i < state.size(); ++i) {
            state[i] += mixed[i];
        }
    }

    typename TAlgorithm::State state = TAlgorithm::INITIAL_STATE;
    uint8_t block[BLOCK_SIZE];
    int64_t length = 0;
};

inline ArrayView<const uint8_t> bytesOfText(const char* text) {
    return {reinterpret_cast<const uint8_t*>(text), static_cast<int64_t>(std::strlen(text))};
}

} // namespace Tamrix::Detail
