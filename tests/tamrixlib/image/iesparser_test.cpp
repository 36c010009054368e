#include "tamrixlib/io/iesparser.h"
#include "tamrixlib/io/memorystream.h"
#include "tamrixlib/io/textstream.h"
#include "tests/support/common/corruption.h"
#include "tests/support/common/failure.h"

#include <gmock/gmock.h>

using namespace Tamrix;
using namespace std::string_literals;

namespace {

IesLight parse(const std::string& content) {
    Io::TextInputStream stream(makeAuto<Io::MemoryInputStream>(content.data(), content.size()),
                               Io::TextEncoding::AUTODETECT, Io::TextInputStream::Open::NORMALIZE_NEWLINES);
    return IesParser().parseIesLight(stream);
}

/// A file without factors: the two counts, then the angles and values.
std::string profile(const std::string& counts, const std::string& table) {
    return "IESNA91\nTILT=NONE\n1 1000 1 " + counts + " 1 2 0 0 0\n1 1 60\n" + table;
}

Dir towards(const float degreesFromBelow, const float degreesAround) {
    const float vertical = degreesFromBelow * PI / 180.f;
    const float around = degreesAround * PI / 180.f;
    return Dir(std::sin(vertical) * std::cos(around), std::sin(vertical) * std::sin(around), -std::cos(vertical));
}

const std::string CUT_UNIT =
    "Io::readChar() - Not enough bytes left in the binary input stream to read a character of the width required!";

const std::string DOWNLIGHT = profile("3 2", "0 45 90\n0 90\n100 60 0\n100 20 0\n");

} // namespace

TEST(IesParser, AQuadrantIsInterpolatedAndMirrored) {
    const auto light = parse(DOWNLIGHT).distribution;
    const struct {
        float vertical, around, candela;
    } cases[] = {{0, 0, 100},   {22.5f, 0, 80}, {45, 90, 20},  {45, 45, 40},    {45, 135, 40},
                 {45, 180, 60}, {45, 270, 20},  {45, 315, 40}, {67.5f, 45, 20}, {120, 0, 0}};
    for (const auto& [vertical, around, candela] : cases) {
        EXPECT_NEAR(light->getIntensity(towards(vertical, around)), candela, 0.01f) << vertical << " " << around;
    }
    EXPECT_FLOAT_EQ(light->getIntensity(Dir(0.f, 0.f, -1.0000001f)), 100.f);
    EXPECT_FLOAT_EQ(light->getAverageIntensity(), 280.f / 6.f);
    EXPECT_EQ(light->getSamplingResolution(), Pixel(3 * 4, 6 * 4));
    EXPECT_EQ(light->getMainDirection().z, -1.f);
    EXPECT_EQ(light->getHemisphereDirection().z, -1.f);
}

TEST(IesParser, DirectionsOfUplightsAndBulbs) {
    const auto uplight = parse(profile("2 1", "90 180 0 0 10")).distribution;
    EXPECT_EQ(uplight->getMainDirection().z, 1.f);
    EXPECT_EQ(uplight->getHemisphereDirection().z, 1.f);

    const auto bulb = parse(profile("4 1", "0 60 120 180 0 5 5 5 5")).distribution;
    EXPECT_EQ(bulb->getSamplingResolution(), Pixel(1, 4));
    EXPECT_EQ(length(bulb->getHemisphereDirection()), 0.f);
    EXPECT_NEAR(bulb->getMeanCosine(Dir::UNIT_Z), 0.5f, 1e-5f);

    EXPECT_TRUE(parse(profile("2 2", "0 90 0 1e30 1 2 3 4")).distribution) << "a huge angle must not hang";
}

TEST(IesParser, EditionDecidesTheFactorsAndTiltIsSkipped) {
    const std::string rest =
        "\r\n[TEST] A\r\nTILT=INCLUDE\r\n1\r\n2 0 90 1 1\r\n1 1000 3 1 1 1 2 0 0 0 2 0.5 60 0 0 10";
    const IesLight older = parse("IESNA91" + rest);
    EXPECT_EQ(older.header, u"IESNA91[TEST] A");
    EXPECT_EQ(older.distribution->getAverageIntensity(), 30.f);
    EXPECT_EQ(parse("IESNA:LM-63-1995" + rest).distribution->getAverageIntensity(), 60.f);
}

TEST(IesParser, MalformedFilesSayWhatIsWrong) {
    const std::string counts = "Invalid declaration of angles count: vertical/horizontal: ";
    const std::pair<std::string, std::string> cases[] = {
        {"TILT=INCLUDE\n1\n-1", "Wrong number of TILT angles: -1"},
        {"TILT=NONE\n1 1000 1 7", counts + "7/-1"},
        {profile("10001 1", ""), counts + "10001/1"},
        {profile("0 1", "0"), counts + "0/1"},
        {"TILT=lamp.tlt\n1 1000 1 1 1 1 2 0 0", "Invalid luminaire dimensions declaration"},
        {"TILT=NONE\n1 1000 1 1 1 1 2 0 0 0 1 1 x", "Invalid input watts declaration"},
        {profile("10000 10000", "0"), "Invalid vertical angle"},
        {profile("1 2", "0 0"), "Invalid horizontal angle"},
        {profile("1 2", "0 0 90 5"), "Invalid tabular value"},
        {profile("1 2", "0 0 90 5 inf"), "Invalid tabular value"},
        {profile("1 1", "nan 0 5"), "Invalid vertical angle"},
    };
    for (const auto& [content, reason] : cases) {
        EXPECT_EQ(Testing::failureOf([&content = content] { parse(content); }), "Error in IES file: " + reason);
    }
    EXPECT_EQ(Testing::failureOf([] { parse("IESNA91\n"); }), "bad_optional_access");

    // Values that overflow, once multiplied or once added up for their mean, make no profile.
    for (const std::string& overflowing :
         {"IESNA91\nTILT=NONE\n1 1000 1e30 1 1 1 2 0 0 0\n1 1 60\n0\n0\n1e10\n"s, profile("1 2", "0 0 90 3e38 3e38")}) {
        EXPECT_THAT(Testing::failureOf([&] { parse(overflowing); }),
                    testing::StartsWith("Error in IES file: The tabular values times the multiplier "));
    }

    // The text stream's own failures pass through: a bad tilt angle, and UTF-16 text that ends inside a unit.
    EXPECT_EQ(Testing::failureOf([] { parse("TILT=INCLUDE\n1\n1\nx"); }),
              "Failed to read float from the TextInputStream.");
    EXPECT_EQ(Testing::failureOf([] { parse("\xFE\xFF\0I\0E\0"s); }), CUT_UNIT);
}

TEST(IesParser, SurvivesCorruption) {
    Testing::expectSurvivesCorruption(
        DOWNLIGHT, [](const std::string& content) { parse(content).distribution->getMeanCosine(-Dir::UNIT_Z); },
        {"Error in IES file: ", "bad_optional_access", CUT_UNIT, "Failed to read ", "The text holds a NUL character"});
}
