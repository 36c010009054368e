#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/utility/functiontracer.h"

#include <gmock/gmock.h>
#include <thread>

using namespace Tamrix;

TEST(FunctionTracer, DumpsTheLatestTreeOnceItCanBeWritten) {
    { const Detail::FunctionTracer earlier("a.cpp", "earlier"); }
    {
        const Detail::FunctionTracer outer("a.cpp", "outer");
        for (const char* name : {"first", "second"}) {
            const Detail::FunctionTracer inner("b.cpp", name);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    EXPECT_ANY_THROW(dumpTraces()) << "the folder is missing";

    ASSERT_TRUE(Io::createDirs(Io::Path(u"C:/Tamrix")));
    dumpTraces();
    dumpTraces();
    const auto dump = [](const int number) {
        return Io::readTextFile(Io::Path(u"C:/Tamrix/tracer-log-" + toStr(number) + u".txt"))->toStdString();
    };
    const std::string title = "Call stack trace\n================\n\n";
    EXPECT_THAT(dump(1), testing::MatchesRegex(title + "[ 0-9]{6}ms {7}outer \\(a.cpp\\)\\. [0-9]+ms spent in the "
                                                       "function without traced sub-calls\n\n"
                                                       "   [ 0-9]{6}ms {7}first \\(b.cpp\\)\n"
                                                       "   [ 0-9]{6}ms {7}second \\(b.cpp\\)\n\n"));
    EXPECT_EQ(dump(2), title);
}
