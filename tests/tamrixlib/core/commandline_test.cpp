#include "tamrixlib/utility/commandline.h"
#include "tests/support/common/failure.h"

#include <gmock/gmock.h>
#include <sstream>

using namespace Tamrix;
using namespace Tamrix::CommandLine;
using namespace testing;

namespace {

struct Quality : SubArgument {
    Quality() : SubArgument(u"quality") {}
    void parse(const String& argument) override { seen.push(argument); }
    void printHelp(std::ostream& output) const override { output << "=low|high"; }

    Stack<String> seen;
};

struct Output : Argument {
    Output() : Argument(u"", u"output") {}
    std::int64_t parseInput(const ArrayView<const String> input, const std::int64_t index) override {
        file = input[index + 1];
        return index + 1;
    }
    void printHelp(std::ostream& output) const override { output << "Where to save"; }

    String file;
};

struct CommandLineParser : Test {
    CommandLineParser() {
        render.addSubArgument(quality);
        parser.addArgument(render);
        parser.addArgument(output);
    }

    std::string refusalOf(const String& argument) {
        return Testing::failureOf([&] { parser.parseInput({argument}); });
    }

    Quality quality;
    SwitchArgument render{u"r", u"render"};
    Output output;
    Parser parser;
};

TEST_F(CommandLineParser, SortsSwitchesFromFreeArguments) {
    parser.parseInput({u"stale"});
    EXPECT_FALSE(render.isPresent());
    parser.parseInput({u"scene", u"--r:quality=high:quality", u"-", u"-output", u"-x.exr", u"--", u"-:a"});
    EXPECT_TRUE(render.isPresent());
    EXPECT_THAT(quality.seen, ElementsAre(u"quality=high", u"quality"));
    EXPECT_EQ(output.file, u"-x.exr");
    EXPECT_THAT(parser.getFreeArguments(), ElementsAre(u"scene", u"-", u"--", u"-:a"));
}

TEST_F(CommandLineParser, StopsAtWhatItDoesNotKnow) {
    EXPECT_EQ(refusalOf(u"-5"), "Argument \"5\" is not being recognized.");
    EXPECT_EQ(refusalOf(u"--Render"), "Argument \"Render\" is not being recognized.");
    EXPECT_EQ(refusalOf(u"-r:size=1"), "Sub-argument \"size\" is not being recognized.");
    EXPECT_EQ(refusalOf(u"--render:quality=1::b"), "Missing sub-argument name in \"render\".");
    EXPECT_THAT(quality.seen, ElementsAre(u"quality=1"));
}

TEST_F(CommandLineParser, PrintsHelp) {
    std::ostringstream help;
    parser.printHelp(help);
    EXPECT_EQ(help.str(), "    -r, --render\n        :quality=low|high\n\n    --output\nWhere to save\n");
}

TEST(CommandLineInput, LeavesOutWhatTheSystemAdds) {
    const char16_t* wide[] = {u"program", u"-psn"};
    const char* narrow[] = {"program", "-psn_0_1234", "\xC3\xA9"};
    EXPECT_THAT(Parser::wrapInputWindows(2, wide), ElementsAre(u"-psn"));
    EXPECT_THAT(Parser::wrapInputMac(3, narrow), ElementsAre(u"\u00E9"));
    EXPECT_THAT(Parser::wrapInputMac(2, narrow + 1), ElementsAre(u"\u00E9"));
}

} // namespace
