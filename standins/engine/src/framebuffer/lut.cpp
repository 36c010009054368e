#include "standins/engine/src/framebuffer/lut.h"

#include "tamrixlib/io/wholefile.h"

#include <engine/animated.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace Tamrix::Engine {
namespace {

constexpr int MAX_CUBE_SIZE = 256;
constexpr int MAX_CURVE_SIZE = 65536;

/// Both formats are lines of numbers, some of which follow a keyword.
struct Line {
    std::string_view keyword;
    std::vector<float> numbers;
    /// Counted from 1 in the file.
    int number = 0;
    /// Words that are not numbers after the first word.
    bool hasText = false;

    bool isData() const { return keyword.empty(); }
    bool hasColor() const { return numbers.size() == 3; }
    Rgb getColor() const { return {numbers[0], numbers[1], numbers[2]}; }
};

/// Takes the text up to the first separator off the front, and that separator too.
std::string_view takeUpTo(std::string_view& text, const std::string_view separators) {
    const std::string_view front = text.substr(0, text.find_first_of(separators));
    text.remove_prefix(std::min(front.size() + 1, text.size()));
    return front;
}

Line parseLine(std::string_view text) {
    Line line;
    while (!text.empty()) {
        const std::string_view word = takeUpTo(text, " \t");
        float number = 0.f;
        if (std::from_chars(word.begin(), word.end(), number).ec == std::errc() && std::isfinite(number)) {
            line.numbers.push_back(number);
        } else if (line.isData() && line.numbers.empty()) {
            line.keyword = word;
        } else if (!word.empty()) {
            line.hasText = true;
        }
    }
    return line;
}

/// Without comments and empty lines.
std::vector<Line> parseLines(std::string_view text) {
    std::vector<Line> lines;
    for (int number = 1; !text.empty(); ++number) {
        // A line ends at a line feed, a carriage return, or both.
        std::string_view row = text.substr(0, text.find_first_of("\r\n"));
        text.remove_prefix(row.size());
        text.remove_prefix(text.starts_with("\r\n") ? 2 : std::min<std::size_t>(text.size(), 1));
        if (Line line = parseLine(takeUpTo(row, "#")); !line.numbers.empty() || line.hasText) {
            line.number = number;
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

/// Every line without a keyword must be an entry of three numbers; in a .3dl file, the first lists the inputs.
Optional<String> findStrayLine(const std::vector<Line>& lines, const bool firstListsInputs) {
    bool isFirst = true;
    for (const Line& line : lines) {
        if (!line.isData()) {
            continue;
        }
        const bool isInputs = std::exchange(isFirst, false) && firstListsInputs;
        if (line.hasText || (!isInputs && !line.hasColor())) {
            return u"Line " + toStr(line.number) + u" is not a row of the table: a row holds three numbers.";
        }
    }
    return {};
}

bool isComplete(const Lut& lut) {
    const bool hasSize = lut.size >= 2 && lut.size <= (lut.isCube ? MAX_CUBE_SIZE : MAX_CURVE_SIZE);
    return hasSize && lut.entries.size() == (lut.isCube ? lut.size * lut.size * lut.size : lut.size) &&
           lut.domainMin.r < lut.domainMax.r && lut.domainMin.g < lut.domainMax.g && lut.domainMin.b < lut.domainMax.b;
}

Lut readCube(const std::vector<Line>& lines) {
    Lut lut;
    for (const Line& line : lines) {
        if (line.isData() && line.hasColor()) {
            lut.entries.push(line.getColor());
        } else if (line.numbers.empty()) {
            continue;
        } else if (line.keyword == "LUT_3D_SIZE" || line.keyword == "LUT_1D_SIZE") {
            lut.size = int(std::clamp(line.numbers[0], 0.f, 2.f * MAX_CURVE_SIZE));
            lut.isCube = line.keyword == "LUT_3D_SIZE";
        } else if (line.keyword == "DOMAIN_MIN" && line.hasColor()) {
            lut.domainMin = line.getColor();
        } else if (line.keyword == "DOMAIN_MAX" && line.hasColor()) {
            lut.domainMax = line.getColor();
        } else if (line.keyword.ends_with("_INPUT_RANGE") && line.numbers.size() == 2) {
            lut.domainMin = Rgb(line.numbers[0]);
            lut.domainMax = Rgb(line.numbers[1]);
        }
    }
    return lut;
}

/// The usual bit depths of .3dl entries run from 10 to 16 in steps of two.
constexpr int LEAST_3DL_BIT_DEPTH = 10;
constexpr int MOST_3DL_BIT_DEPTH = 16;
constexpr int BIT_DEPTH_STEP = 2;
constexpr int MOST_STATED_BIT_DEPTH = 32;

/// The largest entry of a file of that many bits.
float getWhite(const float bitDepth) {
    return std::exp2(bitDepth) - 1.f;
}

/// Most .3dl files do not state their bit depth: it is the least of the usual ones that holds all entries.
float guessWhite(const Stack<Rgb>& entries) {
    int bitDepth = LEAST_3DL_BIT_DEPTH;
    for (const Rgb& entry : entries) {
        while (maxComponent(entry) > getWhite(float(bitDepth)) + 1.f && bitDepth < MOST_3DL_BIT_DEPTH) {
            bitDepth += BIT_DEPTH_STEP;
        }
    }
    return getWhite(float(bitDepth));
}

/// The first line of data lists the inputs along an axis. The integer entries follow, with blue changing fastest.
Lut read3dl(const std::vector<Line>& lines) {
    Lut lut;
    Optional<float> statedWhite;
    for (const Line& line : lines) {
        if (line.keyword == "Mesh" && !line.numbers.empty()) {
            statedWhite = getWhite(std::clamp(line.numbers.back(), 1.f, float(MOST_STATED_BIT_DEPTH)));
        } else if (line.isData() && lut.size == 0) {
            lut.size = int(line.numbers.size());
        } else if (line.isData() && line.hasColor()) {
            lut.entries.push(line.getColor());
        }
    }
    if (isComplete(lut)) {
        const Stack<Rgb> stored = lut.entries;
        const float white = statedWhite.valueOr(guessWhite(stored));
        const int n = lut.size;
        for (int i = 0; i < stored.size(); ++i) {
            const int red = i / (n * n), green = i / n % n, blue = i % n;
            lut.entries[(blue * n + green) * n + red] = stored[i] / white;
        }
    }
    return lut;
}

struct Format {
    /// In lower case, without the dot.
    const char16_t* extension;
    Lut (*read)(const std::vector<Line>& lines);
    /// Whether the first row lists the inputs along an axis rather than an entry.
    bool firstRowListsInputs;
};

const Format FORMATS[] = {
    {u"cube", readCube, false},
    {u"3dl", read3dl, true},
};

const Format* findFormat(const Io::Path& file) {
    const String extension = file.extension().toLowerCaseCopy();
    const auto found =
        std::find_if(std::begin(FORMATS), std::end(FORMATS), [&](const Format& f) { return extension == f.extension; });
    return found == std::end(FORMATS) ? nullptr : found;
}

} // namespace

Expected<Lut> Lut::load(const Io::Path& file) {
    const Format* const format = findFormat(file);
    if (!format) {
        return makeUnexpected(u"Only .cube and .3dl tables can be read.");
    }
    const Expected<Array<uint8_t>> bytes = Io::readBinaryFile(file);
    if (!bytes) {
        return makeUnexpected(bytes.error());
    }
    const std::vector<Line> lines =
        parseLines({reinterpret_cast<const char*>(bytes->data()), std::size_t(bytes->size())});
    if (const Optional<String> stray = findStrayLine(lines, format->firstRowListsInputs)) {
        return makeUnexpected(*stray);
    }
    Lut lut = format->read(lines);
    if (!isComplete(lut)) {
        return makeUnexpected(u"It does not hold a whole table.");
    }
    return lut;
}

Rgb Lut::apply(const Rgb& color) const {
    const auto locate = [this](const float value, const float low, const float high) {
        return SegmentTime(size - 1, std::isnan(value) ? 0.f : (value - low) / (high - low));
    };
    const SegmentTime red = locate(color.r, domainMin.r, domainMax.r);
    const SegmentTime green = locate(color.g, domainMin.g, domainMax.g);
    const SegmentTime blue = locate(color.b, domainMin.b, domainMax.b);
    const auto blend = [](const SegmentTime& axis, const auto& entryAt) {
        return lerp(entryAt(axis.first), entryAt(axis.second), axis.blend);
    };
    if (!isCube) {
        const auto entryAt = [this](const int i) { return entries[i]; };
        return {blend(red, entryAt).r, blend(green, entryAt).g, blend(blue, entryAt).b};
    }
    return blend(blue, [&](const int b) {
        return blend(green, [&](const int g) {
            return blend(red, [&](const int r) { return entries[(b * size + g) * size + r]; });
        });
    });
}

} // namespace Tamrix::Engine
