#pragma once

#include <host/types.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace HostStandin {

/// A node's name. Most names are a short stem and a number, which it holds in place, so that a node takes no memory of
/// its own for its name; a longer one goes on the heap.
class NodeName {
public:
    NodeName() { letters[0] = u'\0'; }
    explicit NodeName(const std::u16string_view text) : NodeName(text, {}) {}
    /// The two texts one after the other, as a stem and its number.
    NodeName(const std::u16string_view head, const std::u16string_view tail) {
        const std::size_t size = head.size() + tail.size();
        MCHAR* chars = letters.data();
        if (size < IN_PLACE) {
            length = std::uint16_t(size);
        } else {
            chars = new MCHAR[size + 1];
            putOnHeap({chars, size});
        }
        std::copy(tail.begin(), tail.end(), std::copy(head.begin(), head.end(), chars));
        chars[size] = u'\0';
    }
    NodeName(const NodeName& other) : NodeName(other.view()) {}
    /// The room is moved as bytes, since past the name's end it holds nothing.
    NodeName(NodeName&& other) noexcept : length(std::exchange(other.length, 0)) {
        std::memcpy(letters.data(), other.letters.data(), sizeof(letters));
        other.letters[0] = u'\0';
    }
    NodeName& operator=(NodeName other) noexcept {
        std::array<MCHAR, IN_PLACE> mine;
        std::memcpy(mine.data(), letters.data(), sizeof(letters));
        std::memcpy(letters.data(), other.letters.data(), sizeof(letters));
        std::memcpy(other.letters.data(), mine.data(), sizeof(letters));
        std::swap(length, other.length);
        return *this;
    }
    ~NodeName() {
        if (length == ON_HEAP) {
            delete[] heap().chars;
        }
    }

    std::u16string_view view() const {
        if (length == ON_HEAP) {
            const Heap text = heap();
            return {text.chars, text.size};
        }
        return {letters.data(), length};
    }
    const MCHAR* c_str() const { return length == ON_HEAP ? heap().chars : letters.data(); }

    bool operator==(const NodeName& other) const { return view() == other.view(); }

private:
    /// Letters in place, with room for the null after them.
    static constexpr std::size_t IN_PLACE = 15;
    static constexpr std::uint16_t ON_HEAP = UINT16_MAX;

    struct Heap {
        MCHAR* chars;
        std::size_t size;
    };
    static_assert(sizeof(Heap) <= IN_PLACE * sizeof(MCHAR), "A name on the heap is found from the room in place");

    /// Kept in the room of the letters, which then are elsewhere.
    Heap heap() const {
        Heap text;
        std::memcpy(&text, letters.data(), sizeof(text));
        return text;
    }
    void putOnHeap(const Heap& text) {
        std::memcpy(letters.data(), &text, sizeof(text));
        length = ON_HEAP;
    }

    alignas(sizeof(void*)) std::array<MCHAR, IN_PLACE> letters;
    /// Of the letters in place, or ON_HEAP.
    std::uint16_t length = 0;
};
static_assert(sizeof(NodeName) == 32, "A name takes the room of a string");

} // namespace HostStandin
