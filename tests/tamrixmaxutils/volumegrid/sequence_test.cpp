#include "tamrixmaxutils/volumegrid/sequence.h"

#include "tamrixlib/common/exception.h"

#include <gtest/gtest.h>

using namespace Tamrix;
using namespace Tamrix::VolumeGridSequence;

namespace Testing {
namespace {

constexpr int T = 160;

Stack<Io::Path> listingOf(std::initializer_list<const char16_t*> names) {
    Stack<Io::Path> paths;
    for (const char16_t* name : names) {
        paths.emplace(Io::Path(u"C:/clouds/" + String(name)));
    }
    return paths;
}

Stack<std::pair<String, int>> namesAndFrames(const Stack<SequenceFile>& files) {
    Stack<std::pair<String, int>> result;
    for (const SequenceFile& file : files) {
        result.emplace(file.path.fileName(), file.frame);
    }
    return result;
}

TEST(VolumeGridSequence, FindsTheSequenceOfAPickedFileByItsLastNumber) {
    const Stack<Io::Path> folder =
        listingOf({u"smoke_0003.vdb.bak", u"smoke_0002.vdb", u"smoke_v2_0004.vdb", u"smoke_0001.vdb", u"smoke_.vdb",
                   u"smoke_0010.vdb", u"Smoke_0004.vdb", u"smoke_0005.vdb", u"cloud-3.vdb", u"cloud-2.vdb", u"a_1.vdb",
                   u"a_01.vdb", u"single.vdb", u"smoke_99999999.vdb", u"smoke_99999999999999999999999.vdb"});

    const Stack<std::pair<String, int>> smoke = {
        {u"smoke_0001.vdb", 1}, {u"smoke_0002.vdb", 2}, {u"smoke_0005.vdb", 5}, {u"smoke_0010.vdb", 10}};
    EXPECT_EQ(namesAndFrames(detectSequence(Io::Path(u"C:/clouds/smoke_0005.vdb"), folder.view(), T)), smoke)
        << "frames past what the timeline holds are left out";

    const Stack<std::pair<String, int>> cloud = {{u"cloud-3.vdb", -3}, {u"cloud-2.vdb", -2}};
    EXPECT_EQ(namesAndFrames(detectSequence(Io::Path(u"C:/clouds/cloud-2.vdb"), folder.view(), T)), cloud);

    const Stack<std::pair<String, int>> first = {{u"a_1.vdb", 1}};
    EXPECT_EQ(namesAndFrames(detectSequence(Io::Path(u"C:/clouds/a_01.vdb"), folder.view(), T)), first);

    const Stack<std::pair<String, int>> single = {{u"single.vdb", 0}};
    EXPECT_EQ(namesAndFrames(detectSequence(Io::Path(u"C:/clouds/single.vdb"), folder.view(), T)), single);
}

TEST(VolumeGridSequence, LoadsAFileNamedByADateAloneAsFrameZero) {
    const Stack<Io::Path> folder = listingOf({u"cloud_20240101.vdb", u"cloud_20240102.vdb", u"cloud_1.vdb"});
    for (const char16_t* picked : {u"cloud_20240101.vdb", u"cloud_99999999999999999999999999.vdb"}) {
        const Stack<SequenceFile> files = detectSequence(Io::Path(u"C:/clouds/" + String(picked)), folder.view(), T);
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(files[0].path.fileName(), picked);
        EXPECT_EQ(files[0].frame, 0);
    }
    // The largest frame whose end the timeline still holds.
    const int highest = std::numeric_limits<std::int32_t>::max() / T - 1;
    const Stack<Io::Path> edge = listingOf({u"e_1.vdb"});
    Stack<Io::Path> both = edge;
    both.emplace(Io::Path(u"C:/clouds/e_" + Utils::toString(highest) + u".vdb"));
    both.emplace(Io::Path(u"C:/clouds/e_" + Utils::toString(highest + 1) + u".vdb"));
    EXPECT_EQ(detectSequence(Io::Path(u"C:/clouds/e_1.vdb"), both.view(), T).size(), 2);
}

TEST(VolumeGridSequence, NumbersFilesPickedTogetherByName) {
    const Stack<Io::Path> picked = listingOf({u"c.vdb", u"a.vdb", u"b_7.vdb"});
    const Stack<std::pair<String, int>> expected = {{u"a.vdb", 0}, {u"b_7.vdb", 1}, {u"c.vdb", 2}};
    EXPECT_EQ(namesAndFrames(numberFiles(picked.view())), expected);
}

Stack<SequenceFile> framesOf(std::initializer_list<int> frames) {
    Stack<SequenceFile> files;
    for (const int frame : frames) {
        files.emplace(SequenceFile{Io::Path(u"f" + Utils::toString(frame)), frame});
    }
    return files;
}

/// The frame shown, or -100 for none, and the one blended towards, or -100.
std::pair<int, int> shown(const FrameSelection& selection) {
    const auto frameOf = [](const Io::Path& path) {
        return path.isEmpty() ? -100 : std::stoi(path.genericStr().getSubstr(1).toStdString());
    };
    return {selection.valid ? frameOf(selection.first) : -100, frameOf(selection.second)};
}

TEST(VolumeGridSequence, ShowsTheFrameThatTheModeMapsTheTimeTo) {
    struct Case {
        int mode;
        int start, length;
        float speed, offset;
        int sceneFrame;
        int expected;
    };
    const Case cases[] = {
        {REPEAT, 0, 10, 1.f, 0.f, 12, 2},
        {REPEAT, 0, 10, 1.f, 0.f, -1, 9},
        {FREEZE_OUT_OF_RANGE, 0, 10, 1.f, 0.f, 15, 9},
        {FREEZE_OUT_OF_RANGE, 0, 10, 1.f, 0.f, -3, 0},
        {HIDE_OUT_OF_RANGE, 0, 10, 1.f, 0.f, -1, -100},
        {HIDE_OUT_OF_RANGE, 0, 10, 1.f, 0.f, 10, -100},
        {HIDE_OUT_OF_RANGE, 0, 10, 1.f, 0.f, 9, 9},
        {REPEAT, 0, 10, 1.f, 1.f, 2, 1},
        {REPEAT, 0, 20, 2.f, 0.f, 4, 8},
    };
    const Stack<SequenceFile> files = framesOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    for (const Case& c : cases) {
        Animation animation;
        animation.mode = c.mode;
        animation.start = c.start * T;
        animation.length = c.length * T;
        animation.speedMultiplier = c.speed;
        animation.offset = c.offset;
        animation.ticksPerFrame = T;
        EXPECT_EQ(shown(selectFrame(files.view(), animation, c.sceneFrame * T)).first, c.expected)
            << "mode " << c.mode << " at scene frame " << c.sceneFrame;
    }

    Animation pingPong;
    pingPong.mode = PING_PONG;
    pingPong.start = T;
    pingPong.length = 5 * T;
    pingPong.ticksPerFrame = T;
    const Stack<SequenceFile> five = framesOf({1, 2, 3, 4, 5});
    std::vector<int> played;
    for (int frame = 1; frame <= 10; ++frame) {
        played.push_back(shown(selectFrame(five.view(), pingPong, frame * T)).first);
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 4, 5, 4, 3, 2, 1, 2}));
}

