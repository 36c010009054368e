// How much of an interactive render a change of our camera redoes.

#include "tamrixmax/interactive/referencemanager.h"
#include "tests/support/gui/pump.h"
#include "tests/support/interactive/interactivetest.h"

#include <engine/framebuffer.h>
#include <host/modifier.h>
#include <host/node.h>

using namespace Tamrix;

namespace Testing {
namespace {

class InteractiveCamera : public InteractiveTest {
protected:
    InteractiveCamera() {
        start(R"(r.bg_color = color 255 255 255
                 Sphere radius:10
                 c = TamrixCam name:"Camera" targeted:false pos:[0,0,100] exposureSource:2
                 viewport.setCamera c)");
    }

    /// The sky as the frame buffer shows it now.
    float shownSky() const { return core().getFrameBuffer().getImage(BEAUTY_CHANNEL, ImageFlag::TONE_MAPPED)(0, 0).g; }
};

TEST_F(InteractiveCamera, IsoChangesThePictureWithoutARestart) {
    const float before = shownSky();
    undoably([this] { script("c.iso = 200"); });
    EXPECT_NEAR(shownSky() / before, 2.f, 0.01f);
    theHold.Undo();
    EXPECT_NEAR(shownSky() / before, 1.f, 0.01f);
    script("c.exposureSource = 0");
    EXPECT_NEAR(shownSky(), 1.f, 0.01f);
    EXPECT_FALSE(references().hasChanges());
    pumpPending();
    EXPECT_EQ(frameCount(), 1);
}

TEST_F(InteractiveCamera, TheShutterTranslatesTheSceneAgainAndTheLensDoesNot) {
    EXPECT_EQ(edit("c.fov = 5").at(0, 0).a, 1.f);
    EXPECT_EQ(builtGroups(), 0);
    edit("c.shutterSpeed = 25");
    EXPECT_EQ(builtGroups(), 1);
    edit("c.enableGeometryMb = true");
    EXPECT_EQ(builtGroups(), 1);
    EXPECT_EQ(edit("c.pos = [100,0,100]").center().a, 0.f);
    EXPECT_EQ(builtGroups(), 0);
}

TEST_F(InteractiveCamera, TheModifierKeepsTheLastWord) {
    const float before = shownSky();
    edit("m = TamrixCameraMod iso:400; addModifier c m");
    EXPECT_NEAR(shownSky() / before, 4.f, 0.01f);
    script("c.iso = 200");
    EXPECT_NEAR(shownSky() / before, 4.f, 0.01f);
    edit("m.iso = 800");
    EXPECT_NEAR(shownSky() / before, 8.f, 0.01f);
    edit([this] { dynamic_cast<IDerivedObject&>(*node(u"Camera").GetObjectRef()).DeleteModifier(); });
    EXPECT_NEAR(shownSky() / before, 2.f, 0.01f);
}

} // namespace
} // namespace Testing
