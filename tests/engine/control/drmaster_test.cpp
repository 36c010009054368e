#include "tests/support/engine/enginetest.h"

#include <engine/drmaster.h>
#include <engine/propertyids.h>

using namespace Tamrix;
using testing::Contains;
using testing::HasSubstr;

namespace Testing {
namespace {

class DrMaster : public EngineTest {
protected:
    ~DrMaster() override { withdrawDrSlaves(); }
};

TEST_F(DrMaster, ASearchFindsTheSlavesOfTheApplicationInTheOrderTheyAnnouncedThemselves) {
    announceDrSlave(u"render-1", u"10.0.0.1", u"Max2019");
    announceDrSlave(u"other", u"10.0.0.2", u"Max2020");
    announceDrSlave(u"render-3", u"10.0.0.3", u"Max2019");
    announceDrSlave(u"render-1b", u"10.0.0.1", u"Max2019");
    Stack<DrSlaveEntry> found = {{u"stale", u"1.1.1.1"}};
    core->getDrMaster().search(found, u"Max2019");
    EXPECT_EQ(found, (Stack<DrSlaveEntry>{{u"render-3", u"10.0.0.3"}, {u"render-1b", u"10.0.0.1"}}));
    EXPECT_THAT(log->take(), Contains(HasSubstr("slaves of Max2019 found 2.")));

    withdrawDrSlaves();
    core->getDrMaster().search(found, u"Max2019");
    EXPECT_TRUE(found.isEmpty());
}

TEST_F(DrMaster, ARenderLogsWhatItsDistributedRenderAsksForAndThatNoSlaveTakesPart) {
    settings->set(Prop::DR_SLAVE_ADDRESSES, Stack<String>{u"10.0.0.1", u"10.0.0.2", u"host-3"});
    settings->set(Prop::DR_SLAVE_RESOLVED_NAMES, Stack<String>{u"render-1", u"render-2"});
    settings->set(Prop::DR_SLAVE_ENABLED, Stack<bool>{true, false, true});
    settings->set(Prop::DR_SYNCH_INTERVAL, 30);
    settings->set(Prop::DR_STRIPES, true);
    render(1);
    EXPECT_THAT(log->take(), testing::Not(Contains(HasSubstr("Distributed rendering")))) << "while it is off";

    settings->set(Prop::DR_ENABLE, true);
    render(1);
    EXPECT_THAT(log->take(),
                Contains("Distributed rendering with the slaves [10.0.0.1 (render-1), host-3]: synchronization every "
                         "30 s, up to 500000 pixels at once, stripes on, search during the render off, received EXR "
                         "files kept off. No slave takes part: this engine renders every pixel itself."));
}

} // namespace
} // namespace Testing
