#include "tests/host/core/gadgets.h"
#include "tests/support/common/folders.h"

#include <host/lifecycle.h>
#include <host/log.h>
#include <host/plugins.h>
#include <host/publishing.h>
#include <host/units.h>
#include <windows/messages.h>

#include <gmock/gmock.h>
#include <thread>

namespace Testing {
namespace {

using namespace HostStandin;
using Application = HostTest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Intervals, IntersectAndWiden) {
    EXPECT_EQ(Interval(0, 10) & Interval(10, 20), Interval(10, 10));
    EXPECT_EQ(Interval(0, 9) & Interval(10, 20), NEVER);
    EXPECT_EQ(FOREVER & NEVER, NEVER);
    EXPECT_EQ(Interval() += 5, Interval(5, 5));
    EXPECT_FALSE(NEVER.InInterval(TIME_NegInfinity));
}

TEST_F(Application, LengthsAreShownAndReadInTheDisplayUnit) {
    EXPECT_EQ(FormatUniverseValue(-12.f), u"-12.0");
    SetDisplayUnit(UNITS_METERS);
    EXPECT_EQ(FormatUniverseValue(123.456f), u"1.235m");

    const std::pair<const MCHAR*, std::optional<float>> cases[] = {
        {u"1.5", 150.f}, {u" 1,5 ", 150.f}, {u"20 MM", 2.f}, {u"-1\"", -2.54f}, {u"1e-2", 1.f},
        {u"", {}},       {u"m", {}},        {u"1x", {}},     {u"nan", {}},      {u"1e99", {}},
    };
    for (const auto& [text, centimeters] : cases) {
        BOOL valid = FALSE;
        EXPECT_FLOAT_EQ(DecodeUniverseValue(text, &valid), centimeters.value_or(0.f)) << MSTR(text).ToUTF8();
        EXPECT_EQ(valid != FALSE, centimeters.has_value()) << MSTR(text).ToUTF8();
    }
}

TEST_F(Application, APluginBringsItsClassesAndFunctionsAndIsShutDown) {
    loadPlugin(MSTR::FromUTF8(binFolder()) + u"/TestPlugin.dlt");
    const DllDesc& dll = ip->GetDllDir()[0];
    EXPECT_EQ(dll.GetDescription(), u"Lamps for tests");
    ClassDesc* lampClass = ClassDirectory::GetInstance().FindClass(u"test_lamp");
    ASSERT_EQ(lampClass, dll[0]);

    auto* lamp = static_cast<ReferenceTarget*>(ip->CreateInstance(lampClass->SuperClassID(), lampClass->ClassID()));
    shelf().ReplaceReference(0, lamp);
    const auto [block, watts] = FindParamByName(*lamp, u"watts");
    block->SetValue(watts->ID, 0, 100.f);
    const MSTR path = scratchPath(u"lamp.max");
    ASSERT_TRUE(ip->SaveToFile(path) && ip->LoadFromFile(path));
    EXPECT_EQ(shelf().GetReference(0)->GetParamBlockByID(0)->GetFloat(watts->ID), 100.f);

    FPInterface* functions = GetInterface(lampClass->SuperClassID(), lampClass->ClassID(), Interface_ID(0x7E57, 0xF9));
    ASSERT_EQ(functions, lampClass->GetInterface(u"lampfp"));
    FPParams arguments{{TYPE_FLOAT, 40}};
    FPValue result;
    EXPECT_EQ(functions->Invoke(functions->FindFn(u"ToLumens"), result, &arguments), FPS_OK);
    EXPECT_EQ(result.dbl, 600.0);
    EXPECT_EQ(functions->Invoke(functions->FindFn(u"missing"), result), FPS_NO_SUCH_FUNCTION);
    FPParams none;
    EXPECT_THROW(functions->Invoke(functions->FindFn(u"toLumens"), result, &none), MaxSDK::Util::OutOfRangeException);

    const Watch loaded(shelf().GetReference(0));
    NotificationListener notifications{NOTIFY_SYSTEM_SHUTDOWN};
    shutDown();
    EXPECT_THAT(notifications.take(), ElementsAre(NOTIFY_SYSTEM_SHUTDOWN));
    EXPECT_FALSE(loaded.alive());
    EXPECT_EQ(CreateInstance(lampClass->SuperClassID(), lampClass->ClassID()), nullptr);
    EXPECT_THAT(takeLog(), ElementsAre(testing::Field(&LogRecord::text, MSTR(u"lamps on")),
                                       testing::Field(&LogRecord::text, MSTR(u"lamps off"))));
}

TEST_F(Application, UnusablePluginsAreRefusedWithTheReason) {
    const PluginEntryPoints good{[] { return u"Test"; }, [] { return 0; }, [](int) -> ClassDesc* { return nullptr; },
                                 Get3DSMAXVersion};
    const std::pair<void (*)(PluginEntryPoints&), const char*> cases[] = {
        {[](PluginEntryPoints& plugin) { plugin.classDesc = nullptr; }, "lacks"},
        {[](PluginEntryPoints& plugin) { plugin.version = [] { return 20000U << 16; }; }, "another release"},
        {[](PluginEntryPoints& plugin) { plugin.initialize = [] { return 0; }; }, "failed to initialise"},
        {[](PluginEntryPoints& plugin) {
             plugin.numberClasses = [] { return 1; };
             plugin.classDesc = [](int) { return ClassDirectory::GetInstance().FindClass(u"Gadget"); };
         },
         "repeats"},
    };
    for (const auto& [spoil, reason] : cases) {
        PluginEntryPoints plugin = good;
        spoil(plugin);
        EXPECT_THAT([&] { addPlugin(u"bad.dlo", plugin); }, ThrowsMessage<HostError>(HasSubstr(reason)));
    }
    EXPECT_THROW(loadPlugin(u"missing.dlo"), HostError);
    EXPECT_EQ(ip->GetDllDir().Count(), 0);
    EXPECT_NE(ClassDirectory::GetInstance().FindClass(u"Gadget"), nullptr);
}

TEST_F(Application, AListenerThatIsRemovedDuringABroadcastIsNotCalled) {
    std::optional<NotificationListener> later;
    const NOTIFYPROC removeLater = [](void* listener, NotifyInfo*) {
        static_cast<std::optional<NotificationListener>*>(listener)->reset();
    };
    RegisterNotification(removeLater, &later, NOTIFY_SYSTEM_PRE_RESET);
    later.emplace({NOTIFY_SYSTEM_PRE_RESET});
    NotificationListener last{NOTIFY_SYSTEM_PRE_RESET, NOTIFY_SYSTEM_POST_RESET};

    ip->FileReset();
    EXPECT_THAT(last.take(), ElementsAre(NOTIFY_SYSTEM_PRE_RESET, NOTIFY_SYSTEM_POST_RESET));
    EXPECT_TRUE(UnRegisterNotification(removeLater, &later, NOTIFY_SYSTEM_PRE_RESET));
    EXPECT_FALSE(UnRegisterNotification(removeLater, &later));
}

TEST_F(Application, ACodeThatNobodyHasAskedForReachesThoseWhoRegisterForItAndOnlyThem) {
    // Codes of the host's own and others that plug-ins may make up, on either side of those that it sends.
    for (const int code : {-7, 0, NOTIFY_SYSTEM_SHUTDOWN, 255, 256, 5000}) {
        SCOPED_TRACE(code);
        // One that a listener registers while the code is told is heard from the next time on.
        struct Joining {
            int code;
            std::optional<NotificationListener> joined;
        } joining{code, std::nullopt};
        const NOTIFYPROC join = [](void* self, NotifyInfo*) {
            auto& state = *static_cast<Joining*>(self);
            if (!state.joined) {
                state.joined.emplace({state.code});
            }
        };
        BroadcastNotification(code);
        EXPECT_FALSE(UnRegisterNotification(join, &joining, code));
        RegisterNotification(join, &joining, code);
        BroadcastNotification(code);
        ASSERT_TRUE(joining.joined);
        EXPECT_THAT(joining.joined->take(), testing::IsEmpty());
        BroadcastNotification(code);
        EXPECT_THAT(joining.joined->take(), ElementsAre(code));
        EXPECT_TRUE(UnRegisterNotification(join, &joining, code));
        joining.joined.reset();
        BroadcastNotification(code);
        EXPECT_FALSE(UnRegisterNotification(join, &joining, code));
    }
}

TEST_F(Application, TimeChangesAreToldAtOnceAndRedrawsOnceFromTheQueue) {
    struct Callbacks final : TimeChangeCallback, RedrawViewsCallback {
        void TimeChanged(const TimeValue t) override { times.push_back(t); }
        void proc(Interface*) override { ++redraws; }

        std::vector<TimeValue> times;
        int redraws = 0;
    } callbacks;
    const auto redrawsAfterPumping = [&] {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            DispatchMessageW(&message);
        }
        return callbacks.redraws;
    };
    ip->RegisterTimeChangeCallback(&callbacks);
    ip->RegisterRedrawViewsCallback(&callbacks);

    for (const TimeValue t : {160, 160, 320}) {
        ip->SetTime(t);
    }
    EXPECT_THAT(callbacks.times, ElementsAre(160, 320));
    EXPECT_EQ(callbacks.redraws, 0);
    EXPECT_EQ(redrawsAfterPumping(), 1);

    ip->DisableSceneRedraw();
    std::jthread([this] { ip->RedrawViews(0); }).join();
    EXPECT_EQ(redrawsAfterPumping(), 1);
    ip->EnableSceneRedraw();
    EXPECT_EQ(redrawsAfterPumping(), 2);

    ip->UnRegisterTimeChangeCallback(&callbacks);
    ip->UnRegisterRedrawViewsCallback(&callbacks);
}

} // namespace
} // namespace Testing
