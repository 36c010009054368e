#include "tamrixlibwx/curves/acvfile.h"
#include "tests/support/common/folders.h"
#include "tests/tamrixlibwx/curves/curveowner.h"

#include <fstream>

using namespace Tamrix;
using namespace Testing;
using enum CurveChannel;

namespace {

using Words = std::vector<int>;

std::string bigEndian(const Words& words) {
    std::string bytes;
    for (const int word : words) {
        bytes += {static_cast<char>(word / 256), static_cast<char>(word % 256)};
    }
    return bytes;
}

class AcvFile : public testing::Test {
protected:
    Expected<ColorCurve> read(const Words& words) {
        std::ofstream(name, std::ios::binary) << bigEndian(words);
        return Wx::readAcvFile(path);
    }

    std::string written(const ColorCurve& curves) {
        EXPECT_TRUE(Wx::writeAcvFile(curves, path));
        std::ifstream file(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    StartedLib lib;
    const std::string name = newScratchFolder() + "/curves.acv";
    const Io::Path path{String::fromUtf8(name)};
};

TEST_F(AcvFile, HoldsTruncatedOutputsBeforeTheirInputs) {
    ColorCurve curves;
    curves[Green] = curveThrough({{0.f, 0.f}, {0.5f, 0.25f}, {2.f, 1.f}});
    EXPECT_EQ(written(curves), bigEndian({4, 4,                        //
                                          2, 0, 0, 255, 255,           //
                                          2, 0, 0, 255, 255,           //
                                          3, 0, 0, 63,  127, 255, 510, //
                                          2, 0, 0, 255, 255}));
}

TEST_F(AcvFile, LoadingAndSavingChangesNoWord) {
    Words words = {4, 4};
    for (int channel = 0; channel < 4; ++channel) {
        words.push_back(256);
        for (int input = 0; input < 256; ++input) {
            words.insert(words.end(), {input + 256 * channel, input});
        }
    }
    EXPECT_EQ(written(read(words).value()), bigEndian(words));
}

TEST_F(AcvFile, OddCurvesBecomeUsableOnes) {
    constexpr float HALF = 128 / 255.f;
    const struct {
        const char* what;
        Words words;
        Curve master;
    } cases[] = {
        {"no curves", {4, 0}, {}},
        {"no points", {4, 1, 0}, {}},
        {"one point", {4, 1, 1, 128, 64}, curveThrough({{0.f, HALF}, {64 / 255.f, HALF}, {1.f, HALF}})},
        {"one input twice", {4, 1, 3, 0, 0, 128, 0, 255, 255}, {}},
        {"descending", {4, 1, 2, 255, 255, 0, 0}, {}},
        {"a fifth curve, cut off", {4, 5, 1, 128, 0, 0, 0, 0, 9}, curveThrough({{0.f, HALF}, {1.f, HALF}})},
    };
    for (const auto& [what, words, master] : cases) {
        const Expected<ColorCurve> curves = read(words);
        ASSERT_TRUE(curves) << what;
        EXPECT_EQ((*curves)[Master], master) << what;
        EXPECT_TRUE((*curves)[Blue].isIdentity()) << what;
    }
}

TEST_F(AcvFile, FailuresAreAnsweredAndNotThrown) {
    EXPECT_FALSE(Wx::readAcvFile(path));
    EXPECT_EQ(read({1, 0}).error(), u"Version 1 of acv file is not supported.");
    for (const Words& cutOff : {Words{}, Words{4}, Words{4, 1, 2, 0, 0, 255}, Words{4, 5, 0, 0, 0, 0}}) {
        EXPECT_EQ(read(cutOff).error(), u"Could not load object from the stream.");
    }
    EXPECT_FALSE(Wx::writeAcvFile({}, Io::Path(u"/dev/full")));
}

} // namespace
