#include "tamrixlib/hashes/md5.h"

#include "tamrixlib/hashes/blockdigest.h"
#include "tamrixlib/io/filestream.h"

namespace Tamrix {

namespace {

/// The absolute sines of 1 to 64, times 2^32.
constexpr uint32_t STEP_CONSTANTS[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

/// Sixteen steps that mix alike.
struct Round {
    uint32_t (*combine)(uint32_t b, uint32_t c, uint32_t d);
    int firstWord;
    int wordStride;
    int rotations[4];
};

constexpr Round ROUNDS[] = {
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (~b & d); }, 0, 1, {7, 12, 17, 22}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return (d & b) | (~d & c); }, 1, 5, {5, 9, 14, 20}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }, 5, 3, {4, 11, 16, 23}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return c ^ (b | ~d); }, 0, 7, {6, 10, 15, 21}},
};

struct Md5 {
    using State = std::array<uint32_t, 4>;

    static constexpr std::endian BYTE_ORDER_OF_WORDS = std::endian::little;
    static constexpr State INITIAL_STATE = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

    static State mixBlock(State state, const std::array<uint32_t, 16>& words) {
        for (int step = 0; step < 64; ++step) {
            const Round& round = ROUNDS[step / 16];
            const auto [a, b, c, d] = state;
            const uint32_t word = words[(round.firstWord + round.wordStride * step) % 16];
            const uint32_t sum = a + round.combine(b, c, d) + STEP_CONSTANTS[step] + word;
            state = {d, b + std::rotl(sum, round.rotations[step % 4]), b, c};
        }
        return state;
    }
};

} // namespace

String getMd5AsString(const Io::Path& path) {
    int64_t remaining = Io::fileSize(path);
    if (remaining < 0) {
        return {};
    }
    try {
        Io::FileInputStream file(path);
        Detail::BlockDigest<Md5> digest;
        uint8_t chunk[65536];
        while (remaining > 0) {
            const int64_t count = std::min<int64_t>(remaining, sizeof(chunk));
            Io::readRequired(file, chunk, count);
            digest.add({chunk, count});
            remaining -= count;
        }
        return digest.finishAsText();
    } catch (const std::exception&) {
        return {};
    }
}

String getMd5AsString(const char* text) {
    return getMd5AsString(Detail::bytesOfText(text));
}

String getMd5AsString(const ArrayView<const uint8_t> data) {
    Detail::BlockDigest<Md5> digest;
    digest.add(data);
    return digest.finishAsText();
}

} // namespace Tamrix
