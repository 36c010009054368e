#include "tamrixlib/common/exception.h"

#include <gmock/gmock.h>
#include <windows/desktoprecords.h>
#include <windows/messagebox.h>

using namespace Tamrix;
using namespace testing;

namespace {

TEST(Exception, CarriesItsMessageAsUtf8) {
    const Exception original(u"caf\u00E9");
    const Exception copy = original;
    EXPECT_STREQ(copy.what(), "caf\xC3\xA9");
    EXPECT_STREQ(Exception(u"").what(), "");
}

TEST(CriticalError, IsShownInAnOwnerlessErrorBox) {
    WindowsStandin::ScriptedUser user;
    showCriticalErrorMessage(u"Caption", u"Text");
    EXPECT_THAT(user.messageBoxes(), ElementsAre(FieldsAre(nullptr, u"Text", u"Caption", MB_ICONERROR | MB_OK)));
}

} // namespace
