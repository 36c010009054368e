#include "tamrixlib/common/exception.h"
#include "tamrixlib/image/layeredexr.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/thread/scheduler.h"
#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"
#include "tests/support/engine/enginetest.h"
#include "tests/support/engine/shapes.h"

#include <engine/library.h>
#include <engine/renderelement.h>
#include <engine/renderstate.h>
#include <engine/statistics.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <gmock/gmock.h>

#include <sys/resource.h>

using namespace Tamrix;

namespace Testing {
namespace {

class Render : public EngineTest {
protected:
    static constexpr int PICTURE_SIZE = 48;

    Render() {
        frameBuffer.setSize(Pixel(PICTURE_SIZE, PICTURE_SIZE));
        scene.setCamera(camera);
        scene.setEnvironment({0.f, functionMap([](IShadeContext& c) { return Rgb(absolute(c.getRay().direction)); })});
        addBall(glassMtl());
        addSquare(diffuseMtl(0.5f), placed(Pos(0.f, 0.f, -1.f), 5.f));
        addBall(lightMtl(20.f), placed(Pos(3.f, 0.f, 3.f), 0.5f));
    }

    std::int64_t getPasses() const { return core->getStatistics().getCounter(StatCounter::PASSES); }
};

struct Listener : IFrameBufferCallbacks {
    explicit Listener(Function<void()> action) : action(std::move(action)) {}
    void onUpdate() override { action(); }

