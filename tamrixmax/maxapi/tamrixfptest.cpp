#include "tamrixmax/maxapi/tamrixfptest.h"

#include "tamrixlib/io/standardpaths.h"
#include "tamrixlib/ui/filedialogs.h"
#include "tamrixmax/maxapi/classdesc.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmaxshared/views.h"

#include <engine/core.h>
#include <engine/framebuffer.h>
#include <engine/propertyids.h>
#include <host/interface.h>
#include <host/node.h>
#include <host/viewport.h>

#include <cmath>

namespace Tamrix {
namespace {

constexpr FunctionID DUMMY = 0;
/// What the host reads as the current time.
constexpr TimeValue CURRENT_TIME = 2147483647;
/// The low bits are the frame buffer's ImageFlags: shown, and shown finished with exposure and the render stamp.
constexpr Flags<ImageFlag> AS_IT_IS(49);
constexpr Flags<ImageFlag> FINISHED(311);
constexpr int SERVER_SYNCH_SECONDS = 10;
constexpr int SERVER_MAX_PIXELS = 300000;
constexpr int ALL_THREADS_BUT_ONE_FOR_SERVERS = 1;
constexpr const char16_t* STATISTICS_NAME = u"stats.xml";
constexpr const char16_t* TEST_RENDER_STAMP = u"PC %i (%ct thr) Build %bn | Ray/s %pr Time(pre) %pt (%ptp)";

/// Changes settings for the life of the object and writes the previous values back in reverse order.
class ScopedSettings : public Noncopyable {
public:
    explicit ScopedSettings(MaxSettings& settings) : settings(settings) {}

    ~ScopedSettings() {
        for (auto kept = previous.rbegin(); kept != previous.rend(); ++kept) {
            settings.set(kept->first, kept->second);
        }
    }

    void set(const PropertyId id, const Property& value) {
        previous.emplace_back(id, settings.get(id));
        settings.set(id, value);
    }

private:
    MaxSettings& settings;
    std::vector<std::pair<PropertyId, Property>> previous;
};

/// The passes and the time of a limited render.
void limitRender(ScopedSettings& scoped, const MaxSettings& settings, const float passMultiplier,
                 const int timeLimitSeconds) {
    const int passes = timeLimitSeconds > 0
                           ? 0
                           : std::max(1, int(std::trunc(float(settings.getInt(Prop::PASS_LIMIT)) * passMultiplier)));
    scoped.set(Prop::PASS_LIMIT, passes);
    scoped.set(Prop::TIME_LIMIT, int(std::uint32_t(timeLimitSeconds) * 1000u));
}

/// Beside the scene's file; for a scene that has none, in the user's temporary folder, so that the statistics never go
/// to the root of the file system. Empty, so that none are written, when there is no such folder either.
String statisticsFile(Interface& host) {
    const String sceneFile(host.GetCurFilePath().data());
    const int separator = sceneFile.findLastOf(u"\\/");
    if (separator != String::nPos) {
        return sceneFile.getSubstr(0, separator) << u"/" << STATISTICS_NAME;
    }
    const Expected<Io::Path> temporary = Io::StandardPaths::temporary();
    return temporary ? (*temporary / STATISTICS_NAME).genericStr() : String();
}

void renderCurrentFrame() {
    GetCOREInterface()->QuickRender(CURRENT_TIME);
}

class TamrixTestFpImp final : public TamrixTestFp {
public:
    TamrixTestFpImp()
        : TamrixTestFp(TAMRIX_FP_TEST_INTERFACE_ID, u"TamrixFpTest", u"TamrixTest", &TamrixClassDesc::get(), 0,
                       {{DUMMY, u"dummy", u"Show Virtual Frame Buffer", TYPE_VOID}}) {}

    Stack<ChannelImage> renderForTest(const float passMultiplier, const int timeLimitSeconds, const MCHAR* const slaves,
                                      int& width, int& height) override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            return {};
        }
        Interface& host = *GetCOREInterface();
        const String statistics = statisticsFile(host);
        const String servers = slaves ? String(slaves) : String();

