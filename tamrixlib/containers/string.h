#pragma once

#include "tamrixlib/containers/stack.h"

#include <compare>
#include <concepts>
#include <iosfwd>
#include <string>
#include <string_view>

namespace Tamrix {

/// The text type of all our libraries: UTF-16 code units, kept NUL-terminated. Indices and lengths count units.
/// An empty String owns no block.
class TAMRIXLIB_API String {
public:
    /// What the searches answer when they find nothing.
    static constexpr int nPos = std::numeric_limits<int>::max();

    enum class ExplodeMode { KEEP_EMPTY = 0, DROP_EMPTY = 1 };

    /// A NUL-terminated text in another encoding.
    template <typename TChar>
    class CharBuffer {
    public:
        CharBuffer() = default;

        /// The characters end with their NUL, unless there are none.
        explicit CharBuffer(Stack<TChar>&& terminated) : characters(std::move(terminated)) {}

        const TChar* cStr() const { return isEmpty() ? &terminator : characters.data(); }
        const TChar* data() const { return cStr(); }

        /// Counts the NUL as well; 0 for an empty text.
        int size() const { return characters.size(); }
        bool isEmpty() const { return characters.isEmpty(); }

        /// The text without its NUL.
        std::basic_string_view<TChar> view() const {
            return {cStr(), static_cast<std::size_t>(isEmpty() ? 0 : size() - 1)};
        }

    private:
        Stack<TChar> characters;
        TChar terminator = 0;
    };

    constexpr String() = default;

    /// Null gives an empty String.
    String(const char16_t* text);

    /// See fromAscii.
    String(const char* text) : String(fromAscii(text)) {}

    String(const std::u16string& text) : String(std::u16string_view(text)) {}
    explicit String(std::u16string_view text);
    String(char16_t unit, int count);

    /// A block of exactly the text and its NUL, which are copied together.
    String(const String& other) {
        if (const int length = other.size(); length > 0) {
            units.reserve(length + 1);
            units.appendBuiltInRoom(length, [&other, length](char16_t* place) {
                Detail::copyElements(place, other.units.data(), std::int64_t(length) + 1);
            });
        }
    }
    String(String&&) noexcept = default;
    String& operator=(const String& other);
    String& operator=(String&&) noexcept = default;

    /// Widens each byte as a signed value, so that bytes beyond ASCII become U+FF80 to U+FFFF.
    static String fromAscii(const char* text);
    static String fromAscii(std::string_view text);

    /// Reads up to the first NUL. Ill-formed sequences become U+FFFD.
    static String fromUtf8(const char* text);
    static String fromUtf8(std::string_view text);

    static String fromUtf16(const char16_t* text) { return String(text); }

    /// From the text of the standard wide streams and of wxWidgets, whatever the width of wchar_t.
    static String fromWide(std::wstring_view text);

    /// Converts up to the first NUL. Unpaired surrogates become U+FFFD.
    CharBuffer<char> toUtf8() const;
    CharBuffer<char16_t> toUtf16() const;
    CharBuffer<char> toAscii(char replacement = '?') const;
    std::wstring toWide() const;

    /// toUtf8 for the libraries that take a std::string.
    std::string toStdString() const { return std::string(toUtf8().view()); }

    int size() const { return units.size(); }
    int length() const { return units.size(); }
    int capacity() const { return units.capacity(); }
    bool isEmpty() const { return units.isEmpty(); }

    /// Never null.
    const char16_t* cStr() const { return isEmpty() ? u"" : units.data(); }
    const char16_t* data() const { return cStr(); }
    std::u16string_view view() const { return {cStr(), static_cast<std::size_t>(size())}; }
    operator std::u16string_view() const { return view(); }

    char16_t operator[](const int index) const { return cStr()[index]; }
    char16_t& operator[](const int index) { return units[index]; }
    char16_t front() const { return units.front(); }
    char16_t back() const { return units.back(); }
    const char16_t* begin() const { return units.begin(); }
    const char16_t* end() const { return units.end(); }
    char16_t* begin() { return units.begin(); }
    char16_t* end() { return units.end(); }

    /// The first occurrence that starts in [from, end); it may run past `end`. An empty text is found at `from`.
    int find(const String& what, int from = 0, int end = nPos) const;