    const Function<void()> action;
};

TEST_F(Render, SameSeedGivesTheSamePictureOnOneAndEightThreads) {
    settings->set(Prop::NUM_THREADS, 1);
    const Picture alone = render(4);
    settings->set(Prop::NUM_THREADS, 8);
    EXPECT_TRUE(render(4) == alone);
    settings->set(Prop::RANDOM_SEED, 5);
    EXPECT_FALSE(render(4) == alone);
}

TEST_F(Render, CountsTheThreadsThatTheSettingsOfEachKindOfRenderAsk) {
    // A positive count takes that many workers at most, 0 all of them, a negative one leaves that many out, and a
    // render always has one.
    const int available = Scheduler::highPriorityInstance().parallelWorkerThreadsCount();
    const int allButOne = std::max(available - 1, 1);
    const auto threadsOf = [&](const bool interactive, const int wanted) {
        settings->set(Prop::INTERACTIVE, interactive);
        settings->set(Prop::INTERACTIVE_PASS_LIMIT, 1);
        settings->set(interactive ? Prop::INTERACTIVE_NUM_THREADS : Prop::NUM_THREADS, wanted);
        render(1);
        return core->getStatistics().getCounter(StatCounter::RENDER_THREADS);
    };
    EXPECT_EQ(threadsOf(false, 2), std::min(2, available));
    EXPECT_EQ(threadsOf(false, 0), available);
    EXPECT_EQ(threadsOf(false, -1), allButOne);
    EXPECT_EQ(threadsOf(false, -1024), 1);
    EXPECT_EQ(threadsOf(false, 1024), available);
    EXPECT_EQ(threadsOf(true, 1), 1);
    EXPECT_EQ(threadsOf(true, -1), allButOne);
}

TEST_F(Render, BuildsTheAccelerationStructuresAsTheSettingsSay) {
    IGeometryGroup& group = scene.getGeometryGroup(-1);
    addFacetedBall(group, 96, 192);
    addInstance(group, diffuseMtl(0.5f), placed(Pos(0.f, 0.f, 1.f), 1.f));
    struct Built {
        Picture picture;
        std::int64_t memory = 0;
        std::int64_t way = 0;
        std::int64_t groups = 0;
    };
    const auto build = [&](const bool lowMemory, const bool highQuality, const bool precise) {
        settings->set(Prop::EMBREE_LOW_MEMORY, lowMemory);
        settings->set(Prop::EMBREE_HIGH_QUALITY, highQuality);
        settings->set(Prop::EMBREE_PRECISE, precise);
        Picture picture = render(1);
        const Statistics& statistics = core->getStatistics();
        return Built{std::move(picture), statistics.getCounter(StatCounter::ACCELERATION_MEMORY),
                     statistics.getCounter(StatCounter::ACCELERATION_BUILD),
                     statistics.getCounter(StatCounter::BUILT_GROUPS)};
    };
    // Embree's numbers for its flags and qualities.
    constexpr int COMPACT = 2;
    constexpr int ROBUST = 4;
    constexpr int MEDIUM = 256 * 1;
    constexpr int HIGH = 256 * 2;
    const Built usual = build(false, false, true);
    ASSERT_GT(usual.memory, 0);
    EXPECT_EQ(usual.way, ROBUST + MEDIUM);
    EXPECT_EQ(build(false, false, true).groups, 0);

    const Built compact = build(true, false, true);
    EXPECT_EQ(compact.way, COMPACT + ROBUST + MEDIUM);
    const Built better = build(false, true, true);
    EXPECT_EQ(better.way, ROBUST + HIGH);
    const Built quick = build(false, false, false);
    EXPECT_EQ(quick.way, MEDIUM);
    // Every group is built again in the new way, and rays find the same surfaces in all of them.
    for (const Built* other : {&compact, &better, &quick}) {
        EXPECT_EQ(other->groups, 4);
        EXPECT_TRUE(isNear(other->picture.mean(), usual.picture.mean(), 1e-3f));
    }
    // The device's memory is that of every scene of the process, so only that of builds in a row can be compared.
    EXPECT_LT(compact.memory, build(false, false, true).memory);

    // An interactive render builds the scene of its instances anew after every move, fast, unless quality is asked
    // for. Its groups and what rays find stay the same.
    constexpr int DYNAMIC = 1;
    constexpr int LOW = 0;
    settings->set(Prop::INTERACTIVE, true);
    settings->set(Prop::INTERACTIVE_PASS_LIMIT, 1);
    const Built interactive = build(false, false, true);
    EXPECT_EQ(interactive.way, DYNAMIC + ROBUST + LOW);
    EXPECT_EQ(interactive.groups, 0);
    EXPECT_TRUE(isNear(interactive.picture.mean(), usual.picture.mean(), 1e-3f));
    EXPECT_EQ(build(false, true, true).way, ROBUST + HIGH);
}

TEST_F(Render, CountsOnlyTheMemoryOfTheScenesThatRemainOnceAnotherInstanceHasGone) {
    const auto commitAgain = [&] {
        render(1);
        return core->getStatistics().getCounter(StatCounter::ACCELERATION_MEMORY);
    };
    const std::int64_t alone = commitAgain();
    ASSERT_GT(alone, 0);
    {
        // Embree takes a while to let go of a scene of many instances, on a worker, after the instance has gone.
        const auto otherSettings = makeShared<MemorySettings>();
        otherSettings->set(Prop::PASS_LIMIT, 1);
        const SharedPtr<ICore> other = Library::createCore(u"Other", otherSettings, log);
        other->getFrameBuffer().setSize(Pixel(16, 16));
        other->getScene().setCamera(camera);
        IGeometryGroup& group = other->getScene().getGeometryGroup(-1);
        group.addPrimitive(SphereData());
        group.addInstances(50000, [](const int i) {
            return InstanceDescription{placed(Pos(float(i % 256), float(i / 256), 0.f), 0.4f), nullptr, {}, {}};
        });
        other->beginRender();
        other->render();
        other->endRender();
        ASSERT_GT(other->getStatistics().getCounter(StatCounter::ACCELERATION_MEMORY), alone);
        other->getScene().clear();
    }
    EXPECT_EQ(commitAgain(), alone);
}

TEST_F(Render, ResumingGivesThePictureOfAnUnbrokenRender) {
    const Picture unbroken = render(2);
    render(1);
    settings->set(Prop::PASS_LIMIT, 2);
    core->beginRender(RenderStart::RESUME);
    core->render();
    EXPECT_TRUE(getChannel(BEAUTY_CHANNEL) == unbroken);
    EXPECT_EQ(core->getStatistics().getCounter(StatCounter::SAMPLES), PICTURE_SIZE * PICTURE_SIZE);
}

TEST_F(Render, RendersResumeWhileTheyAreNotToStartAfresh) {
    const Picture unbroken = render(2);
    render(1);
    settings->set(Prop::START_AFRESH, false);
    settings->set(Prop::PASS_LIMIT, 2);
    core->beginRender();
    core->render();
    EXPECT_TRUE(getChannel(BEAUTY_CHANNEL) == unbroken);
    EXPECT_EQ(getPasses(), 2);

    // From the state that the settings name, when there is one.
    const std::string state = newScratchFolder() + "/state.txr";
    ASSERT_TRUE(saveRenderState(frameBuffer, Io::Path(String::fromUtf8(state))));
    settings->set(Prop::START_AFRESH, true);
    render(1);
    settings->set(Prop::START_AFRESH, false);
    settings->set(Prop::RESUME_FILENAME, String::fromUtf8(state));
    settings->set(Prop::PASS_LIMIT, 2);
    core->beginRender();
    core->render();
    EXPECT_TRUE(getChannel(BEAUTY_CHANNEL) == unbroken);
    EXPECT_EQ(core->getStatistics().getCounter(StatCounter::SAMPLES), 0);
}

/// The peak of the memory that the process has held, in bytes.
std::int64_t peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::int64_t(usage.ru_maxrss) * 1024;
}

TEST_F(Render, AStateWhoseHeaderClaimsAnotherSizeIsRefusedBeforeItsPixelsAreRead) {
    const Picture rendered = render(1);
    const std::string state = newScratchFolder() + "/state.txr";
    ASSERT_TRUE(saveRenderState(frameBuffer, Io::Path(String::fromUtf8(state))));
    Expected<Array<uint8_t>> bytes = Io::readBinaryFile(Io::Path(String::fromUtf8(state)));
    ASSERT_TRUE(bytes);

    // The header's "dataWindow" box (four 32-bit corners after its name, type and size) claims 8192 x 4096 pixels.
    const std::string_view name("dataWindow\0box2i\0", 17);
    const auto found = std::search(bytes->begin(), bytes->end(), name.begin(), name.end());
    ASSERT_NE(found, bytes->end());
    const std::int32_t claimed[4] = {0, 0, 8191, 4095};
    std::memcpy(&*found + name.size() + 4, claimed, sizeof(claimed));
    const std::string damaged = newScratchFolder() + "/damaged.txr";
    Io::writeBinaryFile(Io::Path(String::fromUtf8(damaged)), *bytes);

    const std::int64_t before = peakMemory();
    EXPECT_FALSE(loadRenderState(frameBuffer, Io::Path(String::fromUtf8(damaged))));
    EXPECT_LT(peakMemory() - before, std::int64_t(64) << 20) << "the claimed pixels take over a gigabyte";
    EXPECT_TRUE(getChannel(BEAUTY_CHANNEL) == rendered);
}

TEST_F(Render, AStateKeepsEveryElementWhateverItsName) {
    const String longName(u'a', 300);
    const String names[] = {longName, longName + u"b", u"Tab\tand\r\nreturn", longName};
    for (const String& name : names) {
        RenderElementData element;
        element.pass = RenderPass::COMPONENTS;
        element.directDiffuse = element.indirectDiffuse = true;
        element.name = name;
        ASSERT_TRUE(frameBuffer.addElement(element));
    }
    render(1);
    std::vector<Picture> rendered;
    for (int channel = 0; channel < std::ssize(names); ++channel) {
        rendered.push_back(getChannel(channel));
    }
    const Io::Path state(String::fromUtf8(newScratchFolder() + "/state.txr"));
    ASSERT_TRUE(saveRenderState(frameBuffer, state));

    // The number in front keeps the names apart after the cut, which leaves each channel's name 255 bytes.
    const Stack<ExrLayer> layers = loadLayeredExr(
        state, {.size = Pixel(PICTURE_SIZE, PICTURE_SIZE), .wanted = [](const String&) { return true; }});
    std::vector<String> layerNames;
    for (const ExrLayer& layer : layers) {
        layerNames.push_back(layer.name);
    }
    const String cut(u'a', 251);
    EXPECT_THAT(layerNames, testing::ElementsAre(u"", u"0_" + cut, u"1_" + cut, u"2_Tab_and__return", u"3_" + cut,
                                                 u"tamrix_passes"));

    // Each element comes back from it.
    settings->set(Prop::RANDOM_SEED, 5);
    render(1);
    ASSERT_FALSE(getChannel(0) == rendered[0]);
    ASSERT_TRUE(loadRenderState(frameBuffer, state));
    for (int channel = 0; channel < std::ssize(names); ++channel) {
        EXPECT_TRUE(getChannel(channel) == rendered[channel]) << channel;
    }
}

TEST_F(Render, AStateThatCannotBeResumedFromIsSaidOnceWithItsReason) {
    const Picture rendered = render(1);
    const std::string folder = newScratchFolder();
    const std::string state = folder + "/state.txr";
    ASSERT_TRUE(saveRenderState(frameBuffer, Io::Path(String::fromUtf8(state))));
    std::string bytes = readRealFile(state);
    // Its first attribute's size claims 2 GiB of the 496 bytes that follow it.
    const std::size_t size = bytes.find('\0', bytes.find('\0', 8) + 1) + 1;
    const std::int32_t claimed = 0x7fffffff;
    std::memcpy(&bytes[size], &claimed, sizeof(claimed));
    bytes.resize(size + 4 + 496);
    const std::string damaged = folder + "/damaged.txr";
    writeRealFile(damaged, bytes);

    const std::string attribute = bytes.substr(8, bytes.find('\0', 8) - 8);
    const std::string reason = "Error reading image '" + damaged + "' -- its attribute \"" + attribute +
                               "\" claims 2147483647 bytes, more than the 496 that follow it.";
    String error;
    EXPECT_FALSE(loadRenderState(frameBuffer, Io::Path(String::fromUtf8(damaged)), &error));
    EXPECT_EQ(error.toStdString(), reason);
    EXPECT_TRUE(getChannel(BEAUTY_CHANNEL) == rendered);

    log->take();
    settings->set(Prop::RESUME_FILENAME, String::fromUtf8(damaged));
    core->beginRender(RenderStart::RESUME);
    core->render();
    core->endRender();
    const std::vector<std::string> said = log->take();
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [&](const std::string& text) { return text.find("damaged.txr") != std::string::npos; }),
              1);
    EXPECT_THAT(said, testing::Contains("The render state " + damaged + " cannot be resumed from: " + reason));
}

