#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/memorystream.h"
#include "tests/support/common/corruption.h"

#include <gmock/gmock.h>

using namespace Tamrix;

namespace {

std::string bytes(const std::initializer_list<int> values) {
    return std::string(values.begin(), values.end());
}

/// A flat pixel whose red decodes to about that many 128ths.
std::string flat(const int red) {
    return bytes({red, 0, 0, 129});
}

std::string repeat(const int count) {
    return bytes({1, 1, 1, count});
}

std::string file(const std::string& resolution, const std::string& pixels, const std::string& header = "") {
    return "#?RADIANCE\n" + header + "\n" + resolution + "\n" + pixels;
}

Expected<Image> read(const std::string& content) {
    Io::MemoryInputStream stream(content.data(), content.size());
    return makeImage(stream, ImageFormat::HDR);
}

/// The red mantissas, from the bottom row up.
std::vector<int> reds(const std::string& content) {
    const Image image = read(content).value();
    std::vector<int> result;
    for (int i = 0; i < image.data().size(); i += 4) {
        result.push_back(image.data()[i]);
    }
    return result;
}

const std::string RUN_LENGTH_ROW = bytes({2, 2, 0, 4, 130, 7, 2, 8, 9, 132, 0, 0, 132, 0, 132, 129});

} // namespace

TEST(RadianceHdr, ResolutionLineOrientsTheScanlines) {
    const std::string pixels = flat(1) + flat(2) + flat(3) + flat(4) + flat(5) + flat(6);
    const std::pair<std::string, std::vector<int>> cases[] = {{"-Y 2 +X 3", {4, 5, 6, 1, 2, 3}},
                                                              {"+Y 2 +X 3", {1, 2, 3, 4, 5, 6}},
                                                              {"-Y 2 -X 3", {6, 5, 4, 3, 2, 1}},
                                                              {"+X 3 -Y 2", {2, 4, 6, 1, 3, 5}}};
    for (const auto& [resolution, expected] : cases) {
        EXPECT_EQ(reds(file(resolution, pixels)), expected) << resolution;
    }
}

TEST(RadianceHdr, EachScanlineChoosesItsForm) {
    const std::string looksCoded = bytes({2, 2, 128, 129});
    EXPECT_EQ(reds(file("+Y 2 +X 4", RUN_LENGTH_ROW + looksCoded + repeat(3))), (std::vector{7, 7, 8, 9, 2, 2, 2, 2}));
    EXPECT_EQ(reds(file("+Y 1 +X 259", flat(5) + repeat(2) + repeat(1))), std::vector(259, 5));
}

TEST(RadianceHdr, HeaderScalesTheValues) {
    const auto red = [](const std::string& header) {
        return read(file("-Y 1 +X 1", bytes({128, 64, 32, 129}), header))->getRgba(0, 0).r;
    };
    EXPECT_EQ(red("# made by hand\nFORMAT = 32-bit_rle_rgbe\n"), 1.00390625f);
    EXPECT_NEAR(red("EXPOSURE=2\nEXPOSURE=2\n"), 0.25f, 0.002f);
    EXPECT_NEAR(red("EXPOSURE=2\nGAMMA=2\n"), 0.25f, 0.004f);
}

TEST(RadianceHdr, MalformedFilesSayWhatIsWrong) {
    const String notHdr = u"Not a Radiance HDR file. ";
    const String resolution = notHdr + u"Invalid header line that specifies the image resolution.";
    const String corrupted = notHdr + u"Corrupted data.";
    const String cut = u"Could not load object from the stream.";
    const std::pair<std::string, String> cases[] = {
        {"#?RADIANCE\r\n", u"'#?RADIANCE'/'#?RGBE' missing in the header"},
        {"#?RGBE\nGAMMA=1\n", notHdr + u"Eof reached while parsing the header."},
        {file("", ""), notHdr + u"Invalid header."},
        {file("-Y 1 +X 1", flat(1), "FORMAT=32-bit_rle_xyze\n"),
         u"Unsupported Radiance HDR file format: 32-bit_rle_xyze"},
        {file("-Y 02 +X 3", ""), resolution},
        {file("-Y 2  +X 3", ""), resolution},
        {file("-Y 2 +X ", ""), resolution},
        {file("-Y 2147483648 +X 1", ""), resolution},
        {file("-Y 2147483647 +X 2147483647", ""), resolution},
        {file("-Y 2000000000 +X 4", RUN_LENGTH_ROW), cut},
        {file("-Y 1 +X 4", RUN_LENGTH_ROW.substr(0, 8)), cut},
        {file("-Y 1 +X 5", RUN_LENGTH_ROW), corrupted},
        {file("-Y 1 +X 4", bytes({2, 2, 0, 4, 130, 7, 133, 7})), corrupted},
        {file("-Y 1 +X 4", repeat(4)), corrupted},
        {file("-Y 1 +X 4", flat(9) + repeat(0) + repeat(0) + repeat(0) + repeat(128)), corrupted},
        {file("-Y 1 +X 4", flat(9) + repeat(0) + repeat(0) + repeat(0) + repeat(0) + repeat(0)), corrupted},
    };
    for (const auto& [content, message] : cases) {
        const Expected<Image> image = read(content);
        ASSERT_FALSE(image) << content;
        EXPECT_EQ(image.error(), message) << content;
    }
}

TEST(RadianceHdr, SurvivesCorruption) {
    const std::string rows = RUN_LENGTH_ROW + flat(9) + flat(8) + repeat(2) + RUN_LENGTH_ROW;
    Testing::expectSurvivesCorruption(file("-Y 3 +X 4", rows, "FORMAT=32-bit_rle_rgbe\nEXPOSURE=0.5\nGAMMA=1.2\n"),
                                      [](const std::string& content) {
                                          Io::MemoryInputStream stream(content.data(), content.size());
                                          const Image image(stream, ImageFormat::HDR);
                                          image.getRgba(image.descriptor().width - 1, image.descriptor().height - 1);
                                      },
                                      {"Not a Radiance HDR file.", "'#?RADIANCE'", "Unsupported Radiance HDR",
                                       "Could not load object", "The text holds a NUL character"});
}