    // A set is read up to its first NUL, and `from` is clamped to the text.
    int findFirstOf(const String& set, int from = 0) const;
    int findFirstOf(char16_t unit, int from = 0) const;
    int findFirstNotOf(const String& set, int from = 0) const;
    int findFirstNotOf(char16_t unit, int from = 0) const;
    int findLastOf(const String& set, int from = nPos) const;
    int findLastOf(char16_t unit, int from = nPos) const;
    int findLastNotOf(const String& set, int from = nPos) const;
    int findLastNotOf(char16_t unit, int from = nPos) const;

    bool contains(const String& what) const { return find(what) != nPos; }
    bool contains(const char16_t unit) const { return findFirstOf(unit) != nPos; }
    bool startsWith(const String& prefix) const { return view().starts_with(prefix.view()); }
    bool endsWith(const String& suffix) const { return view().ends_with(suffix.view()); }
    bool equalsIgnoringCase(const String& other) const;

    /// The text may be part of this String.
    String& append(const std::u16string_view text) {
        if (std::int64_t(size()) + std::int64_t(text.size()) < capacity()) [[likely]] {
            appendFitting(text);
            return *this;
        }
        return appendGrowing(text);
    }

    String& append(const char16_t unit) {
        if (size() + 1 < capacity()) [[likely]] {
            units.appendBuiltInRoom(1, [unit](char16_t* place) {
                place[0] = unit;
                place[1] = 0;
            });
            return *this;
        }
        return appendGrowing({&unit, 1});
    }

    void insert(int position, const String& text);
    void erase(int start, int count = nPos);
    void clear() { units.clear(); }
    void reserve(const int length) { units.ensureCapacity(std::int64_t(length) + 1); }

    /// Replaces from left to right and does not rescan. Returns the number of replacements: none for an empty `what`.
    int replaceAll(const String& what, const String& with);

    void reverse();
    void toLowerCase();
    void toUpperCase();

    /// Removes the units that a file name cannot hold.
    void toFilename();

    /// Replaces all but ASCII letters and digits by '_'. An empty text becomes "BLANK".
    void toIdentifier();

    /// Removes white space from both ends.
    void trim();

    [[nodiscard]] String toLowerCaseCopy() const;
    [[nodiscard]] String toUpperCaseCopy() const;
    [[nodiscard]] String trimmed() const;

    /// The count is cut at the end of the text.
    [[nodiscard]] String getSubstr(int start, int count = nPos) const;

    /// In quotation marks; inner ones are not escaped.
    [[nodiscard]] String quoted() const;

    /// The texts between the separators. An empty separator occurs nowhere.
    [[nodiscard]] Stack<String> explode(const String& separator, ExplodeMode mode = ExplodeMode::KEEP_EMPTY) const;

    /// The reverse of explode.
    [[nodiscard]] static String join(ArrayView<const String> parts, const String& separator);

    String& operator+=(const String& text) { return append(text.view()); }
    String& operator+=(const std::same_as<char16_t> auto unit) { return append(unit); }
    String& operator+=(const std::same_as<char> auto byte) { return append(widen(byte)); }

    friend String operator+(String left, const String& right) { return std::move(left += right); }
    friend String operator+(String left, const std::same_as<char16_t> auto unit) { return std::move(left += unit); }

    friend bool operator==(const String& left, const String& right) { return left.view() == right.view(); }

    /// By code unit, without locale or case folding.
    friend std::strong_ordering operator<=>(const String& left, const String& right) {
        return left.view() <=> right.view();
    }

    /// One byte as fromAscii reads it.
    static constexpr char16_t widen(const char byte) { return static_cast<char16_t>(static_cast<signed char>(byte)); }

private:
    /// Restores the NUL behind the text.
    void afterUpdate();

    /// Copies the text and its NUL into the room that the block has behind this text.
    void appendFitting(const std::u16string_view text) {
        units.appendBuiltInRoom(static_cast<int>(text.size()), [text](char16_t* place) {
            Detail::copyElements(place, text.data(), static_cast<std::int64_t>(text.size()));
            place[text.size()] = 0;
        });
    }

