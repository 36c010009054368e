#include "tamrixlibwx/curves/acvfile.h"

#include "tamrixlib/io/filestream.h"
#include "tamrixlib/io/wholefile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

// The file consists of big-endian 16-bit words: the version, the number of curves, and for each curve the number of its
// points, then each point's output and input.

namespace Tamrix::Wx {

namespace {

constexpr int VERSION = 4;
constexpr float STEPS_PER_UNIT = 255.f;
/// A trifle more than 1/255, so that a value that was read is truncated to the same word again.
constexpr float STEP = 0.003921569f;
constexpr float END_TOLERANCE = 1e-6f;

int readWord(Io::BinaryInputStream& file) {
    std::array<std::uint8_t, 2> bytes;
    file >> bytes;
    return bytes[0] << 8 | bytes[1];
}

Curve readCurve(Io::BinaryInputStream& file) {
    Stack<Vector2> points(readWord(file));
    if (points.isEmpty()) {
        return {};
    }
    for (Vector2& point : points) {
        point.y = static_cast<float>(readWord(file)) * STEP;
        point.x = static_cast<float>(readWord(file)) * STEP;
    }

    const Vector2 first = points.front();
    const Vector2 last = points.back();
    if (last.x < 1.f - END_TOLERANCE) {
        points.push({1.f, last.y});
    }
    if (first.x > END_TOLERANCE) {
        points.push({0.f, first.y});
    }
    std::ranges::stable_sort(points, {}, &Vector2::x);
    // Close points may have been saved as one input, and would make the slope infinite.
    const auto surplus = std::ranges::unique(points, {}, &Vector2::x);
    points.resize(points.size() - static_cast<int>(surplus.size()));
    return Curve(points, CurveInterpolation::PiecewiseCubic);
}

/// Keeps the low 16 bits.
void appendWord(Stack<std::uint8_t>& bytes, const long long word) {
    bytes.push(static_cast<std::uint8_t>(word >> 8));
    bytes.push(static_cast<std::uint8_t>(word));
}

void appendValue(Stack<std::uint8_t>& bytes, const float value) {
    appendWord(bytes, std::llrint(std::trunc(value * STEPS_PER_UNIT)));
}

} // namespace

Expected<ColorCurve> readAcvFile(const Io::Path& path) {
    try {
        Io::FileInputStream file(path);
        if (readWord(file) != VERSION) {
            return makeUnexpected(u"Version 1 of acv file is not supported.");
        }
        ColorCurve curves;
        const int count = readWord(file);
        for (int index = 0; index < std::min(count, ColorCurve::CHANNEL_COUNT); ++index) {
            curves[static_cast<CurveChannel>(index)] = readCurve(file);
        }
        if (count > ColorCurve::CHANNEL_COUNT) {
            // Further curves are of no use, but a file that ends before they begin has been cut short.
            readWord(file);
        }
        return curves;
    } catch (const std::exception& failure) {
        return makeUnexpected(String::fromUtf8(failure.what()));
    }
}

bool writeAcvFile(const ColorCurve& curves, const Io::Path& path) {
    try {
        Stack<std::uint8_t> bytes;
        appendWord(bytes, VERSION);
        appendWord(bytes, ColorCurve::CHANNEL_COUNT);
        for (int index = 0; index < ColorCurve::CHANNEL_COUNT; ++index) {
            const Stack<Vector2>& points = curves[static_cast<CurveChannel>(index)].points;
            appendWord(bytes, points.size());
            for (const Vector2 point : points) {
                appendValue(bytes, point.y);
                appendValue(bytes, point.x);
            }
        }
        Io::writeBinaryFile(path, bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Tamrix::Wx
