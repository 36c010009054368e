#pragma once

//     TEST_F(RenderTest, ABallUnderAWhiteSkyShowsItsAlbedo) {
//         const Picture picture = render(R"(
//             r.bg_color = color 255 255 255
//             Sphere radius:40 material:(Standardmaterial diffuse:(color 51 51 51))
//             viewport.setCamera (Freecamera pos:[0,0,200]))");
//         EXPECT_NEAR(picture.center().g, 0.2f, 0.01f);
//         EXPECT_THAT(reports(), IsEmpty());
//     }

#include "tamrixmaxshared/contract/renderer.h"
#include "tests/support/engine/picture.h"
#include "tests/support/host/hosttest.h"

#include <engine/core.h>
#include <engine/scene.h>
#include <host/renderdriver.h>
#include <host/scriptsession.h>

#include <gmock/gmock.h>

namespace Testing {

/// A warning or an error in the host's log.
struct Report {
    bool isError = false;
    /// 0 for a message of the host's own.
    int code = 0;
    std::string text;

    bool operator==(const Report&) const = default;
};

void PrintTo(const Report& report, std::ostream* out);

/// Empties the log.
std::vector<Report> takeReports();

testing::Matcher<Report> isWarning(int code, const std::string& partOfText = {});
testing::Matcher<Report> isError(int code, const std::string& partOfText = {});

/// Loads both plug-ins for the rest of the program, unless they are loaded. One that is linked in is used from there.
void startPlugins();

/// A host with both plug-ins and an empty scene. Its renderer, which scripts know as `r`, stops after 4 passes.
class RenderTest : public HostTest {
protected:
    RenderTest();
    ~RenderTest() override;

    /// Answers the last value as a script would print it. Variables last for the test. Throws HostError.
    std::string script(std::string_view text);

    /// Runs the script, then renders `request`. Throws HostError when the render fails.
    Picture render(std::string_view sceneScript = {});

    /// A channel of the engine's frame buffer, as it is now: BEAUTY_CHANNEL, ALPHA_CHANNEL or an element from 0 up.
    Picture getChannel(int channel) const;

    /// Those since the last call.
    std::vector<Report> reports() { return takeReports(); }

    /// What the last `render` gave the engine. It is there until the next `script`, `render` or `closeRender`.
    Tamrix::IScene& engineScene() const { return core().getScene(); }
    void closeRender() { HostStandin::closeRenderer(); }

    Tamrix::ICore& core() const;
    Tamrix::IMaxSettings& settings() const;

    /// Throws when the scene has no such node.
    INode& node(const MCHAR* name) const;

    /// For looking at a picture.
    void saveLastRender(const std::string& path) const;

    /// 32 by 32 pixels of the active view at time 0, unless the test changes it.
    HostStandin::RenderRequest request;

private:
    std::unique_ptr<HostStandin::ScriptSession> session;
};

Picture pictureOf(const Bitmap& bitmap);

/// The material editor's sample of a map, `side` pixels square.
Picture sampleOf(Texmap& map, int side);

} // namespace Testing
