#include "tests/support/render/rendertest.h"

#include "tests/support/common/folders.h"

#include <engine/framebuffer.h>
#include <host/bitmapfiles.h>
#include <host/classdesc.h>
#include <host/log.h>
#include <host/material.h>
#include <host/plugins.h>
#include <windows/modules.h>
#include <windows/toolkitstartup.h>

#include <charconv>

// Null unless a plug-in's code is linked into the test program.
extern "C" {
[[gnu::weak]] const MCHAR* LibDescription();
[[gnu::weak]] int LibNumberClasses();
[[gnu::weak]] ClassDesc* LibClassDesc(int);
[[gnu::weak]] ULONG LibVersion();
[[gnu::weak]] int LibInitialize();
[[gnu::weak]] int LibShutdown();
[[gnu::weak]] ULONG CanAutoDefer();
}

using namespace Tamrix;

namespace Testing {
namespace {

constexpr const MCHAR* RENDERER_PLUGIN = u"TamrixMax.so";
constexpr const MCHAR* OBJECTS_PLUGIN = u"TamrixMaxUtils.so";

MSTR linkedPlugin() {
    if (!LibDescription) {
        return {};
    }
    return MSTR(LibDescription()) == u"Tamrix Renderer" ? RENDERER_PLUGIN : OBJECTS_PLUGIN;
}

bool isLoaded(const MSTR& plugin) {
    const DllDir& plugins = GetCOREInterface()->GetDllDir();
    for (int i = 0; i < plugins.Count(); ++i) {
        if (plugins[i].GetFileName() == plugin) {
            return true;
        }
    }
    return false;
}

/// The renderer writes "[code] text".
Report toReport(const HostStandin::LogRecord& record) {
    Report report{.isError = (record.type & SYSLOG_ERROR) != 0, .text = record.text.ToUTF8()};
    if (const std::size_t end = report.text.find("] "); report.text.starts_with('[') && end != std::string::npos) {
        std::from_chars(&report.text[1], &report.text[end], report.code);
        report.text.erase(0, end + 2);
    }
    return report;
}

testing::Matcher<Report> isReport(const bool isError, const int code, const std::string& partOfText) {
    return testing::FieldsAre(isError, code, testing::HasSubstr(partOfText));
}

ITamrixRenderer& renderer() {
    ITamrixRenderer* active = ITamrixRenderer::getActive();
    return active ? *active : throw std::logic_error("The scene has no Tamrix renderer");
}

} // namespace

void PrintTo(const Report& report, std::ostream* out) {
    *out << (report.isError ? "error " : "warning ") << report.code << ": " << report.text;
}

testing::Matcher<Report> isWarning(const int code, const std::string& partOfText) {
    return isReport(false, code, partOfText);
}

testing::Matcher<Report> isError(const int code, const std::string& partOfText) {
    return isReport(true, code, partOfText);
}

void startPlugins() {
    StartToolkit();
    startHost();
    if (isLoaded(RENDERER_PLUGIN)) {
        return;
    }
    for (const MSTR plugin : {RENDERER_PLUGIN, OBJECTS_PLUGIN}) {
        if (isLoaded(plugin)) {
            continue;
        }
        if (plugin == linkedPlugin()) {
            HostStandin::addPlugin(
                plugin,
                {LibDescription, LibNumberClasses, LibClassDesc, LibVersion, LibInitialize, LibShutdown, CanAutoDefer},
                GetModuleHandleW(nullptr));
        } else {
            HostStandin::loadPlugin(MSTR::FromUTF8(binFolder() + "/") + plugin);
        }
    }
    HostStandin::announceStartUp();
}

RenderTest::RenderTest() : request{.width = 32, .height = 32, .keepOpen = true} {
    startPlugins();
    session = std::make_unique<HostStandin::ScriptSession>();
    script("renderers.current = TamrixRenderer(); r = renderers.current; r.main_passLimit = 4");
}

RenderTest::~RenderTest() {
    closeRender();
}

std::string RenderTest::script(const std::string_view text) {
    closeRender();
    return session->run(text);
}

Picture RenderTest::render(const std::string_view sceneScript) {
    script(sceneScript);
    return pictureOf(HostStandin::render(request));
}

Picture RenderTest::getChannel(const int channel) const {
    return {core().getFrameBuffer().getImage(channel)};
}

std::vector<Report> takeReports() {
    std::vector<Report> found;
    for (const HostStandin::LogRecord& record : HostStandin::takeLog()) {
        if (record.type & (SYSLOG_ERROR | SYSLOG_WARN)) {
            found.push_back(toReport(record));
        }
    }
    return found;
}

ICore& RenderTest::core() const {
    return renderer().getCore();
}

IMaxSettings& RenderTest::settings() const {
    return renderer().getSettings();
}

INode& RenderTest::node(const MCHAR* name) const {
    INode* found = ip->GetINodeByName(name);
    return found ? *found : throw std::logic_error("The scene has no node " + MSTR(name).ToUTF8());
}

void RenderTest::saveLastRender(const std::string& path) const {
    EXPECT_TRUE(HostStandin::saveImage(*ip->GetLastRenderedImage(), HostStandin::pictureFile(MSTR::FromUTF8(path))));
}

Picture pictureOf(const Bitmap& bitmap) {
    Picture picture{BitmapImpl<Rgb>(Pixel(bitmap.Width(), bitmap.Height()))};
    std::vector<BMM_Color_fl> row(bitmap.Width());
    for (int y = 0; y < bitmap.Height(); ++y) {
        bitmap.GetPixels(0, bitmap.Height() - 1 - y, bitmap.Width(), row.data());
        for (int x = 0; x < bitmap.Width(); ++x) {
            picture.pixels(x, y) = Rgb(row[x].r, row[x].g, row[x].b).withAlpha(row[x].a);
        }
    }
    return picture;
}

Picture sampleOf(Texmap& map, const int side) {
    BitmapInfo info;
    info.SetWidth(side);
    info.SetHeight(side);
    info.SetType(BMM_FLOAT_RGBA_32);
    const OwnedBitmap bitmap(TheManager->Create(&info));
    map.RenderBitmap(0, bitmap.get());
    return pictureOf(*bitmap);
}

} // namespace Testing