    /// Appends a text that the block has no room for, which may be part of this String.
    String& appendGrowing(std::u16string_view text);

    Stack<char16_t> units;
};

/// Narrow streams carry UTF-8 out and ASCII in. Extraction reads one word.
TAMRIXLIB_API std::ostream& operator<<(std::ostream& stream, const String& text);
TAMRIXLIB_API std::wostream& operator<<(std::wostream& stream, const String& text);
TAMRIXLIB_API std::istream& operator>>(std::istream& stream, String& text);
TAMRIXLIB_API std::wistream& operator>>(std::wistream& stream, String& text);

namespace Detail {

/// A String or a reference to one, but nothing that merely converts to it.
template <typename T>
concept MutableString = std::same_as<std::remove_reference_t<T>, String>;

TAMRIXLIB_API String signedToStr(std::int64_t value);
TAMRIXLIB_API String unsignedToStr(std::uint64_t value, int base);
TAMRIXLIB_API String realToStr(double value);
TAMRIXLIB_API String addressToStr(const void* address);

/// These lend a wide stream in the classic locale, which spares every user of String the stream headers.
TAMRIXLIB_API String writeThroughStream(const void* value, void (*write)(std::wostream&, const void*));
TAMRIXLIB_API bool readThroughStream(const String& text, void* value, void (*read)(std::wistream&, void*));

/// Instantiated for the built-in numbers and bool.
template <typename T>
TAMRIXLIB_API bool readNumber(const String& text, T& value);

} // namespace Detail

/// The value as a stream in the classic locale writes it: a float with six significant digits, a bool as 1 or 0, an
/// address as 16 upper-case hexadecimal digits. Other types need an `operator<<` for wide streams or their own toStr.
template <typename T>
String toStr(const T& value) {
    if constexpr (std::is_same_v<T, char>) {
        return String(String::widen(value), 1);
    } else if constexpr (std::is_same_v<T, char16_t>) {
        return String(value, 1);
    } else if constexpr (std::is_same_v<T, wchar_t>) {
        return String::fromWide({&value, 1});
    } else if constexpr (std::is_floating_point_v<T>) {
        return Detail::realToStr(static_cast<double>(value));
    } else if constexpr (std::is_unsigned_v<T>) {
        return Detail::unsignedToStr(value, 10);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return Detail::signedToStr(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_convertible_v<const T&, String>) {
        return value;
    } else if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
        return String(std::u16string_view(value));
    } else if constexpr (std::is_convertible_v<const T&, const char16_t*>) {
        return String(static_cast<const char16_t*>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return String::fromAscii(std::string_view(value));
    } else if constexpr (std::is_convertible_v<const T&, std::wstring_view>) {
        return String::fromWide(value);
    } else if constexpr (std::is_pointer_v<T>) {
        return Detail::addressToStr(value);
    } else {
        return Detail::writeThroughStream(
            &value, [](std::wostream& stream, const void* written) { stream << *static_cast<const T*>(written); });
    }
}

/// Lower-case hexadecimal digits without leading zeros.
template <std::integral T>
String toHexStr(const T value, const bool prefix = true) {
    return String(prefix ? u"0x" : u"") + Detail::unsignedToStr(static_cast<std::make_unsigned_t<T>>(value), 16);
}

/// Reads a value as a stream in the classic locale does: white space before it and any text after it are ignored.
template <typename T>
bool fromStr(const String& text, T& value) {
    if constexpr (std::is_arithmetic_v<T>) {
        return Detail::readNumber(text, value);
    } else {
        return Detail::readThroughStream(text, &value,
                                         [](std::wistream& stream, void* read) { stream >> *static_cast<T*>(read); });
    }
}

/// Appends the toStr of the value.
template <Detail::MutableString TString, typename T>
TString&& operator<<(TString&& text, const T& value) {
    text += toStr(value);
    return std::forward<TString>(text);
}

namespace Utils {

/// The text form of a value in files that we export.
template <typename T>
String toString(const T& value) {
    return toStr(value);
}

} // namespace Utils

} // namespace Tamrix

template <>
struct std::hash<Tamrix::String> {
    std::size_t operator()(const Tamrix::String& text) const noexcept {
        return std::hash<std::u16string_view>()(text.view());
    }
};
