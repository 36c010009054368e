// Every setting of the property table shows: in the picture, in what the engine hands back, or in what the plug-ins
// make of it or show in their windows, unless docs/standins.md lists it as one that the stand-in only stores.

#include "tamrixlib/io/path.h"
#include "tests/support/common/folders.h"
#include "tests/support/engine/enginetest.h"

#include <engine/hair.h>
#include <engine/lights.h>
#include <engine/propertydescriptor.h>
#include <engine/renderstate.h>
#include <engine/statistics.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace Tamrix;
using testing::IsEmpty;

namespace Testing {
namespace {

/// A setting to try, with those that it needs to show.
struct Probe {
    PropertyId id;
    Property changed;
    std::vector<std::pair<PropertyId, Property>> setup = {};
    /// In place of the default, where that would never end a render or would equal the change on some machines.
    Optional<Property> baseline = {};
};

/// What a render hands back.
struct Outcome {
    Picture picture;
    /// Tone mapped and stamped.
    Picture shown;
    std::int64_t passes = 0;
    std::int64_t samples = 0;
    int updates = 0;
    bool wroteStatistics = false;
    std::int64_t threads = 0;
    std::int64_t accelerationBuild = 0;
    std::int64_t accelerationNodes = 0;
    std::int64_t instanceTests = 0;
    std::vector<std::string> log;

