#include "tests/host/core/gadgets.h"

#include <host/animation.h>
#include <host/control.h>

#include <gmock/gmock.h>

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using P = GadgetParam;

class ParamBlocks : public HostTest {
protected:
    template <class T>
    void key(const ParamID id, const TimeValue t, const T& value, const int tabIndex = 0) {
        const AnimateSuspend restoreButton;
        AnimateOn();
        block.SetValue(id, t, value, tabIndex);
    }

    std::vector<float> weights(const TimeValue t = 0) const {
        std::vector<float> values;
        for (int i = 0; i < block.Count(P::WEIGHTS); ++i) {
            values.push_back(block.GetFloat(P::WEIGHTS, t, i));
        }
        return values;
    }

    std::vector<ReferenceTarget*> nodes() const {
        std::vector<ReferenceTarget*> values;
        for (int i = 0; i < block.Count(P::NODES); ++i) {
            values.push_back(block.GetReferenceTarget(P::NODES, 0, i));
        }
        return values;
    }

    void append(ReferenceTarget* node) { block.Append(P::NODES, 1, &node); }
    std::vector<std::string> takeEvents() { return std::exchange(gadget->events, {}); }

    const Made<Gadget> gadget;
    IParamBlock2& block = *gadget->block;
};

TEST_F(ParamBlocks, StartWithTheDefaultsOfTheirRows) {
    EXPECT_EQ(block.GetFloat(P::SIZE), 2.f);
    EXPECT_EQ(block.GetInt(P::ON), 1);
    EXPECT_EQ(block.GetColor(P::TINT), Color(1.f, 0.5f, 0.f));
    EXPECT_EQ(block.GetAColor(P::GLOW), AColor(0.f, 0.f, 1.f, 0.25f));
    EXPECT_EQ(MSTR(block.GetStr(P::TITLE)), u"untitled");
    EXPECT_EQ(MSTR(block.GetStr(P::FILE)), u"");
    EXPECT_THAT(weights(), ElementsAre(1.f, 1.f));
    EXPECT_EQ(FindParamByName(*gadget, u"DOUBLEsize").def->ID, P::DOUBLE_SIZE);
    EXPECT_FALSE(FindParamByName(*gadget, u"removedParam"));
}

