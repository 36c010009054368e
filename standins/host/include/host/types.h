#pragma once

// The host's basic types: time, class identity, text and tables.

#include <host/api.h>
#include <windows/types.h>

#include <algorithm>
#include <compare>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Base of whatever lives on the host's heap, which here is the ordinary one.
class MaxHeapOperators {};

/// A moment, in ticks.
using TimeValue = int;
inline constexpr TimeValue TIME_TICKSPERSEC = 4800;
inline constexpr TimeValue TIME_NegInfinity = std::numeric_limits<TimeValue>::min();
inline constexpr TimeValue TIME_PosInfinity = std::numeric_limits<TimeValue>::max();

/// A span of time with both ends included. It starts out empty.
class Interval {
public:
    constexpr Interval() = default;
    constexpr Interval(const TimeValue from, const TimeValue to) : start(std::min(from, to)), end(std::max(from, to)) {}

    constexpr TimeValue Start() const { return start; }
    constexpr TimeValue End() const { return end; }
    constexpr TimeValue Duration() const { return static_cast<TimeValue>(LONGLONG{end} - start + 1); }
    constexpr bool Empty() const { return end == TIME_NegInfinity || end < start; }
    constexpr bool InInterval(const TimeValue t) const { return !Empty() && start <= t && t <= end; }
    constexpr bool InInterval(const Interval& other) const { return InInterval(other.start) && InInterval(other.end); }

    constexpr void Set(const TimeValue from, const TimeValue to) { *this = Interval(from, to); }
    constexpr void SetStart(const TimeValue t) { start = t; }
    constexpr void SetEnd(const TimeValue t) { end = t; }
    constexpr void SetInstant(const TimeValue t) { Set(t, t); }
    constexpr void SetEmpty() { *this = Interval(); }
    constexpr void SetInfinite() { Set(TIME_NegInfinity, TIME_PosInfinity); }

    /// The intersection.
    constexpr Interval operator&(const Interval& other) const {
        const TimeValue from = std::max(start, other.start);
        const TimeValue to = std::min(end, other.end);
        return Empty() || other.Empty() || to < from ? Interval() : Interval(from, to);
    }
    constexpr Interval& operator&=(const Interval& other) { return *this = *this & other; }

    /// Widens the interval to hold `t`.
    constexpr Interval& operator+=(const TimeValue t) {
        return *this = Empty() ? Interval(t, t) : Interval(std::min(start, t), std::max(end, t));
    }

    constexpr bool operator==(const Interval&) const = default;

private:
    TimeValue start = TIME_NegInfinity;
    TimeValue end = TIME_NegInfinity;
};

inline constexpr Interval FOREVER(TIME_NegInfinity, TIME_PosInfinity);
inline constexpr Interval NEVER;

/// A 64-bit identifier in two halves. The tag keeps identifiers of different things apart.
template <class Tag>
class TwoPartId {
public:
    constexpr TwoPartId() = default;
    constexpr TwoPartId(const ULONG partA, const ULONG partB) : a(partA), b(partB) {}

    constexpr ULONG PartA() const { return a; }
    constexpr ULONG PartB() const { return b; }

    constexpr auto operator<=>(const TwoPartId&) const = default;

private:
    ULONG a = 0xFFFFFFFF;
    ULONG b = 0xFFFFFFFF;
};

using Class_ID = TwoPartId<struct ClassIdTag>;
using Interface_ID = TwoPartId<struct InterfaceIdTag>;

/// The family of a class: which of the host's base classes it derives from.
using SClass_ID = ULONG;
inline constexpr SClass_ID BASENODE_CLASS_ID = 0x1;
inline constexpr SClass_ID GEN_DERIVOB_CLASS_ID = 0x2;
inline constexpr SClass_ID GEOMOBJECT_CLASS_ID = 0x10;
inline constexpr SClass_ID CAMERA_CLASS_ID = 0x20;
inline constexpr SClass_ID LIGHT_CLASS_ID = 0x30;
inline constexpr SClass_ID SHAPE_CLASS_ID = 0x40;
inline constexpr SClass_ID HELPER_CLASS_ID = 0x50;
inline constexpr SClass_ID SYSTEM_CLASS_ID = 0x60;
inline constexpr SClass_ID PARAMETER_BLOCK2_CLASS_ID = 0x82;
inline constexpr SClass_ID REF_MAKER_CLASS_ID = 0x100;
inline constexpr SClass_ID REF_TARGET_CLASS_ID = 0x200;
inline constexpr SClass_ID OSM_CLASS_ID = 0x810;
inline constexpr SClass_ID WSM_CLASS_ID = 0x820;
inline constexpr SClass_ID BMM_IO_CLASS_ID = 0xB30;
inline constexpr SClass_ID MATERIAL_CLASS_ID = 0xC00;
inline constexpr SClass_ID TEXMAP_CLASS_ID = 0xC10;
inline constexpr SClass_ID UVGEN_CLASS_ID = 0xC20;
inline constexpr SClass_ID XYZGEN_CLASS_ID = 0xC30;
inline constexpr SClass_ID TEXOUTPUT_CLASS_ID = 0xC40;
inline constexpr SClass_ID RENDERER_CLASS_ID = 0xF00;
inline constexpr SClass_ID ATMOSPHERIC_CLASS_ID = 0x1010;
inline constexpr SClass_ID UTILITY_CLASS_ID = 0x1020;
inline constexpr SClass_ID RENDER_EFFECT_CLASS_ID = 0x1090;
inline constexpr SClass_ID SHADER_CLASS_ID = 0x10B0;
inline constexpr SClass_ID COLPICK_CLASS_ID = 0x10C0;
inline constexpr SClass_ID SHADOW_TYPE_CLASS_ID = 0x10D0;
inline constexpr SClass_ID GUP_CLASS_ID = 0x10E0;
inline constexpr SClass_ID RENDER_ELEMENT_CLASS_ID = 0x1150;
inline constexpr SClass_ID BAKE_ELEMENT_CLASS_ID = 0x1151;
inline constexpr SClass_ID TONE_OPERATOR_CLASS_ID = 0x1190;
inline constexpr SClass_ID CTRL_FLOAT_CLASS_ID = 0x9003;
inline constexpr SClass_ID CTRL_POINT3_CLASS_ID = 0x9005;
inline constexpr SClass_ID CTRL_MATRIX3_CLASS_ID = 0x9008;
inline constexpr SClass_ID CTRL_POSITION_CLASS_ID = 0x900B;
inline constexpr SClass_ID CTRL_ROTATION_CLASS_ID = 0x900C;
inline constexpr SClass_ID CTRL_SCALE_CLASS_ID = 0x900D;
inline constexpr SClass_ID CTRL_POINT4_CLASS_ID = 0x9012;