    bool operator==(const Outcome& other) const = default;
};

class Updates final : public IFrameBufferCallbacks {
public:
    void onUpdate() override { ++count; }
    std::atomic<int> count = 0;
};

/// Keys of the settings that a paragraph of docs/standins.md names, those that end in ".*" standing for all with that
/// beginning.
std::vector<std::string> keysOfParagraph(const std::string& title) {
    std::ifstream file(sourceFolder() + "/docs/standins.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string whole = text.str();
    const std::size_t start = whole.find("**" + title + "**");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = whole.find("\n\n", start);
    const std::string paragraph = whole.substr(start, end - start);
    std::vector<std::string> keys;
    const std::regex quoted("`([A-Za-z0-9_.*]+)`");
    for (auto match = std::sregex_iterator(paragraph.begin(), paragraph.end(), quoted); match != std::sregex_iterator();
         ++match) {
        keys.push_back((*match)[1]);
    }
    return keys;
}

bool isNamed(const std::vector<std::string>& keys, const std::string& key) {
    return std::ranges::any_of(keys, [&](const std::string& named) {
        return named == key || (named.ends_with(".*") && key.starts_with(named.substr(0, named.size() - 1)));
    });
}

/// Something of everything that the engine's own settings act on: a bumped floor and a wall, a faceted ball, a
/// displaced patch, two clear panes, a lamp, a bow of flat hair, a fog, a portal and a sky with a bright patch.
class SettingsWalk : public EngineTest {
protected:
    SettingsWalk() {
        NativeMtlData floor = diffuseMtl(0.5f);
        floor.bump = functionMap([](IShadeContext& c) { return Rgb(std::sin(4.f * c.getPosition().x), 0.f, 0.f); });
        addSquare(floor, placed(Pos::ZERO, 2.f));
        addSquare(diffuseMtl(0.8f), placed(Pos(-1.5f, 0.f, 1.f), 1.f) * AffineTm::rotation(Dir::UNIT_Y, PI / 2.f));

        IGeometryGroup& faceted = scene.getGeometryGroup(-1);
        addFacetedBall(faceted, 4, 8);
        addInstance(faceted, diffuseMtl(0.7f), placed(Pos(0.8f, 0.8f, 0.5f), 0.5f));

        IGeometryGroup& patch = scene.getGeometryGroup(-1);
        DisplacementEntry displacement;
        displacement.map =
            functionMap([](IShadeContext& c) { return Rgb(0.5f + 0.5f * std::sin(9.f * c.getUvw(1).x)); });
        displacement.maximum = 0.3f;
        Testing::addSquare(patch, displacement);
        addInstance(patch, diffuseMtl(0.6f), placed(Pos(-0.8f, -0.8f, 0.1f), 0.6f));

        NativeMtlData clear = diffuseMtl(0.5f);
        clear.opacity = 0.f;
        for (const float height : {1.5f, 1.7f}) {
            addSquare(clear, placed(Pos(0.8f, -0.8f, height), 0.5f));
        }
        addBall(lightMtl(40.f), placed(Pos(-0.5f, 0.5f, 1.2f), 0.2f));

        IGeometryGroup& hair = scene.getGeometryGroup(-1);
        HairData strand;
        strand.renderAsPlanes = true;
        const HairData::GuidePoint bow[] = {{{}, Pos(-1.8f, -1.2f, 0.3f), 0.15f},
                                            {{}, Pos(-0.6f, -0.4f, 0.3f), 0.15f},
                                            {{}, Pos(-1.8f, 0.4f, 0.3f), 0.15f}};
        strand.setFromGuidePoints(bow, hair);
        hair.addPrimitive(strand);
        addInstance(hair, lightMtl(3.f));
        addSquare(EnviroPortalMtlData(), placed(Pos(0.f, 0.f, 2.5f), 1.f));

        scene.setEnvironment({0.f, functionMap([](IShadeContext& c) {
                                  return Rgb(dot(c.getRay().direction, Dir(0.f, 0.6f, 0.8f)) > 0.98f ? 30.f : 0.3f);
                              })});
        struct Fog : Abstract::VolumeShader {
            void shade(IShadeContext&, const Pos& start, const Pos& end, Rgb& color, Rgb& transparency) const override {
                color = Rgb::BLACK;
                transparency = Rgb(std::exp(-0.05f * distance(start, end)));
            }
        };
        scene.addAtmospheric(makeAuto<Fog>());
        camera.createPerspective(lookAt(Pos(0.f, -4.f, 4.f), Pos::ZERO, Dir::UNIT_Z), PI / 3.f);
        frameBuffer.setSize(Pixel(24, 24));
        frameBuffer.setCallbacks(updates);

        const std::string lut = newScratchFolder() + "/invert.cube";
        std::ofstream(lut) << "LUT_3D_SIZE 2\n1 1 1\n0 1 1\n1 0 1\n0 0 1\n1 1 0\n0 1 0\n1 0 0\n0 0 0\n";
        lutPath = String::fromUtf8(lut);
        statisticsPath = newScratchFolder() + "/stats.xml";

        // A state of five passes to resume from.
        renderWith({{Prop::PASS_LIMIT, 5}});
        const std::string state = newScratchFolder() + "/state.txr";
        EXPECT_TRUE(saveRenderState(frameBuffer, Io::Path(String::fromUtf8(state))));
        statePath = String::fromUtf8(state);
    }

    Outcome renderWith(const std::vector<std::pair<PropertyId, Property>>& values) {
        settings->resetToDefaults();
        settings->set(Prop::IMAGE_FILTER_TYPE, 0);
        settings->set(Prop::PASS_LIMIT, 2);
        settings->set(Prop::GI_AA_BALANCE, 4);
        settings->set(Prop::VFB_UPDATE_INTERVAL, 600000);
        for (const auto& [id, value] : values) {
            settings->set(id, value);
        }
        updates->count = 0;
        std::remove(statisticsPath.c_str());
        log->take();
        core->beginRender();
        scene.setCamera(camera);
        core->render();
        core->endRender();
        const Statistics& statistics = core->getStatistics();
        return {getChannel(BEAUTY_CHANNEL),
                getChannel(BEAUTY_CHANNEL, {ImageFlag::DISPLAY, ImageFlag::RENDER_STAMP}),
                statistics.getCounter(StatCounter::PASSES),
                statistics.getCounter(StatCounter::SAMPLES),
                updates->count,
                std::filesystem::exists(statisticsPath),
                statistics.getCounter(StatCounter::RENDER_THREADS),
                statistics.getCounter(StatCounter::ACCELERATION_BUILD),
                statistics.getCounter(StatCounter::ACCELERATION_NODES),
                statistics.getCounter(StatCounter::INSTANCE_TESTS),
                loggedWithoutTimes()};
    }

    /// The render's closing line gives the time that it took, which no two renders share.
    std::vector<std::string> loggedWithoutTimes() {
        const std::regex time("time: [0-9]+ ms$");
        std::vector<std::string> texts = log->take();
        for (std::string& text : texts) {
            text = std::regex_replace(text, time, "time: ms");
        }
        return texts;
    }

    bool shows(const Probe& probe) {
        std::vector<std::pair<PropertyId, Property>> before = probe.setup;
        std::vector<std::pair<PropertyId, Property>> after = probe.setup;
        if (probe.baseline) {
            before.emplace_back(probe.id, *probe.baseline);
        }
        after.emplace_back(probe.id, probe.changed);
        // In this order, for the settings that carry a render over into the next.
        const Outcome unchanged = renderWith(before);
        return !(renderWith(after) == unchanged);
    }

    const SharedPtr<Updates> updates = makeShared<Updates>();
    String lutPath;
    std::string statisticsPath;
    String statePath;
};

TEST_F(SettingsWalk, EverySettingShowsOrIsListedAsStoredOnly) {
    const std::vector<std::pair<PropertyId, Property>> slave = {{Prop::DR_ENABLE, true},
                                                                {Prop::DR_SLAVE_ADDRESSES, Stack<String>{u"10.0.0.1"}}};
    const std::vector<std::pair<PropertyId, Property>> bloomGlare = {{Prop::BLOOM_GLARE_ENABLE, true}};
    const std::vector<std::pair<PropertyId, Property>> sharpening = {{Prop::SHARPENING_BLURRING_ENABLE, true}};
    const Probe probes[] = {
        {Prop::TIME_LIMIT, 1, {{Prop::PASS_LIMIT, 400}}},
        {Prop::PASS_LIMIT, 1},
        {Prop::STATISTICS_FILE, String::fromUtf8(statisticsPath)},
        {Prop::LIGHT_SAMPLES_MULTIPLIER, 5.f},
        {Prop::GI_AA_BALANCE, 8},
        {Prop::MAX_TRANSPARENT_LAYERS, 1},
        {Prop::MAX_RAY_DEPTH, 1},
        {Prop::MAX_SAMPLE_INTENSITY, 0.01f},
        {Prop::EXIT_COLOR, Rgb(1.f, 0.f, 0.f), {{Prop::MAX_RAY_DEPTH, 1}}},
        {Prop::RANDOM_SEED, 7},
        {Prop::RANDOM_SAMPLER, 1},
        {Prop::FULL_SHADING, false},
        {Prop::MAX_NORMAL_DIFFERENCE, 0.f},
        {Prop::TERMINATOR_BUMP_SHARPNESS, 0.f},
        {Prop::TERMINATOR_SHADOW_SHIFT, 1.f},
        {Prop::ENVIRO_DISTANCE, 50.f},
        {Prop::LIGHTS_SAMPLING_MODE, 1},
        {Prop::LIGHTS_ENVIRO_SAMPLER, 1},
        {Prop::LIGHTS_PORTAL_FRACTION, 0.f},
        // The default thread counts follow the machine's cores, which may be as few as the change asks for.
        {Prop::NUM_THREADS, 1, {}, 2},
        {Prop::ACCELERATION_STRUCTURE, 1},
        {Prop::EMBREE_LOW_MEMORY, true},
        {Prop::EMBREE_HIGH_QUALITY, true},
        {Prop::EMBREE_PRECISE, false},
        {Prop::INTERACTIVE_NUM_THREADS, 1, {{Prop::INTERACTIVE, true}, {Prop::INTERACTIVE_PASS_LIMIT, 1}}, 2},
        {Prop::DISPLACEMENT_TYPE, 1},
        {Prop::DISPLACEMENT_SCREEN_SIZE, 20.f},
        {Prop::DISPLACEMENT_AUTO_BUMP, true},
        {Prop::DISPLACEMENT_WORLD_SIZE, 0.05f, {{Prop::DISPLACEMENT_TYPE, 1}}},
        {Prop::HAIR_SUBDIVISIONS, 1},
        {Prop::ISO, 400.f, {{Prop::PHOTOGRAPHIC_EXPOSURE, true}}},
        {Prop::F_STOP, 4.f, {{Prop::PHOTOGRAPHIC_EXPOSURE, true}}},
        {Prop::SHUTTER_SPEED, 10.f, {{Prop::PHOTOGRAPHIC_EXPOSURE, true}}},
        {Prop::PHOTOGRAPHIC_EXPOSURE, true},
        {Prop::EXPOSURE_EV, 1.f},
        {Prop::TONE_MAPPING_ENABLE, false, {{Prop::CONTRAST, 2.f}}},
        {Prop::HIGHLIGHT_COMPRESSION, 3.f},
        {Prop::WHITE_BALANCE, 4000.f},
        {Prop::CONTRAST, 2.f},
        {Prop::COLOR_TINT, Rgb(1.f, 0.5f, 0.5f)},
        {Prop::FILMIC_HIGHLIGHTS, 0.5f},
        {Prop::FILMIC_SHADOWS, 0.5f},
        {Prop::SATURATION, -0.5f},
        {Prop::VIGNETTE_INTENSITY, 2.f},
        {Prop::VIGNETTE_FALLOFF, 1.f, {{Prop::VIGNETTE_INTENSITY, 2.f}}},
        {Prop::LUT_ENABLE, true, {{Prop::LUT_PATH, lutPath}}},
        {Prop::LUT_OPACITY, 0.5f, {{Prop::LUT_PATH, lutPath}, {Prop::LUT_ENABLE, true}}},
        {Prop::LUT_PATH, lutPath, {{Prop::LUT_ENABLE, true}}},
        {Prop::LUT_CONVERT_TO_LOG, true, {{Prop::LUT_PATH, lutPath}, {Prop::LUT_ENABLE, true}}},
        {Prop::BLOOM_GLARE_ENABLE, true},
        {Prop::BLOOM_INTENSITY, 5.f, bloomGlare},
        {Prop::GLARE_INTENSITY, 5.f, bloomGlare},
        {Prop::GLARE_STREAK_COUNT, 7, bloomGlare},
        {Prop::GLARE_ROTATION, 50.f, bloomGlare},
        {Prop::GLARE_STREAK_BLUR, 1.f, bloomGlare},
        {Prop::BLOOM_GLARE_COLOR_INTENSITY, 1.f, bloomGlare},
        {Prop::BLOOM_GLARE_COLOR_SHIFT, 0.1f, bloomGlare},
        {Prop::BLOOM_GLARE_THRESHOLD, 0.2f, bloomGlare},
        {Prop::BLOOM_GLARE_HALF_FLOAT, true, bloomGlare},
        {Prop::SHARPENING_BLURRING_ENABLE, true},
        {Prop::SHARPENING_AMOUNT, 3.f, sharpening},
        {Prop::SHARPENING_RADIUS, 2.f, sharpening},
        {Prop::BLURRING_RADIUS, 3.f, sharpening},
        {Prop::IMAGE_FILTER_TYPE, 2},
        {Prop::IMAGE_FILTER_WIDTH, 4.f, {{Prop::IMAGE_FILTER_TYPE, 2}}},
        {Prop::HIGHLIGHT_CLAMPING, 0.5f},
        {Prop::RENDER_STAMP_USE, true},
        {Prop::RENDER_STAMP, u"Another text", {{Prop::RENDER_STAMP_USE, true}}},
        {Prop::VFB_UPDATE_INTERVAL, 10, {{Prop::PASS_LIMIT, 400}}},
        {Prop::RENDER_SELECTED_MODE, 1},
        {Prop::RENDER_SELECTED_OBJECT_ID, 5, {{Prop::RENDER_SELECTED_MODE, 2}}},
        {Prop::RENDER_SELECTED_INCLUDE_MODE, false, {{Prop::RENDER_SELECTED_MODE, 3}}},
        {Prop::INTERACTIVE, true, {{Prop::INTERACTIVE_PASS_LIMIT, 1}}},
        {Prop::INTERACTIVE_PASS_LIMIT, 1, {{Prop::INTERACTIVE, true}}, 2},
        {Prop::START_AFRESH, false},
        {Prop::RESUME_FILENAME, statePath, {{Prop::START_AFRESH, false}}},
        {Prop::INTERACTIVE_SUBSAMPLING, 2, {{Prop::INTERACTIVE, true}, {Prop::INTERACTIVE_PASS_LIMIT, 1}}},
        {Prop::DR_ENABLE, true},
        {Prop::DR_SLAVE_ADDRESSES, Stack<String>{u"10.0.0.1"}, {{Prop::DR_ENABLE, true}}},
        {Prop::DR_SLAVE_RESOLVED_NAMES, Stack<String>{u"render-1"}, slave},
        {Prop::DR_SLAVE_ENABLED, Stack<bool>{false}, slave, Stack<bool>{true}},
        {Prop::DR_SYNCH_INTERVAL, 5, {{Prop::DR_ENABLE, true}}},
        {Prop::DR_SEARCH_DURING_RENDER, true, {{Prop::DR_ENABLE, true}}},
        {Prop::DR_RETAIN_EXR, true, {{Prop::DR_ENABLE, true}}},
        {Prop::DR_STRIPES, true, {{Prop::DR_ENABLE, true}}},
        {Prop::DR_MAX_PIXELS, 2000, {{Prop::DR_ENABLE, true}}},
    };
    const std::vector<std::string> storedOnly = keysOfParagraph("Only stored.");
    const std::vector<std::string> ofThePlugins = keysOfParagraph("Read by the plug-ins.");
    // Each of these has a test of its window.
    const std::vector<std::string> inWindows = keysOfParagraph("Shown in the plug-in's windows.");
    const std::vector<std::string> ofTheWindow = keysOfParagraph("Shown by the engine's window.");
    ASSERT_FALSE(storedOnly.empty());
    ASSERT_FALSE(ofThePlugins.empty());
    ASSERT_FALSE(inWindows.empty());
    ASSERT_FALSE(ofTheWindow.empty());
    // Were two renders of the same settings to differ, every setting would seem to show.
    ASSERT_TRUE(renderWith({}) == renderWith({})) << "the same settings render differently";

    std::vector<std::string> unshown;
    for (const PropertyDescriptor& setting : PropertyDescriptor::getAll()) {
        const std::string key = setting.key.toUtf8().cStr();
        const auto probe = std::ranges::find(probes, setting.id, &Probe::id);
        if (probe != std::end(probes)) {
            EXPECT_TRUE(shows(*probe)) << key;
            EXPECT_FALSE(isNamed(storedOnly, key)) << key << " shows, and is listed as stored only";
            EXPECT_FALSE(isNamed(ofThePlugins, key)) << key << " shows, and is listed as never read by the engine";
        } else if (!isNamed(storedOnly, key) && !isNamed(ofThePlugins, key) && !isNamed(inWindows, key) &&
                   !isNamed(ofTheWindow, key)) {
            unshown.push_back(key);
        }
    }
    std::ranges::sort(unshown);
    EXPECT_THAT(unshown, IsEmpty()) << "neither shown nor listed as stored only";
}

} // namespace
} // namespace Testing