TEST_F(ParamBlocks, RowsCarryTheirControls) {
    const ParamDef radius =
        worldParam(1, u"radius").range(0, INFINITY).spinner(3, 100, 101).caption(u"R:").definition();
    EXPECT_EQ(radius.ui.editType, EDITTYPE_UNIVERSE);
    EXPECT_THAT(radius.ui.controlIds, ElementsAre(100, 101));
    EXPECT_EQ(radius.range_high.i, std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(angleParam(2, u"fov").definition().ToStored(45.f), 0.7853982f);

    const ParamRow twice[] = {intParam(1, u"a"), intParam(1, u"b")};
    EXPECT_THROW(ParamBlockDesc2({}, twice), std::logic_error);
}

TEST_F(ParamBlocks, RefuseWhatDoesNotFitButNotWhatIsOutOfRange) {
    const Made<Hub> notANode;
    Interval valid = FOREVER;
    float untouched = 7.f;
    EXPECT_FALSE(block.GetValue(999, 0, untouched, valid));
    EXPECT_FALSE(block.GetValue(P::WEIGHTS, 0, untouched, valid, 2));
    EXPECT_FALSE(block.GetValue(P::TITLE, 0, untouched, valid));
    EXPECT_EQ(untouched, 7.f);
    EXPECT_FALSE(block.SetValue(999, 0, 1));
    EXPECT_FALSE(block.SetValue(P::SIZE, 0, u"text"));
    EXPECT_FALSE(block.SetValue(P::NODE, 0, notANode));
    EXPECT_FALSE(block.SetValue(P::PART, 0, gadget));
    EXPECT_THAT(takeEvents(), IsEmpty());

    EXPECT_TRUE(block.SetValue(P::SIZE, 0, -50));
    EXPECT_EQ(block.GetFloat(P::SIZE), -50.f);
}

TEST_F(ParamBlocks, StoreThenCallTheAccessorThenTellTheDependents) {
    MessageListener listener(gadget);
    block.SetValue(P::SIZE, 0, 5.f);
    EXPECT_THAT(takeEvents(), ElementsAre("set 10", "changed 30", "changed 10"));
    EXPECT_EQ(block.GetFloat(P::DOUBLE_SIZE), 10.f);
    EXPECT_THAT(listener.take(), ElementsAre(ONE_CHANGE[0], ONE_CHANGE[0]));

    block.SetValue(P::SPARE, 0, new Gadget);
    block.SetValue(P::ON, 0, false);
    takeEvents();
    gadget->part(P::SPARE)->block->SetValue(P::SIDES, 0, 3);
    EXPECT_THAT(takeEvents(), ElementsAre("changed 21"));
}

TEST_F(ParamBlocks, KeysInterpolateAndNarrowValidity) {
    key(P::SIZE, 100, 6.f);
    key(P::SIZE, 200, 6.f);
    key(P::SIZE, 300, 0.f);
    struct Case {
        TimeValue t;
        float size;
        Interval valid;
    };
    for (const Case& c : {Case{-5, 2.f, {TIME_NegInfinity, 0}},
                          {25, 3.f, {25, 25}},
                          {150, 6.f, {100, 200}},
                          {300, 0.f, {300, TIME_PosInfinity}}}) {
        Interval valid = FOREVER;
        block.GetValidity(c.t, valid);
        EXPECT_EQ(block.GetFloat(P::SIZE, c.t), c.size) << c.t;
        EXPECT_EQ(valid, c.valid) << c.t;
    }
    EXPECT_TRUE(block.KeyFrameAtTimeByID(P::SIZE, 200));

    block.SetValue(P::SIZE, 150, 7.f);
    EXPECT_EQ(block.GetFloat(P::SIZE, 0), 3.f) << "without the animate button the whole curve moves";

    key(P::SIDES, 100, 7);
    key(P::TINT, 100, Color(0.f, 0.5f, 1.f));
    key(P::ON, 100, false);
    EXPECT_EQ(block.GetInt(P::SIDES, 60), 6);
    EXPECT_EQ(block.GetColor(P::TINT, 50), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(block.GetInt(P::ON, 0), 0) << "it is not animatable";
}

TEST_F(ParamBlocks, TableEntriesTakeTheirKeysAlong) {
    key(P::WEIGHTS, 100, 5.f, 1);
    const float more[] = {7.f, 8.f};
    EXPECT_EQ(block.Insert(P::WEIGHTS, 1, 2, more), 1);
    EXPECT_EQ(block.Delete(P::WEIGHTS, 0, 2), 2);
    block.SetCount(P::WEIGHTS, 3);
    EXPECT_THAT(weights(50), ElementsAre(8.f, 3.f, 1.f));
    EXPECT_EQ(block.SubAnim(block.GetAnimNum(P::WEIGHTS, 1)), block.GetControllerByID(P::WEIGHTS, 1));
    EXPECT_EQ(block.Append(P::SIZE, 1, more), -1);
}

TEST_F(ParamBlocks, RefusedAndDeletedNodesLeaveEmptyEntries) {
    const Made<FakeNode> good, invalid, dependent;
    auto* doomed = new FakeNode;
    invalid->weak = true;
    dependent->ReplaceReference(0, gadget);
    for (ReferenceTarget* node : {good.get(), invalid.get(), dependent.get(), doomed}) {
        append(node);
    }
    EXPECT_THAT(nodes(), ElementsAre(good, nullptr, nullptr, doomed));

    takeEvents();
    doomed->DeleteMe();
    EXPECT_THAT(nodes(), ElementsAre(good, nullptr, nullptr, nullptr));
    EXPECT_THAT(takeEvents(), ElementsAre("lost 3", "changed 23"));
}

TEST_F(ParamBlocks, ResetBringsBackEveryDefault) {
    key(P::SIZE, 100, 6.f);
    block.SetCount(P::WEIGHTS, 5);
    block.SetValue(P::PART, 0, new Gadget);
    const Watch part(gadget->part());
    takeEvents();

    block.GetDesc()->Header().classDesc->Reset(gadget);
    EXPECT_EQ(block.GetFloat(P::SIZE, 100), 2.f);
    EXPECT_THAT(weights(), ElementsAre(1.f, 1.f));
    EXPECT_FALSE(part.alive());
    EXPECT_THAT(takeEvents(), ElementsAre("set 10", "changed 30", "changed -1"));
}

TEST_F(ParamBlocks, UndoAndRedoRestoreValuesKeysTablesAndReferences) {
    const Made<FakeNode> first, second;
    append(first);
    block.SetValue(P::PART, 0, new Gadget);
    Gadget* oldPart = gadget->part();
    const Watch oldPartWatch(oldPart);

    undoably([&] {
        block.SetValue(P::TITLE, 0, u"named");
        key(P::SIDES, 100, 8);
        append(second);
        block.Delete(P::NODES, 0, 1);
        block.SetValue(P::PART, 0, nullptr);
    });
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(theHold.Undo());
        EXPECT_EQ(MSTR(block.GetStr(P::TITLE)), u"untitled");
        EXPECT_EQ(block.GetControllerByID(P::SIDES), nullptr);
        EXPECT_THAT(nodes(), ElementsAre(first));
        EXPECT_EQ(gadget->part(), oldPart);

        ASSERT_TRUE(theHold.Redo());
        EXPECT_EQ(MSTR(block.GetStr(P::TITLE)), u"named");
        EXPECT_EQ(block.GetInt(P::SIDES, 50), 6);
        EXPECT_THAT(nodes(), ElementsAre(second));
        EXPECT_EQ(gadget->part(), nullptr);
    }
    EXPECT_TRUE(oldPartWatch.alive());
    theHold.Flush();
    EXPECT_FALSE(oldPartWatch.alive());
}

TEST_F(ParamBlocks, AfterUndoTheAccessorHearsButDoesNotWriteAgain) {
    block.SetValue(P::DOUBLE_SIZE, 0, 123.f);
    undoably([&] { block.SetValue(P::SIZE, 0, 5.f); });
    takeEvents();
    theHold.Undo();
    EXPECT_THAT(takeEvents(), ElementsAre("set 10", "changed 10", "changed 30"));
    EXPECT_EQ(block.GetFloat(P::DOUBLE_SIZE), 123.f);
}

TEST_F(ParamBlocks, AnUndoneDeletionPutsTheNodeBackEvenIntoARebuiltTable) {
    const Made<FakeNode> node;
    append(node);
    undoably([&] { node->DeleteAllRefsToMe(); });
    block.ZeroCount(P::NODES);
    block.SetCount(P::NODES, 1);
    theHold.Undo();
    EXPECT_THAT(nodes(), ElementsAre(node));
}

TEST_F(ParamBlocks, UndoStepsNestCancelAndSuspend) {
    undoably(
        [&] {
            undoably([&] { block.SetValue(P::SIDES, 0, 5); }, u"Inner");
            theHold.Begin();
            block.SetValue(P::SIDES, 0, 6);
            theHold.Cancel();
            const HoldSuspend unrecorded;
            block.SetValue(P::ON, 0, false);
        },
        u"Outer");
    undoably([] {}, u"Empty");
    EXPECT_EQ(block.GetInt(P::SIDES), 5);
    EXPECT_THAT(theHold.UndoNames(), ElementsAre(MSTR(u"Outer")));

    theHold.Undo();
    EXPECT_EQ(block.GetInt(P::SIDES), 4);
    EXPECT_EQ(block.GetInt(P::ON), 0);
    undoably([&] { block.SetValue(P::SIDES, 0, 9); });
    EXPECT_FALSE(theHold.Redo());
}

} // namespace
} // namespace Testing
