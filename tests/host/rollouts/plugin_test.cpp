#include "tests/host/rollouts/lanterntest.h"
#include "tests/support/host/listeners.h"

#include <host/animation.h>
#include <host/scenefile.h>
#include <host/scriptsession.h>

using namespace Lantern;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

using Plugin = LanternTest;

TEST_F(Plugin, IsScriptedAnimatedClonedEditedUndoneSavedAndLoaded) {
    HostStandin::ScriptSession().run(R"(
        first = Lantern name:"First" watts:40
        animate on at time 10 first.watts = 140
        second = copy first
        second.name = "Second"
    )");
    INode* first = ip->GetINodeByName(u"First");
    INode* second = ip->GetINodeByName(u"Second");
    const TimeValue frame5 = 5 * GetTicksPerFrame();
    const MSTR file = scratchPath(u"lanterns.max");
    {
        const Rollouts ui(*second);
        MessageListener edited(second);
        MessageListener untouched(first);
        EXPECT_EQ(ui.param(WATTS).text(), u"40.0");
        ip->SetTime(frame5);
        EXPECT_EQ(ui.param(WATTS).text(), u"90.0");

        settle();
        click(ui.param(ON).window);
        ASSERT_TRUE(pumpUntil([&] { return !blockOf(*second)->GetInt(ON); }));
        EXPECT_THAT(edited.take(), ElementsAre(HeardMessage{REFMSG_CHANGE, PART_ALL}));
        EXPECT_FALSE(ui.param(WATTS).isEnabled());

        ASSERT_TRUE(theHold.Undo());
        EXPECT_THAT(edited.take(), ElementsAre(HeardMessage{REFMSG_CHANGE, PART_ALL}));
        EXPECT_TRUE(ui.param(ON).isChecked());
        EXPECT_TRUE(ui.param(WATTS).isEnabled());

        ui.param(BULBS).type(u"3");
        EXPECT_THAT(untouched.take(), IsEmpty());
        HostStandin::saveScene(file);
        HostStandin::loadScene(file);
        EXPECT_EQ(ui.edited(), nullptr);
    }
    EXPECT_EQ(blockOf(*ip->GetINodeByName(u"First"))->GetInt(BULBS), 1);
    const Rollouts ui(*ip->GetINodeByName(u"Second"));
    ip->SetTime(frame5);
    EXPECT_EQ(ui.param(BULBS).text(), u"3");
    EXPECT_EQ(ui.param(WATTS).text(), u"90.0");
}

TEST_F(Plugin, ScriptsOpenEditorsExceptInQuietMode) {
    const char* script = "select (Lantern()); setCommandPanelTaskMode #modify; MatEditor.open (Standardmaterial())";
    HostStandin::ScriptSession().run(script);
    EXPECT_EQ(ip->GetCommandPanelTaskMode(), TASK_MODE_CREATE);
    EXPECT_FALSE(ip->IsMtlDlgShowing());

    ip->SetQuietMode(FALSE);
    HostStandin::ScriptSession().run(script);
    ip->SetQuietMode(TRUE);
    EXPECT_EQ(editedIn(HostStandin::Editor::COMMAND_PANEL), ip->GetSelNode(0)->GetObjectRef());
    EXPECT_EQ(editedIn(HostStandin::Editor::MATERIAL_EDITOR)->ClassName(), u"Standardmaterial");
}