TEST_F(Render, StopAndAbortEndARenderWithinAPixelOnEachThread) {
    constexpr int EVALUATIONS_BEFORE_REQUEST = 100;
    std::atomic<int> evaluations = 0;
    Function<void()> request;
    addSquare(diffuseMtl({0.f, functionMap([&](IShadeContext&) {
                              if (++evaluations == EVALUATIONS_BEFORE_REQUEST) {
                                  request();
                              }
                              return Rgb::BLACK;
                          })}),
              placed(Pos(0.f, 0.f, 5.f), 5.f));
    settings->set(Prop::NUM_THREADS, 1);
    for (const auto& [end, state] :
         {std::pair(&ICore::stop, ResultState::STOPPED), {&ICore::abort, ResultState::UNFINISHED}}) {
        evaluations = 0;
        request = [this, end = end] { (*core.*end)(); };
        core->beginRender();
        EXPECT_EQ(core->getResultState(), ResultState::OK);
        core->render();
        EXPECT_EQ(core->getResultState(), state);
        EXPECT_LE(evaluations, EVALUATIONS_BEFORE_REQUEST + settings->getInt(Prop::GI_AA_BALANCE));
    }
}

TEST_F(Render, EndlessRenderCanBeWatchedAndStoppedFromAnotherThread) {
    std::promise<void> pixelsArrived;
    std::once_flag once;
    frameBuffer.setCallbacks(makeShared<Listener>([&] { std::call_once(once, [&] { pixelsArrived.set_value(); }); }));
    core->beginRender();
    std::future<void> rendering = std::async(std::launch::async, [this] { core->render(); });

    EXPECT_EQ(pixelsArrived.get_future().wait_for(std::chrono::minutes(2)), std::future_status::ready);
    EXPECT_GT(getChannel(BEAUTY_CHANNEL).mean().g, 0.f);
    EXPECT_GT(core->getStatistics().getCounter(StatCounter::RAYS), 0);
    EXPECT_EQ(core->getStatistics().getRenderState().phase, RenderPhase::RENDERING);
    core->reapplyPostprocessing();
    core->stop();
    rendering.get();
    EXPECT_TRUE(core->getStatistics().getRenderState().running);
    core->endRender();
    EXPECT_FALSE(core->getStatistics().getRenderState().running);
}

