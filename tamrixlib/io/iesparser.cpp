#include "tamrixlib/io/iesparser.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/textstream.h"

#include <algorithm>
#include <cmath>

namespace Tamrix {

namespace {

constexpr int MAX_ANGLE_COUNT = 10000;

[[noreturn]] void fail(const String& reason) {
    throw Exception(u"Error in IES file: " + reason);
}

template <typename... TNumbers>
bool tryRead(Io::TextInputStream& stream, TNumbers&... numbers) {
    try {
        (stream >> ... >> numbers);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

/// The list grows as it is read, so a count that the file does not keep costs no memory.
Stack<float> readList(Io::TextInputStream& stream, const int count, const char16_t* failure) {
    Stack<float> values;
    while (values.size() < count) {
        if (!tryRead(stream, values.push(0.f)) || !std::isfinite(values.back())) {
            fail(failure);
        }
    }
    return values;
}

void skipIncludedTilt(Io::TextInputStream& stream) {
    // The line that says how the lamp sits in the luminaire.
    stream.readLine().value();
    int count = 0;
    stream >> count;
    if (count < 0) {
        fail(u"Wrong number of TILT angles: " + toStr(count));
    }
    // An angle and a factor each.
    for (std::int64_t i = 0; i < 2 * std::int64_t(count); ++i) {
        float unused = 0.f;
        stream >> unused;
    }
}

struct Photometry {
    int verticalCount = -1;
    int horizontalCount = -1;
    float multiplier = 1.f;
    float ballastFactor = 1.f;
    float ballastLampFactor = 1.f;
};

Photometry readPhotometry(Io::TextInputStream& stream) {
    Photometry result;
    int lamps, photometricType, unitsType;
    float lumensPerLamp, width, length, height, watts;

    const auto isSound = [](const int count) { return count >= 1 && count <= MAX_ANGLE_COUNT; };
    if (!tryRead(stream, lamps, lumensPerLamp, result.multiplier, result.verticalCount, result.horizontalCount) ||
        !isSound(result.verticalCount) || !isSound(result.horizontalCount)) {
        fail(u"Invalid declaration of angles count: vertical/horizontal: " + toStr(result.verticalCount) + u'/' +
             toStr(result.horizontalCount));
    }
    if (!tryRead(stream, photometricType, unitsType, width, length, height)) {
        fail(u"Invalid luminaire dimensions declaration");
    }
    if (!tryRead(stream, result.ballastFactor, result.ballastLampFactor, watts)) {
        fail(u"Invalid input watts declaration");
    }
    return result;
}

SharedPtr<Abstract::DirectionDistribution> readDistribution(Io::TextInputStream& stream, const Photometry& photometry) {
    const int rows = photometry.verticalCount;
    const int columns = photometry.horizontalCount;
    const Stack<float> vertical = readList(stream, rows, u"Invalid vertical angle");
    const Stack<float> horizontal = readList(stream, columns, u"Invalid horizontal angle");
    const Stack<float> values = readList(stream, rows * columns, u"Invalid tabular value");

    const float scale = photometry.ballastLampFactor * photometry.ballastFactor * photometry.multiplier;
    DirectionDistributionImpl::CandelaTable candelas(columns, rows);
    std::ranges::transform(values, candelas.begin(), [scale](const float value) { return scale * value; });
    // The profile is measured by the mean of its values, which must be a number as well.
    float total = 0.f;
    for (const float candela : candelas) {
        total += candela;
        if (!std::isfinite(candela) || !std::isfinite(total)) {
            fail(u"The tabular values times the multiplier " + toStr(photometry.multiplier) +
                 u" and the ballast factors "
                 u"are beyond any number");
        }
    }
    return makeShared<DirectionDistributionImpl>(Array<float>(vertical.view()), Array<float>(horizontal.view()),
                                                 std::move(candelas));
}

} // namespace

IesLight IesParser::parseIesLight(Io::TextInputStream& stream) const {
    const String tiltKey = u"TILT=";
    IesLight light;
    String line = stream.readLine().value();
    const bool isFrom1995 = line == u"IESNA:LM-63-1995";
    while (!line.startsWith(tiltKey)) {
        light.header += line;
        line = stream.readLine().value();
    }
    if (line.getSubstr(tiltKey.size()).trimmed() == u"INCLUDE") {
        skipIncludedTilt(stream);
    }

    Photometry photometry = readPhotometry(stream);
    if (isFrom1995) {
        // That edition reserves the field.
        photometry.ballastLampFactor = 1.f;
    }
    light.distribution = readDistribution(stream, photometry);
    return light;
}

} // namespace Tamrix
