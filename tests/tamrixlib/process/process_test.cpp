#include "tamrixlib/platform/interprocessevent.h"
#include "tamrixlib/platform/process.h"
#include "tests/support/common/failure.h"
#include "tests/support/common/folders.h"

#include <windows/desktoprecords.h>

#include <gmock/gmock.h>

using namespace Tamrix;
using Testing::failureOf;

namespace {

const Io::Path SHELL(u"/bin/sh");
const Io::Path PYTHON(u"/usr/bin/python3");

} // namespace

TEST(Process, ArgumentsArriveUnchanged) {
    const Stack<String> arguments = {u"[%s]", u"two words", u"",      u"say \"hi\"", u"a\tb",     u"C:\\My Files\\",
                                     u"\\\"", u"a\\\\b",    u"$HOME", u"; echo *",   u"žluťoučký"};
    const Process child(Io::Path(u"\\usr\\bin\\printf"), arguments, ProcessFlag::REDIRECT_STDOUT);
    EXPECT_EQ(child.getStdOut().value(), u"[" + String::join(arguments.view().subView(1), u"][") + u']');
}

TEST(Process, AMegabyteOfOutputArrivesWhole) {
    const Stack<String> arguments = {u"-c", u"import sys; sys.stdout.buffer.write('\\u20ac\\u017e'.encode() * 210000)"};
    Process child(PYTHON, arguments, ProcessFlag::REDIRECT_STDOUT);
    String output = child.getStdOut().value();
    EXPECT_EQ(child.wait(), 0);
    EXPECT_TRUE(child.getStdOut().value() == output);
    EXPECT_EQ(output.replaceAll(u"€ž", u""), 210000);
    EXPECT_TRUE(output.isEmpty());

    Process unread(PYTHON, arguments, ProcessFlag::REDIRECT_STDOUT);
    EXPECT_NE(unread.wait(), 0) << "its writes fail instead of blocking";
    EXPECT_EQ(unread.getStdOut().value(), u"");
}

TEST(Process, RunsInItsFolderAndReportsItsExitCodeOnce) {
    const String folder = String::fromUtf8(Testing::newScratchFolder());
    Process child(SHELL, {u"-c", u"pwd >&2; exit 7"}, ProcessFlag::REDIRECT_STDOUT, Io::Path(folder));
    EXPECT_EQ(child.getStdOut().value(), folder + u'\n');
    EXPECT_EQ(child.wait(), 7);
    EXPECT_EQ(child.wait(), 1);
    EXPECT_FALSE(child.waitFor(0));
    EXPECT_FALSE(child.kill());
    EXPECT_EQ(failureOf([] { Process(Io::Path(u"C:/none.exe"), {}); }), "Can't start C:\\none.exe as process.");
}

TEST(Process, EndsWithItsObjectUnlessKept) {
    for (const bool keeps : {false, true}) {
        ScopedProcessHandle handle;
        {
            Flags<ProcessFlag> flags = ProcessFlag::REDIRECT_STDOUT;
            flags.set(ProcessFlag::KEEP_RUNNING, keeps);
            Process child(SHELL, {u"-c", u"echo $$; exec sleep 600 >&- 2>&-"}, flags);
            int pid = 0;
            ASSERT_TRUE(fromStr(child.getStdOut().value(), pid));
            handle = createProcessHandle(pid);
            EXPECT_FALSE(child.waitFor(10));
            EXPECT_TRUE(child.isRunning());
        }
        EXPECT_EQ(isProcessRunning(handle), keeps);
        killProcess(handle);
        EXPECT_FALSE(isProcessRunning(handle));
    }
    Process killed(Io::Path(u"/bin/sleep"), {u"600"});
    EXPECT_TRUE(killed.kill());
    EXPECT_EQ(killed.wait(), -1);
    EXPECT_FALSE(isProcessRunning(createProcessHandle(0)));
    EXPECT_TRUE(isProcessRunning(createProcessHandle(getThisProcessPid())));
}

TEST(Process, AnElevatedStartAsksTheShell) {
    Process child(SHELL, {u"-c", u"exit \"$#\"", u"sh", u"", u"a b"},
                  {ProcessFlag::ELEVATED, ProcessFlag::REDIRECT_STDOUT});
    EXPECT_FALSE(child.getStdOut());
    EXPECT_EQ(child.wait(), 2);
    EXPECT_THAT(WindowsStandin::takeShellRecords(),
                testing::ElementsAre(WindowsStandin::ShellRecord{u"runas", u"\\bin\\sh"}));
}

TEST(InterprocessEvent, SignalsCrossProcesses) {
    using enum InterprocessEvent::Mode;
    EXPECT_EQ(failureOf([] { InterprocessEvent(u"ping", OPEN); }), "InterprocessEvent \"ping\" does not exist.");
    InterprocessEvent ping(u"ping", CREATE);
    InterprocessEvent pong(u"pong", CREATE);
    EXPECT_EQ(failureOf([] { InterprocessEvent(u"ping", CREATE); }), "InterprocessEvent \"ping\" already exists.");
    EXPECT_THAT(failureOf([] { InterprocessEvent(String(u'x', 31), CREATE); }),
                testing::HasSubstr("too short or long"));

    Process child(Io::Path(String::fromUtf8(Testing::binFolder() + "/event-echo")), {});
    EXPECT_FALSE(pong.wait(0));
    ping.set();
    EXPECT_TRUE(pong.wait(60000));
    EXPECT_FALSE(pong.wait(0));
    EXPECT_EQ(child.wait(), 0);
}
