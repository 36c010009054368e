#include "tamrixmax/lister/lister.h"
#include "tamrixmaxshared/contract/light.h"
#include "tests/support/render/rendertest.h"

#include <host/interface.h>
#include <host/node.h>
#include <host/paramblock.h>

using namespace Tamrix;

namespace Testing {
namespace {

/// The window's side: it keeps what it was given.
class ListerTest : public RenderTest {
protected:
    /// As the window does when it opens.
    void open() {
        lister = makeShared<Lister>();
        SharedPtr<ILightLister>& lights = lister->getLightLister();
        lights->setNodesAddedCallback([this](Stack<ILightLister::Row> rows) { added.push_back(rows.size()); });
        lights->setNodeRemovedCallback(
            [this](ILightLister::Row row) { removed.push_back(row->getName().toUtf8().cStr()); });
    }

    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (const SharedPtr<LightListerNode>& row : lister->getLightRows()) {
            names.push_back(row->getName().toUtf8().cStr());
        }
        return names;
    }

    SharedPtr<Lister> lister;
    std::vector<int> added;
    std::vector<std::string> removed;
};

TEST_F(ListerTest, ListsLightsAsTheyComeAndGoEvenWhenListedTwice) {
    script(R"(TamrixLight name:"A"; TamrixLight name:"B"; Box name:"Box")");
    open();
    lister->refresh();
    lister->refresh();
    EXPECT_EQ(added, (std::vector<int>{2, 2}));
    script(R"(TamrixLight name:"C"; Sphere())");
    EXPECT_EQ(added, (std::vector<int>{2, 2, 1}));

    script(R"(delete (getNodeByName "A"))");
    EXPECT_EQ(removed, (std::vector<std::string>{"A", "A"})) << "every row of the node";
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"B", "B", "C"}));
}

TEST_F(ListerTest, EditsOfARowChangeTheLightAndItsNameStaysAsTyped) {
    script(R"(TamrixLight name:"Lamp" intensity:2; Box name:"Keep")");
    open();
    lister->refresh();
    const SharedPtr<LightListerNode> row = lister->getLightRows()[0];
    EXPECT_FLOAT_EQ(row->getIntensity(), 2.f);
    std::vector<int> changes;
    row->setChangeCallback([&](const int what) { changes.push_back(what); });
    row->setIntensity(7.f);
    EXPECT_FLOAT_EQ(node(u"Lamp").GetObjectRef()->GetParamBlock(0)->GetFloat(LightParam::INTENSITY), 7.f);
    EXPECT_EQ(changes, (std::vector<int>{LightParam::INTENSITY}));
    row->setOn(false);
    EXPECT_FALSE(row->getOn());
    row->setColor(Rgb(1.f, 0.5f, 0.25f));
    EXPECT_TRUE(row->getColor() == Rgb(1.f, 0.5f, 0.25f, 1.f));

    for (const char16_t* name : {u"a \"quoted\" \\ name", u"x\"; delete $Keep; \""}) {
        row->setName(name);
        EXPECT_EQ(row->getName(), String(name));
    }
    EXPECT_NO_THROW(node(u"Keep")) << "a name runs no script";
    EXPECT_EQ(makeRenameScript(5, u"a\"b\\c"), String(u"o=maxOps.getNodeByHandle(5); o.name=\"a\\\"b\\\\c\""));
}

TEST_F(ListerTest, ListsThousandsOfLightsAndDropsThemWhenTheSceneGoes) {
    script("for i = 1 to 5000 do TamrixLight pos:[i, 0, 0]");
    open();
    lister->refresh();
    EXPECT_EQ(added, (std::vector<int>{5000}));
    ip->FileReset();
    EXPECT_EQ(removed.size(), 5000u);
    EXPECT_TRUE(lister->getLightRows().isEmpty());
}

} // namespace
} // namespace Testing