TEST_F(Render, StopBeforeTheFirstPassHoldsAndTheNextRenderIsWhole) {
    core->beginRender();
    core->abort();
    core->stop();
    core->render();
    EXPECT_EQ(core->getResultState(), ResultState::UNFINISHED);
    EXPECT_EQ(getPasses(), 0);
    EXPECT_EQ(render(2).mean().a, 1.f);
}

TEST_F(Render, TimeLimitLetsTheFirstPassFinish) {
    settings->set(Prop::TIME_LIMIT, 1);
    core->beginRender();
    core->render();
    EXPECT_EQ(core->getResultState(), ResultState::OK);
    EXPECT_GE(getPasses(), 1);
    EXPECT_EQ(getChannel(ALPHA_CHANNEL).mean().r, 1.f);
}

TEST_F(Render, UpdatesArePaced) {
    std::atomic<int> updates = 0;
    frameBuffer.setCallbacks(makeShared<Listener>([&] { ++updates; }));
    settings->set(Prop::VFB_UPDATE_INTERVAL, 600000);
    render(2);
    EXPECT_EQ(getPasses(), 2);
    EXPECT_GE(updates, 2) << "after the first pass and at the end";
    EXPECT_LE(updates, 3) << "and for the first tile, but not for each of the 18";
}

