#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixmax/core/maxlogger.h"
#include "tests/support/common/folders.h"
#include "tests/support/host/hosttest.h"

#include <gmock/gmock.h>

using namespace Tamrix;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

namespace Testing {
namespace {

using LogFile = HostTest;

std::string textOf(const Io::Path& file) {
    const Expected<Array<uint8_t>> bytes = Io::readBinaryFile(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "";
}

void run(const Io::Path& file, const char16_t* message, const int64_t rolloverSize = MaxLogger::ROLLOVER_SIZE) {
    MaxLogger(file, rolloverSize).log(LogLevel::WARNING, message);
}

TEST_F(LogFile, EachRunIsAppendedAfterALineOfItsOwnAndAFullFileMakesWayForANewOne) {
    const Io::Path file = Io::Path(String::fromUtf8(newScratchFolder())) / u"log.txt";
    const Io::Path old(file.nativeStr() + u".old");
    run(file, u"first");
    run(file, u"second");
    const std::string separator = "---- [0-9./: -]+ Process [0-9]+ ----\r\n";
    EXPECT_THAT(textOf(file), ContainsRegex("^\xEF\xBB\xBF" + separator + ".* Warning: first\r\n" + separator +
                                            ".* Warning: second\r\n$"));
    EXPECT_FALSE(Io::fileExists(old));

    const std::string both = textOf(file);
    run(file, u"third", int64_t(both.size()) - 1);
    EXPECT_EQ(textOf(old), both);
    EXPECT_THAT(textOf(file), ContainsRegex("^\xEF\xBB\xBF" + separator + ".* Warning: third\r\n$"));

    run(file, u"fourth", int64_t(both.size()) - 1);
    EXPECT_THAT(textOf(file), HasSubstr("third"));
    run(file, u"fifth", 1);
    EXPECT_THAT(textOf(old), HasSubstr("fourth"));
    EXPECT_THAT(textOf(old), Not(HasSubstr("second"))) << "one earlier file is kept";
}

TEST_F(LogFile, RendersThatRunAtOnceBothKeepTheirLines) {
    const Io::Path file = Io::Path(String::fromUtf8(newScratchFolder())) / u"log.txt";
    MaxLogger first(file), second(file);
    for (const char16_t* line : {u"first one", u"second one", u"first two", u"second two"}) {
        (line[0] == u'f' ? first : second).log(LogLevel::INFO, line);
    }
    EXPECT_THAT(textOf(file), ContainsRegex("first one\r\n.*second one\r\n.*first two\r\n.*second two\r\n$"));
}

} // namespace
} // namespace Testing
