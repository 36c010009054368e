#include "tamrixlib/common/exception.h"

#include <engine/core.h>
#include <engine/errorwindow.h>
#include <engine/library.h>
#include <engine/settings.h>

#include <gtest/gtest.h>

using namespace Tamrix;

namespace Testing {
namespace {

TEST(Library, RunsFromTheFirstInitializeToTheLastShutdown) {
    const auto createCore = [] {
        return Library::createCore(u"Main", makeShared<MemorySettings>(), makeShared<DiscardingLogger>());
    };
    EXPECT_THROW(createCore(), Exception);
    Library::initialize({u"First"});
    Library::initialize({u"Second"});
    Library::getErrorWindow().add({.text = u"Left over"});
    Library::shutdown();
    EXPECT_NO_THROW(createCore()->getScheduler());
    Library::shutdown();
    EXPECT_THROW(createCore(), Exception);
    EXPECT_TRUE(Library::getErrorWindow().getMessages().isEmpty());
}

TEST(ErrorWindow, CountsRepeatsAndDropsWhatAnActionSettles) {
    ErrorWindow window;
    bool settles = false;
    const LabelledAction fix = {u"Fix", [&] {
                                    window.add({LogLevel::WARNING, 2, u"Tried"});
                                    return settles;
                                }};
    window.add({LogLevel::ERROR, 1, u"Broken", fix});
    EXPECT_TRUE(window.runAction(0));
    EXPECT_EQ(window.getMessages().size(), 2);
    EXPECT_FALSE(window.runAction(1));

    settles = true;
    EXPECT_TRUE(window.runAction(0));
    ASSERT_EQ(window.getMessages().size(), 1);
    EXPECT_EQ(window.getMessages()[0].count, 2);
}

} // namespace
} // namespace Testing
