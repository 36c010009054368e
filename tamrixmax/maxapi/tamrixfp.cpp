#include "tamrixmax/maxapi/tamrixfp.h"

#include "tamrixlib/color/colorscience.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/textstream.h"
#include "tamrixlib/platform/winapi.h"
#include "tamrixlib/thread/mainthread.h"
#include "tamrixlib/utility/optional.h"
#include "tamrixlib/version.h"
#include "tamrixmax/core/environment.h"
#include "tamrixmax/fbwindows/dockedfbwindow.h"
#include "tamrixmax/fbwindows/resume.h"
#include "tamrixmax/fbwindows/saveall.h"
#include "tamrixmax/lister/lister.h"
#include "tamrixmax/maxapi/classdesc.h"
#include "tamrixmax/maxapi/sceneexport.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/renderelements/lightmixsetup.h"
#include "tamrixmaxshared/bitmaps.h"
#include "tamrixmaxshared/contract/refmessages.h"
#include "tamrixmaxshared/framebuffercopy.h"

#include <engine/core.h>
#include <engine/drslave.h>
#include <engine/framebuffer.h>
#include <engine/lightmixsetup.h>
#include <engine/propertyids.h>
#include <engine/renderstate.h>
#include <engine/statistics.h>
#include <host/interface.h>
#include <host/log.h>
#include <host/paramblock.h>
#include <host/scriptvalue.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Tamrix {

namespace {

enum : FunctionID {
    SHOW_VFB = 100,
    RESUME_RENDER = 101,
    LOAD_AND_RESUME = 102,
    DUMP_VFB = 103,
    SET_DISPLAYED_CHANNEL = 105,
    GET_VFB_CONTENT = 106,
    RESET_SETTINGS = 107,
    EXPORT_SCENE = 109,
    GET_TAMRIX_VERSION = 110,
    GET_STATISTIC = 111,
    GET_SLAVE_FRAME = 112,
    GET_SLAVE_CAMERA = 113,
    GET_SCENE_FILENAME = 114,
    GET_BLACKBODY_COLOR = 115,
    LOAD_DR_IP_FILE = 116,
    START_INTERACTIVE = 117,
    START_INTERACTIVE_DOCKED = 118,
    STOP_RENDER = 119,
    GET_RENDER_TYPE = 121,
    REPARSE_INTERACTIVE = 122,
    GET_SLAVE_REGION = 123,
    SAVE_ALL_ELEMENTS = 124,
    SHOW_LIGHT_MIX_SETUP_DIALOG = 125,
    GET_SLAVE_IMAGE_SIZE = 126,
    SHOW_LISTER_DIALOG = 127,
    GET_VERSION_NUMBER = 200,
    GET_VERSION_STRING = 201,
    GET_VERSION_MAJOR_NUMBER = 202,
    GET_VERSION_MINOR_NUMBER = 203,
    GET_VERSION_BUILD_TYPE = 204,
};

constexpr int NOT_ACTIVE = 1;

/// What `getStatistic` answers, by the number that scripts pass.
enum class ScriptStatistic {
    PASSES = 0,
    UNIQUE_PRIMITIVES = 1,
    INSTANCED_PRIMITIVES = 2,
    RAYS_PER_SECOND = 3,
    RAYS_PER_SAMPLE = 4,
    TOTAL_TIME = 5,
    RENDERING_TIME = 6,
    NOISE_LEVEL = 7,
    REMAINING_TIME = 8,
};

/// The engine counts the noise level in thousandths, and -1 while it has not measured it.
constexpr std::int64_t NOISE_NOT_MEASURED = -1;
constexpr float NOISE_LEVEL_UNIT = 0.001f;
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float COLDEST_BLACKBODY = 1000.f;
constexpr float HOTTEST_BLACKBODY = 99000.f;
/// The render-state phase whose remaining time the last statistic is.
constexpr RenderPhase TIMED_PHASE = RenderPhase::RENDERING;
constexpr int PHASE_COUNT = int(RenderPhase::CLEANUP) + 1;
constexpr double MILLISECONDS = 1000.;

FPParamDef argument(const MCHAR* const name, const ParamType2 type, const MCHAR* const description) {
    return {name, type, description};
}

constexpr const MCHAR* TXR_FILENAME = u".txr Filename to load/save";

/// The arguments of one call, in the types that the functions take. The host may pass no list at all to a function
/// without arguments, so the list is only looked at when an argument is read; one read from no list is out of range,
/// as it is from a list that is too short.
class Arguments {
public:
    explicit Arguments(const FPParams* const params) : params(params) {}