TEST(VolumeGridSequence, BlendsTowardsTheNextFrameAndStandsInForMissingOnes) {
    const Stack<SequenceFile> gap = framesOf({1, 2, 3, 5, 6});
    Animation animation;
    animation.length = 10 * T;
    animation.ticksPerFrame = T;

    EXPECT_EQ(shown(selectFrame(gap.view(), animation, 4 * T)).first, -100);
    animation.loadNearest = true;
    EXPECT_EQ(shown(selectFrame(gap.view(), animation, 4 * T)).first, 5) << "on a tie the later frame";
    EXPECT_EQ(shown(selectFrame(gap.view(), animation, 4 * T + 60)).first, 5);
    EXPECT_EQ(shown(selectFrame(gap.view(), animation, 9 * T)).first, 6) << "past the last file";
    animation.loadNearest = false;
    EXPECT_EQ(shown(selectFrame(gap.view(), animation, 9 * T)).first, -100);

    animation.interpolate = true;
    const FrameSelection blended = selectFrame(gap.view(), animation, 2 * T + 40);
    EXPECT_EQ(shown(blended), std::make_pair(2, 3));
    EXPECT_FLOAT_EQ(blended.blend, 0.25f);
    EXPECT_FLOAT_EQ(blended.frame, 2.25f);

    const FrameSelection beforeGap = selectFrame(gap.view(), animation, 3 * T + 40);
    EXPECT_EQ(shown(beforeGap), std::make_pair(3, -100));
    EXPECT_EQ(beforeGap.blend, 0.f);
    EXPECT_EQ(shown(selectFrame(gap.view(), animation, 4 * T + 40)).first, 5) << "the frame that follows";

    // The last frame blends into the first in Repeat and back into the one before in Ping Pong.
    animation.length = 6 * T;
    animation.start = T;
    EXPECT_EQ(shown(selectFrame(gap.view(), animation, 6 * T + 80)), std::make_pair(6, 1));
    animation.mode = FREEZE_OUT_OF_RANGE;
    EXPECT_EQ(shown(selectFrame(gap.view(), animation, 6 * T + 80)), std::make_pair(6, -100));

    const Stack<SequenceFile> one = framesOf({7});
    const FrameSelection single = selectFrame(one.view(), animation, 3 * T + 40);
    EXPECT_TRUE(single.valid);
    EXPECT_EQ(single.frame, 0.f);
    EXPECT_EQ(single.blend, 0.f);

    EXPECT_FALSE(selectFrame({}, animation, 0).valid);
    animation.mode = 7;
    EXPECT_THROW(selectFrame(gap.view(), animation, 0), Exception);
}