        MaxSettings& settings = renderer->getSettings();
        Stack<ChannelImage> channels;
        {
            ScopedSettings scoped(settings);
            limitRender(scoped, settings, passMultiplier, timeLimitSeconds);
            scoped.set(Prop::STATISTICS_FILE, statistics);
            scoped.set(Prop::RENDER_STAMP_USE, true);
            scoped.set(Prop::RENDER_STAMP, TEST_RENDER_STAMP);
            scoped.set(Prop::DR_ENABLE, !servers.isEmpty());
            scoped.set(Prop::DR_SYNCH_INTERVAL, SERVER_SYNCH_SECONDS);
            scoped.set(Prop::DR_MAX_PIXELS, SERVER_MAX_PIXELS);
            scoped.set(Prop::NUM_THREADS,
                       servers.isEmpty() ? settings.getInt(Prop::NUM_THREADS) : ALL_THREADS_BUT_ONE_FOR_SERVERS);
            Stack<String> addresses = servers.explode(u",");
            for (String& address : addresses) {
                address.trim();
            }
            settings.set(Prop::DR_SLAVE_ADDRESSES, std::move(addresses));

            ViewExp& view = host.GetActiveViewExp();
            if (!servers.isEmpty() && !host.IsNetServer() && !view.GetViewCamera()) {
                if (INode* const camera = Utils::createCameraFromView(view, host.GetTime())) {
                    camera->SetName(u"Camera from view");
                }
            }
            renderCurrentFrame();

            const IFrameBuffer& frameBuffer = renderer->getCore().getFrameBuffer();
            const auto add = [&](const int channel) {
                for (const Flags<ImageFlag> look : {AS_IT_IS, FINISHED}) {
                    channels.push_back({frameBuffer.getChannelName(channel), frameBuffer.getImage(channel, look)});
                }
            };
            add(BEAUTY_CHANNEL);
            add(ALPHA_CHANNEL);
            const int count = frameBuffer.getChannelCount();
            for (int element = 0; element < count; ++element) {
                add(element);
            }
            const Pixel size = frameBuffer.getSize();
            width = size.x;
            height = size.y;
        }
        return channels;
    }

    bool renderForStats(const float passMultiplier, const int timeLimitSeconds, const Io::Path& outputFolder) override {
        TamrixMax* const renderer = TamrixMax::getActive();
        if (!renderer) {
            // There are no settings of ours to change, and nothing to measure.
            return true;
        }
        MaxSettings& settings = renderer->getSettings();
        ScopedSettings scoped(settings);
        limitRender(scoped, settings, passMultiplier, timeLimitSeconds);
        scoped.set(Prop::STATISTICS_FILE, (outputFolder / STATISTICS_NAME).genericStr());
        scoped.set(Prop::SCENE_EXPORT_PATH, (outputFolder / u"export.scn").genericStr());
        scoped.set(Prop::RENDER_STAMP_USE, true);
        scoped.set(Prop::RENDER_STAMP, TEST_RENDER_STAMP);
        renderCurrentFrame();
        return true;
    }

    const MCHAR* chooseFolder(const HWND parent, const MCHAR* const title, const MCHAR* const defaultPath) override {
        chosenFolder = Utils::dirSelectDlg(parent, title ? String(title) : String(),
                                           Io::Path(defaultPath ? String(defaultPath) : String()))
                           .nativeStr();
        return chosenFolder.cStr();
    }

    void dummy() override {}

    FPStatus _dispatch_fn(const FunctionID id, TimeValue, FPValue&, FPParams*) override {
        if (id != DUMMY) {
            return FPS_NO_SUCH_FUNCTION;
        }
        dummy();
        return FPS_OK;
    }

private:
    String chosenFolder;
};

TamrixTestFpImp tamrixTestFp;

} // namespace

TamrixTestFp& getTamrixTestFp() {
    return tamrixTestFp;
}

} // namespace Tamrix