    int integer(const int i) const { return at(i).i; }
    bool flag(const int i) const { return integer(i) != 0; }
    float number(const int i) const { return at(i).f; }
    String text(const int i) const {
        const MCHAR* const chars = at(i).s;
        return chars ? String(chars) : String();
    }

private:
    const FPValue& at(const int i) const {
        static const FPParams NONE;
        return (params ? *params : NONE).params[i];
    }

    const FPParams* params;
};

/// The value keeps the pointer, not the text: `text` must stay valid until the caller has read it.
void loadText(FPValue& result, const MCHAR* const text) {
    result.Load(TYPE_STRING, text);
}

/// A function of the interface: how scripts see it, and how a call of theirs reaches the implementation.
struct FunctionRow {
    FPFunctionDef definition;
    /// Calls the function with the script's arguments and loads what it answers into the result.
    void (*invoke)(TamrixFp& fp, const Arguments& arguments, FPValue& result);
};

const std::vector<FunctionRow>& functionRows() {
    using A = const Arguments&;
    static const std::vector<FunctionRow> rows = {
        {{SHOW_VFB, u"showVfb", u"Show Virtual Frame Buffer", TYPE_INT, {argument(u"show", TYPE_BOOL, u"show")}},
         [](TamrixFp& fp, A a, FPValue& result) { result.Load(TYPE_INT, fp.showVfb(a.flag(0))); }},
        {{RESUME_RENDER, u"resumeRender", u"Resume rendering from last VFB", TYPE_INT},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT, fp.resumeRender()); }},
        {{LOAD_AND_RESUME,
          u"loadAndResume",
          u"Load VFB from disk and resume rendering",
          TYPE_INT,
          {argument(u"txrFilename", TYPE_STRING, TXR_FILENAME)}},
         [](TamrixFp& fp, A a, FPValue& result) { result.Load(TYPE_INT, fp.loadAndResume(a.text(0))); }},
        {{DUMP_VFB,
          u"dumpVfb",
          u"Dump VFB to disk (suspend render)",
          TYPE_INT,
          {argument(u"txrFilename", TYPE_STRING, TXR_FILENAME)}},
         [](TamrixFp& fp, A a, FPValue& result) { result.Load(TYPE_INT, fp.dumpVfb(a.text(0))); }},
        {{SET_DISPLAYED_CHANNEL,
          u"setDisplayedChannel",
          u"Set displayed render channel",
          TYPE_INT,
          {argument(u"channel", TYPE_INT, u"Channel to display")}},
         [](TamrixFp& fp, A a, FPValue& result) { result.Load(TYPE_INT, fp.setDisplayedChannel(a.integer(0))); }},
        {{GET_VFB_CONTENT,
          u"getVfbContent",
          u"Get contents of VFB",
          TYPE_VALUE,
          {argument(u"channel", TYPE_INT, u"VFB channel to use"),
           argument(u"toneMapping", TYPE_BOOL, u"use tonemapping?"),
           argument(u"renderStamp", TYPE_BOOL, u"use renderstamp?")}},
         [](TamrixFp& fp, A a, FPValue& result) {
             result.Load(TYPE_VALUE, fp.getVfbContent(a.integer(0), a.flag(1), a.flag(2)));
         }},
        {{RESET_SETTINGS, u"resetSettings", u"Reset renderer settings", TYPE_INT},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT, fp.resetSettings()); }},
        {{EXPORT_SCENE,
          u"exportScene",
          u"Export scene to standalone format",
          TYPE_INT,
          {{u"filename", TYPE_FILENAME, u"Filename where to export"},
           {u"renderImmediately", TYPE_BOOL, u"Render Immediately"}}},
         [](TamrixFp& fp, A a, FPValue& result) { result.Load(TYPE_INT, fp.exportScene(a.text(0), a.flag(1))); }},
        {{GET_TAMRIX_VERSION, u"getTamrixVersion", u"Returns a string with the Tamrix version", TYPE_STRING},
         [](TamrixFp& fp, A, FPValue& result) { loadText(result, fp.getTamrixVersion()); }},
        {{GET_STATISTIC,
          u"getStatistic",
          u"Returns one of the scene statistics",
          TYPE_DOUBLE,
          {argument(u"statisticId", TYPE_INT, u"ID of the statistic to return")}},
         [](TamrixFp& fp, A a, FPValue& result) { result.Load(TYPE_DOUBLE, fp.getStatistic(a.integer(0))); }},
        {{GET_SLAVE_FRAME, u"getSlaveFrame", u"Current frame", TYPE_INT},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT, fp.getSlaveFrame()); }},
        {{GET_SLAVE_CAMERA, u"getSlaveCamera", u"Slave Camera", TYPE_STRING},
         [](TamrixFp& fp, A, FPValue& result) { loadText(result, fp.getSlaveCamera()); }},
        {{GET_SLAVE_REGION, u"getSlaveRegion", u"Slave render region", TYPE_VALUE},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_VALUE, fp.getSlaveRegion()); }},
        {{GET_SCENE_FILENAME, u"getSceneFilename", u"Current filename of the scene rendered on slave", TYPE_STRING},
         [](TamrixFp& fp, A, FPValue& result) { loadText(result, fp.getSceneFilename()); }},
        {{GET_BLACKBODY_COLOR,
          u"getBlackbodyColor",
          u"Returns temperature of black body emission for an object with given kelvin temperature. Returned values "
          u"are in sRGB linear space (without gamma correction)",
          TYPE_COLOR_BV,
          {argument(u"temperature", TYPE_FLOAT, u"Kelvin temperature")}},
         // A point by value, whatever the description says.
         [](TamrixFp& fp, A a, FPValue& result) { result.Load(TYPE_POINT3_BV, fp.getBlackbodyColor(a.number(0))); }},
        {{LOAD_DR_IP_FILE,
          u"loadDrIpFile",
          u"Load IP addresses from a text file",
          TYPE_INT,
          {argument(u"filename", TYPE_STRING, u"Filename to read")}},
         [](TamrixFp& fp, A a, FPValue& result) { result.Load(TYPE_INT, fp.loadDrIpFile(a.text(0))); }},
        {{START_INTERACTIVE, u"startInteractive", u"Start interactive rendering", TYPE_INT},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT, fp.startInteractive()); }},
        {{START_INTERACTIVE_DOCKED, u"startInteractiveDocked", u"Start interactive rendering", TYPE_INT},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT, fp.startInteractiveDocked()); }},
        {{STOP_RENDER, u"stopRender", u"stopRender", TYPE_INT},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT, fp.stopRender()); }},
        {{GET_RENDER_TYPE, u"getRenderType", u"Type of currently active render", TYPE_INT},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT, fp.getRenderType()); }},
        {{REPARSE_INTERACTIVE, u"reparseInteractive", u"Reparse everything in the interactive session", TYPE_INT},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT, fp.reparseInteractive()); }},
        {{SAVE_ALL_ELEMENTS,
          u"saveAllElements",
          u"saveAllElements",
          TYPE_INT,
          {argument(u"filename", TYPE_STRING, u"filename")}},
         [](TamrixFp& fp, A a, FPValue& result) { result.Load(TYPE_INT, fp.saveAllElements(a.text(0))); }},
        {{SHOW_LIGHT_MIX_SETUP_DIALOG, u"showLightMixSetupDialog", u"Setup LightMix", TYPE_INT},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT, fp.showLightMixSetupDialog()); }},
        {{GET_SLAVE_IMAGE_SIZE, u"getSlaveImageSize", u"Slave image size", TYPE_VALUE},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_VALUE, fp.getSlaveImageSize()); }},
        {{GET_VERSION_NUMBER, u"getVersionNumber", u"getVersionNumber", TYPE_INT64},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT64, fp.getVersionNumber()); }},
        {{GET_VERSION_STRING, u"getVersionString", u"getVersionString", TYPE_STRING},
         [](TamrixFp& fp, A, FPValue& result) { loadText(result, fp.getVersionString()); }},
        {{GET_VERSION_MAJOR_NUMBER, u"getVersionMajorNumber", u"getVersionMajorNumber", TYPE_INT},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT, fp.getVersionMajorNumber()); }},
        {{GET_VERSION_MINOR_NUMBER, u"getVersionMinorNumber", u"getVersionMinorNumber", TYPE_INT},
         [](TamrixFp& fp, A, FPValue& result) { result.Load(TYPE_INT, fp.getVersionMinorNumber()); }},
        {{GET_VERSION_BUILD_TYPE, u"getVersionBuildType", u"getVersionBuildType", TYPE_STRING},
         [](TamrixFp& fp, A, FPValue& result) { loadText(result, fp.getVersionBuildType()); }},
        {{SHOW_LISTER_DIALOG,
          u"showListerDialog",
          u"Shows lister dialog",
          TYPE_INT,
          {{u"tab", TYPE_INT, u"Tells which tab will be selected when invoking the dialog"}}},
         [](TamrixFp& fp, A a, FPValue& result) { result.Load(TYPE_INT, fp.showListerDialog(a.integer(0))); }},
    };
    return rows;
}

