#pragma once

#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/flags.h"

#include <ctime>

namespace Tamrix {

enum class EllipsisPosition { MIDDLE = 0, END = 1 };

enum class TimestampFormat { DATE = 1, TIME = 2 };

/// Texts for display and export. Numbers follow the user's locale; toStr is for the texts that must not.
namespace Str {

/// Shortens a text that is too long to exactly the maximum, "..." included.
TAMRIXLIB_API String ellipsize(String text, int maxLength, EllipsisPosition position);

/// Replaces what a file name must not hold by '_'.
TAMRIXLIB_API String escapeFilename(const String& text);

/// The text as settings and scripts read it: quoted and escaped if it holds a blank, a tab or a quotation mark.
TAMRIXLIB_API String getExportString(const String& text);

/// All texts quoted and escaped, joined by ", ".
TAMRIXLIB_API String getExportStringArray(ArrayView<const String> texts);

/// How readers of the export form fail.
[[noreturn]] TAMRIXLIB_API void throwReadExportedStringException(const String& text);

/// Fixed notation, rounded half away from zero.
TAMRIXLIB_API String getFormatted(double x, int digits);
TAMRIXLIB_API String getFormattedWithoutTrailingZeros(double x, int digits);

/// With grouped digits; from a hundred million up, in millions.
TAMRIXLIB_API String getFormatted(std::uint64_t n);

/// In B, kB, MB or GB, by powers of 1024.
TAMRIXLIB_API String getFormattedMemorySize(std::uint64_t bytes);

/// Such as 2019-03-07.
TAMRIXLIB_API String getIsoDate(const std::tm& date);

/// A duration such as 1:02:03.45. The decimals are truncated.
TAMRIXLIB_API String getTime(std::int64_t milliseconds, char separator = ':', int decimals = 0);

/// The local date, time, or both.
TAMRIXLIB_API String getTimestamp(Flags<TimestampFormat> format);

/// Passes count from 0; a total of 0 or less means that there is no limit.
TAMRIXLIB_API String getRenderPassMessage(int pass, int total);

/// Centres the text in a field of that width.
TAMRIXLIB_API String surroundWithCharacter(const String& text, char c, int width);

} // namespace Str

namespace Utils {

// The number punctuation of the user's locale, read once.
TAMRIXLIB_API char16_t decimalPointCharacter();
TAMRIXLIB_API char16_t thousandsSeparatorCharacter();

/// A unit per group of digits, holding the group's size as a number.
TAMRIXLIB_API String digitsGroupingString();

// The time is in seconds since 1970-01-01 00:00 UTC.
TAMRIXLIB_API std::tm convertToLocalCalendarTime(std::int64_t time);
TAMRIXLIB_API std::tm convertToUTCCalendarTime(std::int64_t time);

/// Breaks lines between words, and after a word that a line feed follows directly. Every line begins with the indent,
/// which does not count against the width. A word that is too long stands alone.
TAMRIXLIB_API String wrapText(const String& text, int width, const String& indent = {});

} // namespace Utils

} // namespace Tamrix
