#pragma once

#include "tests/support/interactive/interactivetest.h"

namespace Bench {

/// The host with both plug-ins and an empty scene, which it resets when it goes. There is one at a time.
class Session final : private Testing::InteractiveTest {
public:
    /// Its renders, final and interactive, make one pass over a picture of this size.
    Session(int width, int height);

    using InteractiveTest::script;
    using InteractiveTest::settings;
    using InteractiveTest::start;
    using InteractiveTest::stop;

    /// Runs a scene script. The limit of one pass stays.
    void load(const std::string& path);

    /// From the renderer's Open to the end of its Render. Throws when the picture is empty, or comes with a report.
    double secondsToRender();

    /// During an interactive render: from the start of the script until the pass that shows its change has ended.
    double secondsToShow(std::string_view changeScript);

private:
    void TestBody() override {}
    void limitToOnePass();
};

} // namespace Bench