using MCHAR = char16_t;

/// The host's text. A null pointer makes an empty one.
class HOST_API MSTR {
public:
    MSTR() = default;
    MSTR(const MCHAR* chars) : text(chars ? chars : u"") {}
    MSTR(std::u16string chars) : text(std::move(chars)) {}
    explicit MSTR(const std::u16string_view chars) : text(chars) {}

    static MSTR FromUTF8(std::string_view utf8);
    std::string ToUTF8() const;

    const MCHAR* data() const { return text.c_str(); }
    const std::u16string& str() const { return text; }
    operator const MCHAR*() const { return text.c_str(); }

    int Length() const { return static_cast<int>(text.size()); }
    int length() const { return Length(); }
    bool isNull() const { return text.empty(); }

    MSTR& operator+=(const MSTR& tail) {
        text += tail.text;
        return *this;
    }
    friend MSTR operator+(MSTR head, const MSTR& tail) { return head += tail; }
    friend MSTR operator+(MSTR head, const MCHAR* tail) { return head += tail; }
    friend MSTR operator+(const MCHAR* head, const MSTR& tail) { return MSTR(head) += tail; }

    auto operator<=>(const MSTR&) const = default;
    bool operator==(const MSTR&) const = default;
    bool operator==(const MCHAR* other) const { return text == (other ? other : u""); }

    /// Compares as scripts compare names: without regard to the case of ASCII letters.
    bool EqualsNoCase(std::u16string_view other) const;

private:
    std::u16string text;
};
using TSTR = MSTR;

namespace MaxSDK::Util {

/// What the host throws for an index outside a table.
class HOST_API OutOfRangeException : public std::out_of_range {
public:
    OutOfRangeException() : std::out_of_range("Argument index out of range") {}
};

} // namespace MaxSDK::Util

/// The host's growable table. Every index is checked.
template <class T>
class Tab {
public:
    Tab() = default;
    Tab(const std::initializer_list<T> initial) : items(initial) {}

    int Count() const { return static_cast<int>(items.size()); }
    void SetCount(const int count) { items.resize(std::max(count, 0)); }
    void ZeroCount() { items.clear(); }

    T& operator[](const INT_PTR index) { return items[checked(index, items.size())]; }
    const T& operator[](const INT_PTR index) const { return items[checked(index, items.size())]; }
    T* Addr(const INT_PTR index) { return &(*this)[index]; }

    /// Both answer the index of the first new item.
    int Append(const int count, const T* first) {
        // Most appends are of one item, which needs no count of the range nor room made in the middle.
        if (count == 1) {
            const int at = Count();
            items.push_back(*first);
            return at;
        }
        return Insert(Count(), count, first);
    }
    int Insert(const int at, const int count, const T* first) {
        items.insert(items.begin() + checked(at, items.size() + 1), first, first + count);
        return at;
    }

    /// Removes as many of the `count` items from `start` as there are, and answers how many items are left.
    int Delete(const int start, const int count) {
        if (start >= 0 && start < Count() && count > 0) {
            items.erase(items.begin() + start, items.begin() + start + std::min(count, Count() - start));
        }
        return Count();
    }

    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    static std::size_t checked(const INT_PTR index, const std::size_t limit) {
        if (static_cast<std::size_t>(index) >= limit) {
            throw MaxSDK::Util::OutOfRangeException();
        }
        return static_cast<std::size_t>(index);
    }

    std::vector<T> items;
};

/// The answer of a save or load operation.
enum IOResult { IO_OK, IO_END, IO_ERROR };
