#include "tamrixlib/hashes/sha256.h"

#include "tamrixlib/hashes/blockdigest.h"

namespace Tamrix {

namespace {

/// The fractions of the cube roots of the first primes.
constexpr uint32_t ROUND_CONSTANTS[64] = {
    0x428A2F98, 0x71374491, 0xB5C0FBCF, 0xE9B5DBA5, 0x3956C25B, 0x59F111F1, 0x923F82A4, 0xAB1C5ED5,
    0xD807AA98, 0x12835B01, 0x243185BE, 0x550C7DC3, 0x72BE5D74, 0x80DEB1FE, 0x9BDC06A7, 0xC19BF174,
    0xE49B69C1, 0xEFBE4786, 0x0FC19DC6, 0x240CA1CC, 0x2DE92C6F, 0x4A7484AA, 0x5CB0A9DC, 0x76F988DA,
    0x983E5152, 0xA831C66D, 0xB00327C8, 0xBF597FC7, 0xC6E00BF3, 0xD5A79147, 0x06CA6351, 0x14292967,
    0x27B70A85, 0x2E1B2138, 0x4D2C6DFC, 0x53380D13, 0x650A7354, 0x766A0ABB, 0x81C2C92E, 0x92722C85,
    0xA2BFE8A1, 0xA81A664B, 0xC24B8B70, 0xC76C51A3, 0xD192E819, 0xD6990624, 0xF40E3585, 0x106AA070,
    0x19A4C116, 0x1E376C08, 0x2748774C, 0x34B0BCB5, 0x391C0CB3, 0x4ED8AA4A, 0x5B9CCA4F, 0x682E6FF3,
    0x748F82EE, 0x78A5636F, 0x84C87814, 0x8CC70208, 0x90BEFFFA, 0xA4506CEB, 0xBEF9A3F7, 0xC67178F2,
};

struct Sha256 {
    using State = std::array<uint32_t, 8>;

    static constexpr std::endian BYTE_ORDER_OF_WORDS = std::endian::big;
    /// The fractions of the square roots of the first primes.
    static constexpr State INITIAL_STATE = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                            0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};

    static State mixBlock(State state, const std::array<uint32_t, 16>& words) {
        using std::rotr;
        uint32_t schedule[64];
        std::ranges::copy(words, schedule);
        for (int i = 16; i < 64; ++i) {
            const uint32_t early = schedule[i - 15];
            const uint32_t late = schedule[i - 2];
            schedule[i] = schedule[i - 16] + (rotr(early, 7) ^ rotr(early, 18) ^ (early >> 3)) + schedule[i - 7] +
                          (rotr(late, 17) ^ rotr(late, 19) ^ (late >> 10));
        }
        for (int i = 0; i < 64; ++i) {
            const auto [a, b, c, d, e, f, g, h] = state;
            const uint32_t choice = (e & f) ^ (~e & g);
            const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            const uint32_t t1 =
                h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + choice + ROUND_CONSTANTS[i] + schedule[i];
            const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + majority;
            state = {t1 + t2, a, b, c, d + t1, e, f, g};
        }
        return state;
    }
};

Detail::BlockDigest<Sha256> digestOf(const ArrayView<const uint8_t> bytes) {
    Detail::BlockDigest<Sha256> digest;
    digest.add(bytes);
    return digest;
}

} // namespace

Array<uint8_t> getTamrixHash256AsBinary(const char* text) {
    return digestOf(Detail::bytesOfText(text)).finish();
}

Array<uint8_t> getTamrixHash256AsBinary(const uint8_t* data, const int count) {
    return digestOf({data, std::max(count, 0)}).finish();
}

String getTamrixHash256AsString(const char* text) {
    return digestOf(Detail::bytesOfText(text)).finishAsText();
}

String getTamrixHash256AsString(const uint8_t* data, const int count) {
    return digestOf({data, std::max(count, 0)}).finishAsText();
}

} // namespace Tamrix
