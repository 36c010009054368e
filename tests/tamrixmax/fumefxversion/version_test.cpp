// In a process of its own: whether FumeFX is recent enough is asked once for the process.

#include "tests/tamrixmax/parser/parsertest.h"

#include <vendors/fumefx.h>

using namespace Tamrix;
using testing::IsEmpty;

namespace Testing {
namespace {

class FumeFxVersion : public ParserTest {
protected:
    FumeFxVersion() { Vendors::FumeFx::install(); }
};

TEST_F(FumeFxVersion, AnOldFumeFxIsReportedForEveryNodeAndNothingShows) {
    Vendors::FumeFx::setInstalledVersion(4);
    parse("FumeFX name:\"First\" output_path:\"C:\\\\sim\\\\a_.fxd\"; FumeFX name:\"Second\"");
    EXPECT_TRUE(groups().isEmpty());
    const std::string text = "The installed version of FumeFX is not fully supported. The minimum supported version "
                             "of FumeFX is 5.0.\nOffending scene node: ";
    EXPECT_THAT(reports(),
                testing::UnorderedElementsAre(isWarning(61, text + "First"), isWarning(61, text + "Second")));

    // The answer lasts for the process.
    Vendors::FumeFx::setInstalledVersion(5);
    parse();
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_THAT(reports(), testing::Each(isWarning(61)));
}

} // namespace
} // namespace Testing