std::vector<FPFunctionDef> describeFunctions() {
    std::vector<FPFunctionDef> definitions;
    for (const FunctionRow& row : functionRows()) {
        definitions.push_back(row.definition);
    }
    return definitions;
}

/// The frame-buffer channel of a script's: 0 the beauty, 1 the alpha, then the elements. A negative one is none.
Optional<int> toFrameBufferChannel(const int scriptChannel, const IFrameBuffer& frameBuffer) {
    if (scriptChannel < 0) {
        return {};
    }
    const int channel = scriptChannel == 0 ? BEAUTY_CHANNEL : scriptChannel == 1 ? ALPHA_CHANNEL : scriptChannel - 2;
    return channel < frameBuffer.getChannelCount() ? Optional<int>(channel) : Optional<int>();
}

bool isRenderStateRunning(const TamrixMax& renderer) {
    return renderer.getCore().getStatistics().getRenderState().running;
}

class TamrixFpImp final : public TamrixFp {
public:
    TamrixFpImp()
        : TamrixFp(TAMRIX_FP_INTERFACE_ID, u"TamrixFp", u"TamrixFp", &TamrixClassDesc::get(), 0, describeFunctions()) {}

    int showVfb(const bool show) override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return NOT_ACTIVE;
        }
        const auto wanted = VfbType(renderer->getSettings().getInt(Prop::VFB_TYPE));
        if (renderer->getFbWindow().getType() != wanted) {
            renderer->updateFbWindow(wanted);
        }
        return renderer->getFbWindow().show(show) ? 0 : 2;
    }

    int resumeRender() override { return loadAndResume({}); }

    int loadAndResume(const String& txrFilename) override {
        if (!TamrixMax::getActive()) {
            return NOT_ACTIVE;
        }
        queueResume(txrFilename);
        return 0;
    }

    int dumpVfb(const String& txrFilename) override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return NOT_ACTIVE;
        }
        String error;
        if (!saveRenderState(renderer->getCore().getFrameBuffer(), Io::Path(txrFilename), &error)) {
            GetCOREInterface()->Log()->LogEntry(SYSLOG_ERROR, NO_DIALOG, u"Tamrix",
                                                (u"The frame buffer was not saved. " + error).cStr());
            return 2;
        }
        return 0;
    }

    int setDisplayedChannel(const int channel) override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return NOT_ACTIVE;
        }
        IFrameBuffer& frameBuffer = renderer->getCore().getFrameBuffer();
        const Optional<int> mapped = toFrameBufferChannel(channel, frameBuffer);
        return mapped && frameBuffer.setDisplayedChannel(*mapped) ? 0 : 2;
    }

    Value* getVfbContent(const int channel, const bool toneMapping, const bool renderStamp) override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return nullptr;
        }
        const IFrameBuffer& frameBuffer = renderer->getCore().getFrameBuffer();
        const Optional<int> mapped = toFrameBufferChannel(channel, frameBuffer);
        if (!mapped) {
            return nullptr;
        }
        BitmapInfo info;
        Utils::setupBitmapInfo(info, frameBuffer.getSize());
        Bitmap* const bitmap = TheManager->Create(&info);
        if (!bitmap) {
            return nullptr;
        }
        Flags<Utils::VfbCopy> flags = Utils::VfbCopy::FULL_COPY;
        flags.set(Utils::VfbCopy::TONE_MAPPING, toneMapping);
        flags.set(Utils::VfbCopy::RENDER_STAMP, renderStamp);
        Utils::vfbToMax(frameBuffer, *mapped, bitmap, {Pixel::ZERO, frameBuffer.getSize()}, flags);
        return new MAXBitMap(info, bitmap);
    }

    int resetSettings() override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return NOT_ACTIVE;
        }
        renderer->ResetParams();
        return 0;
    }

    int exportScene(const String& filename, const bool renderImmediately) override {
        return Tamrix::exportScene(filename, renderImmediately);
    }

    const MCHAR* getTamrixVersion() override { return getVersionString(); }

    double getStatistic(const int statisticId) override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return NOT_A_NUMBER;
        }
        const Statistics& statistics = renderer->getCore().getStatistics();
        const auto counter = [&](const StatCounter which) {
            return double(std::uint64_t(statistics.getCounter(which)));
        };
        double totalTime = 0.;
        for (int phase = 0; phase < PHASE_COUNT; ++phase) {
            totalTime += double(statistics.getPhaseTime(RenderPhase(phase)));
        }
        switch (ScriptStatistic(statisticId)) {
        case ScriptStatistic::PASSES:
            return counter(StatCounter::PASSES);
        case ScriptStatistic::UNIQUE_PRIMITIVES:
            return counter(StatCounter::UNIQUE_PRIMITIVES);
        case ScriptStatistic::INSTANCED_PRIMITIVES:
            return counter(StatCounter::INSTANCED_PRIMITIVES);
        case ScriptStatistic::RAYS_PER_SECOND:
            return counter(StatCounter::RAYS) * MILLISECONDS / std::max(1., totalTime);
        case ScriptStatistic::RAYS_PER_SAMPLE:
            return counter(StatCounter::RAYS) / std::max(1., counter(StatCounter::SAMPLES));
        case ScriptStatistic::TOTAL_TIME:
            return totalTime;
        case ScriptStatistic::RENDERING_TIME:
            return double(statistics.getPhaseTime(RenderPhase::RENDERING));
        case ScriptStatistic::NOISE_LEVEL: {
            const std::int64_t noise = statistics.getCounter(StatCounter::NOISE_LEVEL);
            return noise == NOISE_NOT_MEASURED ? 0. : double(float(noise) * NOISE_LEVEL_UNIT);
        }
        case ScriptStatistic::REMAINING_TIME: {
            const RenderState state = statistics.getRenderState();
            return state.running && state.phase == TIMED_PHASE && state.remainingTime ? double(*state.remainingTime)
                                                                                      : 0.;
        }
        default:
            return NOT_A_NUMBER;
        }
    }

    int getSlaveFrame() override { return TamrixMax::getActive() ? DrSlave::get().getFrame() : -1; }

    const MCHAR* getSlaveCamera() override {
        static String camera;
        if (!TamrixMax::getActive()) {
            return nullptr;
        }
        camera = DrSlave::get().getCameraName();
        return camera.cStr();
    }

    Value* getSlaveRegion() override {
        if (!TamrixMax::getActive()) {
            return new Box2Value();
        }
        const Bucket region = DrSlave::get().getRegion();
        const Pixel size = region.size();
        return size.x * size.y != 0 ? new Box2Value(region.min.x, region.min.y, size.x, size.y) : new Box2Value();
    }

    Value* getSlaveImageSize() override {
        Interface& host = *GetCOREInterface();
        const Pixel job = TamrixMax::getActive() ? DrSlave::get().getImageSize() : Pixel::ZERO;
        const Pixel size = job.x != 0 && job.y != 0 ? job : Pixel(host.GetRendWidth(), host.GetRendHeight());
        return new Point2Value(Point2(float(size.x), float(size.y)));
    }

    const MCHAR* getSceneFilename() override {
        static String scene;
        if (!TamrixMax::getActive()) {
            return nullptr;
        }
        scene = DrSlave::get().getScenePath().genericStr();
        return scene.cStr();
    }

    Point3 getBlackbodyColor(const float temperature) override {
        if (!std::isfinite(temperature) || temperature < COLDEST_BLACKBODY || temperature > HOTTEST_BLACKBODY) {
            return Point3(NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER);
        }
        const Rgb color = blackbodyRgb(temperature);
        return Point3(color.r, color.g, color.b);
    }

    int loadDrIpFile(const String& filename) override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return 2;
        }
        Stack<String> addresses;
        Stack<String> names;
        Stack<bool> enabled;
        try {
            Io::TextInputStream file(Io::Path(filename), Io::TextEncoding::AUTODETECT,
                                     Io::TextInputStream::Open::NORMALIZE_NEWLINES);
            for (String line : file.readAll().explode(u"\n", String::ExplodeMode::DROP_EMPTY)) {
                line.trim();
                const int open = line.find(u"(");
                const int close = line.findLastOf(u')');
                if (open != String::nPos && close != String::nPos && open < close && !line.startsWith(u"#")) {
                    names.push(line.getSubstr(open + 1, close - open - 1).trimmed());
                    addresses.push((line.getSubstr(0, open) + line.getSubstr(close + 1)).trimmed());
                } else {
                    addresses.push(line);
                    names.push({});
                }
                enabled.push(true);
            }
        } catch (const Exception&) {
            return 1;
        }
        MaxSettings& settings = renderer->getSettings();
        settings.set(Prop::DR_SLAVE_ADDRESSES, addresses);
        settings.set(Prop::DR_SLAVE_RESOLVED_NAMES, names);
        settings.set(Prop::DR_SLAVE_ENABLED, enabled);
        return 0;
    }

    int startInteractive() override { return startInteractiveImpl(false); }
    int startInteractiveDocked() override { return startInteractiveImpl(true); }

    int stopRender() override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return NOT_ACTIVE;
        }
        const bool wasRunning = isRenderStateRunning(*renderer);
        if (renderer->getSettings().getBool(Prop::INTERACTIVE)) {
            TamrixMax::stopActiveRender();
        } else {
            renderer->getCore().abort();
        }
        return wasRunning ? 0 : 2;
    }

    int getRenderType() override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return -1;
        }
        if (!isRenderStateRunning(*renderer)) {
            return 0;
        }
        const MaxSettings& settings = renderer->getSettings();
        if (!settings.getBool(Prop::INTERACTIVE)) {
            return 1;
        }
        return settings.getBool(Prop::INTERACTIVE_DOCKED_VFB) ? 2 : 3;
    }

    int reparseInteractive() override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return NOT_ACTIVE;
        }
        if (!MaxEnvironment::get().isRenderRunning()) {
            return 2;
        }
        if (!renderer->getSettings().getBool(Prop::INTERACTIVE)) {
            return 3;
        }
        renderer->GetParamBlock(0)->NotifyDependents(NEVER, 0, RefMsg::ReparseScene, NOTIFY_ALL, TRUE);
        return 0;
    }

    int saveAllElements(const String& filename) override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return NOT_ACTIVE;
        }
        const BitmapInfo output(filename.cStr());
        const bool written = saveAllVfbElements(renderer->getCore().getFrameBuffer(),
                                                GetCOREInterface()->GetLastRenderedImage(), output);
        return written ? 0 : 2;
    }

    int showLightMixSetupDialog() override {
        if (MaxEnvironment::get().isRenderRunning()) {
            return 1;
        }
        HWND owner = nullptr;
        WinApi::enumChildWindows(GetCOREInterface()->GetMAXHWnd(), [&](const HWND child) { owner = child; });
        launchLightMixSetupDialog(makeShared<MaxLightMixSetup>(), owner);
        return 0;
    }

    int showListerDialog(const int tab) override {
        if (isDrSlave()) {
            return 1;
        }
        launchListerDialog(makeShared<Lister>(), GetCOREInterface()->GetMAXHWnd(), ILister::Tab(tab));
        return 0;
    }

    long long getVersionNumber() override { return getLibVersion(); }

    const MCHAR* getVersionString() override {
        static const String text = getLibVersion().toString() + u", build timestamp: " + String::fromUtf8(__DATE__) +
                                   u" " + String::fromUtf8(__TIME__);
        return text.cStr();
    }

    int getVersionMajorNumber() override { return getLibVersion().major; }
    int getVersionMinorNumber() override { return getLibVersion().revision; }

    const MCHAR* getVersionBuildType() override {
        static const String name = Detail::valueToString(getLibVersion().buildType, BUILD_TYPE_NAMES);
        return name.cStr();
    }

    FPStatus _dispatch_fn(const FunctionID id, TimeValue, FPValue& result, FPParams* const arguments) override {
        const std::vector<FunctionRow>& rows = functionRows();
        const auto row = std::ranges::find(rows, id, [](const FunctionRow& each) { return each.definition.ID; });
        if (row == rows.end()) {
            return FPS_NO_SUCH_FUNCTION;
        }
        row->invoke(*this, Arguments(arguments), result);
        return FPS_OK;
    }

private:
    int startInteractiveImpl(const bool docked) {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return NOT_ACTIVE;
        }
        if (MaxEnvironment::get().isRenderRunning()) {
            return 2;
        }
        if (docked && !DockedFbWindow::hasView()) {
            return 3;
        }
        return renderer->startInteractiveInViewport(docked) ? 0 : 2;
    }
};

/// Scripts find it on the renderer's class from the moment the plug-in is loaded.
TamrixFpImp tamrixFp;

} // namespace

TamrixFp& getTamrixFp() {
    return tamrixFp;
}

} // namespace Tamrix