/// The side of the largest squares, of at most `side` pixels, in which all pixels are alike.
int getSquareSide(const Picture& picture, const int side) {
    for (int y = 0; y < picture.pixels.height(); ++y) {
        for (int x = 0; x < picture.pixels.width(); ++x) {
            if (!(picture.at(x, y) == picture.at(x - x % side, y - y % side))) {
                return side > 1 ? getSquareSide(picture, side / 2) : 0;
            }
        }
    }
    return side;
}

TEST_F(Render, InteractiveSubsamplingShowsCoarserPicturesBeforeTheFirstPass) {
    std::vector<Picture> shown;
    frameBuffer.setCallbacks(makeShared<Listener>([&] { shown.push_back(getChannel(BEAUTY_CHANNEL)); }));
    settings->set(Prop::INTERACTIVE, true);
    settings->set(Prop::INTERACTIVE_PASS_LIMIT, 1);
    settings->set(Prop::NUM_THREADS, 1);
    settings->set(Prop::INTERACTIVE_NUM_THREADS, 1);
    const Picture plain = render(1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(getSquareSide(shown.front(), 8), 1);

    shown.clear();
    settings->set(Prop::INTERACTIVE_SUBSAMPLING, 2);
    EXPECT_TRUE(render(1) == plain);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(getSquareSide(shown[0], 8), 4);
    EXPECT_EQ(getSquareSide(shown[1], 8), 2);
    EXPECT_EQ(getSquareSide(shown.back(), 8), 1);
    EXPECT_TRUE(shown.back() == plain);
    EXPECT_EQ(getPasses(), 1);

    settings->set(Prop::INTERACTIVE, false);
    shown.clear();
    render(1);
    EXPECT_EQ(getSquareSide(shown.front(), 8), 1) << "only interactive renders are subsampled";
}

TEST_F(Render, ExceptionOfAMapEndsTheRenderAndTheNextOneWorks) {
    const IInstance& faulty =
        addBall(diffuseMtl({0.f, functionMap([](IShadeContext&) -> Rgb { throw Exception(u"No"); })}),
                placed(Pos(0.f, 0.f, 3.f)));
    EXPECT_THROW(render(), Exception);
    EXPECT_EQ(core->getResultState(), ResultState::UNFINISHED);
    scene.remove(&faulty.getGroup());
    EXPECT_GT(render(2).center().g, 0.f);
}

TEST_F(Render, WritesItsStatisticsWhereTheSettingsSay) {
    const String path = String::fromUtf8(newScratchFolder() + "/stats.xml");
    settings->set(Prop::STATISTICS_FILE, path);
    render(3);
    const Expected<String> text = Io::readTextFile(Io::Path(path));
    ASSERT_TRUE(text.hasValue());
    EXPECT_TRUE(text->contains(u"<counter name=\"passes\" value=\"2\"/>")) << text->toUtf8().cStr();
    EXPECT_TRUE(
        text->contains(u"<counter name=\"samples\" value=\"" + toStr(2 * PICTURE_SIZE * PICTURE_SIZE) + u"\"/>"))
        << text->toUtf8().cStr();

    // Where it cannot be written, the render still ends as it should.
    settings->set(Prop::STATISTICS_FILE, path + u"/inside/a/file");
    EXPECT_NO_THROW(render(3));
    EXPECT_EQ(getPasses(), 2);
}

} // namespace
} // namespace Testing