TEST(VolumeGridSequence, KeepsTheChosenGridsAndOtherwiseGuessesFromTheirNames) {
    const Stack<String> channels = {u"constant", u"density", u"fog_density", u"Temperature", u"Cd"};
    const Stack<String> velocities = {u"vel", u"v_smoke"};

    const ChannelIndexes first = assignChannels(nullptr, channels.view(), velocities.view());
    EXPECT_EQ(first.absorption, 1);
    EXPECT_EQ(first.emission, 3);
    EXPECT_EQ(first.scattering, 0);
    EXPECT_EQ(first.velocity, 0);

    ChannelSnapshot snapshot;
    snapshot.absorption = String(u"FOG_density");
    snapshot.emission = String(u"flame");
    snapshot.velocity = u"smoke";
    const ChannelIndexes kept = assignChannels(&snapshot, channels.view(), velocities.view());
    EXPECT_EQ(kept.absorption, 2);
    EXPECT_EQ(kept.emission, 3) << "a grid that is gone is guessed again";
    EXPECT_EQ(kept.scattering, 0) << "constant stays constant";
    EXPECT_EQ(kept.velocity, 1);

    const Stack<String> onlyConstant = {u"constant"};
    EXPECT_EQ(assignChannels(nullptr, onlyConstant.view(), {}).absorption, 0);
    const Stack<String> unnamed = {u"constant", u"q", u"r"};
    EXPECT_EQ(assignChannels(nullptr, unnamed.view(), {}).absorption, 1);
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

TEST(VolumeGridSequence, StaysValidWhileTheShownFrameStaysTheSame) {
    constexpr TimeValue S = 10 * T, L = 5 * T;
    const Interval block(0, 100 * T);
    struct Case {
        int mode;
        std::int64_t files;
        TimeValue t;
        Interval expected;
    };
    const Case cases[] = {
        // Hidden before and after the range, and never up to a time at which it shows.
        {HIDE_OUT_OF_RANGE, 3, 2 * T, Interval(0, S - 1)},
        {HIDE_OUT_OF_RANGE, 3, 20 * T, Interval(S + L, 100 * T)},
        {HIDE_OUT_OF_RANGE, 3, S + T, Interval(S + T, S + T)},
        {HIDE_OUT_OF_RANGE, 1, S + T, Interval(S, S + L - T)},
        {HIDE_OUT_OF_RANGE, 1, 2 * T, Interval(0, S - 1)},
        // Frozen at the first frame up to the start, at the last from its own start on.
        {FREEZE_OUT_OF_RANGE, 3, 2 * T, Interval(0, S)},
        {FREEZE_OUT_OF_RANGE, 3, 20 * T, Interval(S + L - T, 100 * T)},
        {FREEZE_OUT_OF_RANGE, 1, 2 * T, block},
        {REPEAT, 3, 2 * T, Interval(2 * T, 2 * T)},
        {PING_PONG, 1, 2 * T, block},
    };
    for (const Case& c : cases) {
        Animation animation;
        animation.mode = c.mode;
        animation.start = S;
        animation.length = L;
        animation.ticksPerFrame = T;
        const Interval valid = getValidity(animation, c.files, c.t, block);
        EXPECT_EQ(valid.Start(), c.expected.Start()) << "mode " << c.mode << ", " << c.files << " files at " << c.t;
        EXPECT_EQ(valid.End(), c.expected.End()) << "mode " << c.mode << ", " << c.files << " files at " << c.t;
    }

    // Whatever the times, a hidden volume never claims a time at which it is shown.
    Animation hide;
    hide.mode = HIDE_OUT_OF_RANGE;
    hide.start = S;
    hide.length = L;
    hide.ticksPerFrame = T;
    const Stack<SequenceFile> files = framesOf({10, 11, 12, 13, 14});
    for (TimeValue t = 0; t < 20 * T; t += 40) {
        const bool shownAtT = selectFrame(files.view(), hide, t).valid;
        const Interval valid = getValidity(hide, files.size(), t, FOREVER);
        for (const TimeValue other : {valid.Start(), valid.End()}) {
            if (other > TIME_NegInfinity && other < TIME_PosInfinity) {
                EXPECT_EQ(selectFrame(files.view(), hide, other).valid, shownAtT) << t << " and " << other;
            }
        }
    }
}

TEST(VolumeGridSequence, BoxesTheIconWhenNoGridGivesBounds) {
    const Pos empty(std::numeric_limits<float>::infinity());
    const Pos inverted(-std::numeric_limits<float>::infinity());
    for (const auto& [shown, minimum, maximum] :
         {std::tuple(false, Pos(0.f), Pos(1.f)), std::tuple(true, empty, inverted)}) {
        const Box3 box = getLocalBox(shown, minimum, maximum, 2.f);
        EXPECT_EQ(box.pmin, Point3(-2.f, -2.f, 0.f));
        EXPECT_EQ(box.pmax, Point3(2.f, 2.f, 0.4f));
    }
    const Box3 bounds = getLocalBox(true, Pos(-1.f, 0.f, 1.f), Pos(3.f), 2.f);
    EXPECT_EQ(bounds.pmin, Point3(-1.f, 0.f, 1.f));
    EXPECT_EQ(bounds.pmax, Point3(3.f, 3.f, 3.f));
}

} // namespace
} // namespace Testing
