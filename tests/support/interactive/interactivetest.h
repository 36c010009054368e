#pragma once

// For the suites under tests/tamrixmax/, which have the renderer's code linked in.
//
//     TEST_F(InteractiveTest, AMovedBallLeavesTheMiddle) {
//         EXPECT_EQ(start("ball = Sphere radius:20").center().a, 1.f);
//         EXPECT_EQ(edit("ball.pos = [100,0,0]").center().a, 0.f);
//     }

#include "tests/support/render/rendertest.h"

#include <functional>

namespace Tamrix {
class ReferenceManager;
class TamrixMax;
struct SceneChanges;
} // namespace Tamrix

namespace Testing {

/// The interactive render has the size of `request`, and rests after 4 passes. Whatever waits throws when it waits in
/// vain, or when the render has ended.
class InteractiveTest : public RenderTest {
protected:
    InteractiveTest();
    ~InteractiveTest() override;

    /// Runs the script, starts to render the active view and waits for the picture.
    Picture start(std::string_view sceneScript = {});

    /// Makes a change and waits for the picture of the restart that it must cause by itself.
    Picture edit(std::string_view changeScript);
    Picture edit(const std::function<void()>& change);
    /// Forces a restart and waits for its picture: for changes that may or may not cause one.
    Picture restart();

    void stop();
    bool isRendering() const;

    /// How often the engine has been started in this render.
    std::int64_t frameCount() const;
    /// The meshes that the engine has had to prepare for the last picture.
    std::int64_t builtGroups() const;

    Tamrix::TamrixMax& renderer() const;
    Tamrix::ReferenceManager& references() const;
    /// What has been recorded since the last picture. Nothing acts on it before the message loop runs.
    Tamrix::SceneChanges& changes() const;

private:
    Picture waitForPictureAfter(std::int64_t frame);
};

} // namespace Testing
