/*
 * Exercises the fake desktop's simulated time. Work is scheduled against Now(), Sleep moves the
 * clock without running that work, and PumpMessages runs what has come due. RunUntil joins the
 * two, going from one due moment to the next until its condition holds or its time is up. Times
 * are unsigned 32-bit milliseconds that may wrap, so the tests work with offsets from a start
 * value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_desktop.h"

namespace quillmere::fakes {
namespace {

constexpr std::int32_t kNonConvert = 0x1D;

// Time as the message loop lives it: each event, world change and timer at its own time, and a
// wait that ends as soon as what it waits for holds.
TEST(FakeDesktopClock, RunUntilRunsEachEventAtItsTimeAndStopsWhenDone) {
    FakeDesktop desktop;
    std::vector<std::uint32_t> ranAt;
    const std::uint32_t start = desktop.Now();
    desktop.SetKeyDown(kNonConvert, true);
    desktop.ScheduleKey(start + 1000, kNonConvert, false);
    desktop.ScheduleAt(start + 450, [&] { ranAt.push_back(desktop.Now() - start); });
    const int timer = desktop.StartTimer(200, [&] { ranAt.push_back(desktop.Now() - start); });

    EXPECT_TRUE(
        desktop.RunUntil([&] { return !desktop.GetAsyncKeyState(kNonConvert).IsDown(); }, 5000));
    EXPECT_EQ(desktop.Now(), start + 1000);
    // The timer ticks at every multiple of 200 and the one-off event falls between two ticks at
    // 450. The tick due at 1000 shares its moment with the key release and still runs before the
    // wait returns.
    EXPECT_EQ(ranAt, (std::vector<std::uint32_t>{200, 400, 450, 600, 800, 1000}));

    desktop.StopTimer(timer);
    // A condition that never holds uses up the whole 300 ms, taking the clock from 1000 to 1300.
    EXPECT_FALSE(desktop.RunUntil([] { return false; }, 300));
    EXPECT_EQ(desktop.Now(), start + 1300);
}

TEST(FakeDesktopClock, SleepPassesTimeWithoutRunningEvents) {
    FakeDesktop desktop;
    int runs = 0;
    desktop.ScheduleAfter(50, [&] { ++runs; });
    desktop.Sleep(100);
    EXPECT_EQ(runs, 0);
    desktop.PumpMessages();
    EXPECT_EQ(runs, 1);
    desktop.PumpMessages();
    EXPECT_EQ(runs, 1);
}

TEST(FakeDesktopClock, EventsRunInTimeOrderThenInSchedulingOrder) {
    FakeDesktop desktop;
    std::string order;
    const std::uint32_t t = desktop.Now();
    desktop.ScheduleAt(t + 30, [&] { order += "c"; });
    desktop.ScheduleAt(t + 10, [&] { order += "a"; });
    desktop.ScheduleAt(t + 10, [&] { order += "b"; });
    // Runs at t + 10 and schedules "d" for that same moment: behind "a" and "b", which were
    // scheduled earlier, but ahead of "c", due at t + 30.
    desktop.ScheduleAt(t + 10, [&] { desktop.ScheduleAt(t + 10, [&] { order += "d"; }); });
    desktop.Sleep(30);
    desktop.PumpMessages();
    EXPECT_EQ(order, "abdc");
}

TEST(FakeDesktopClock, WrappingClockKeepsOrderAndElapsedTime) {
    FakeDesktop desktop;
    // The clock starts 0x100 ms short of the wrap. The second event is due at raw time 0x80, a
    // smaller number than the first one's 0xFFFFFF80, yet it must run second.
    desktop.SetNow(0xFFFFFF00u);
    std::string order;
    desktop.ScheduleAfter(0x80, [&] { order += "before-wrap "; });
    desktop.ScheduleAfter(0x180, [&] { order += "after-wrap"; });
    const std::uint32_t t0 = desktop.TickCount();
    desktop.Sleep(0x200);
    desktop.PumpMessages();
    EXPECT_EQ(order, "before-wrap after-wrap");
    EXPECT_LT(desktop.TickCount(), t0);  // the raw value wrapped
    EXPECT_EQ(ElapsedSigned(desktop.TickCount(), t0), 0x200);
}

TEST(FakeDesktopClock, KeyChangeIsSeenAsynchronouslyAtOnceButQueuedOnlyAfterPumping) {
    FakeDesktop desktop;
    desktop.ScheduleKey(desktop.Now() + 20, 0x01, true);
    desktop.Sleep(20);
    EXPECT_TRUE(desktop.GetAsyncKeyState(0x01).IsDown());
    EXPECT_FALSE(desktop.GetKeyState(0x01).IsDown());
    desktop.PumpMessages();
    EXPECT_TRUE(desktop.GetKeyState(0x01).IsDown());
}

TEST(FakeDesktopClock, StoppedTimerNoLongerTicksAndATickMayStopItself) {
    FakeDesktop desktop;
    int ticks = 0;
    // Declared before StartTimer so that the callback can capture it by reference; it holds the
    // timer's number by the time a tick reads it.
    int timer = 0;
    timer = desktop.StartTimer(100, [&] {
        if (++ticks == 2) desktop.StopTimer(timer);
    });
    for (int i = 0; i < 5; ++i) {
        desktop.Sleep(100);
        desktop.PumpMessages();
    }
    EXPECT_EQ(ticks, 2);
}

TEST(FakeDesktopClock, LateTimerFiresOnceNotOncePerMissedInterval) {
    FakeDesktop desktop;
    int ticks = 0;
    desktop.StartTimer(200, [&] { ++ticks; });
    desktop.Sleep(1000);  // a long operation that pumps nothing
    desktop.PumpMessages();
    EXPECT_EQ(ticks, 1);
}

TEST(FakeDesktopClock, RunawayEventLoopFailsInsteadOfHanging) {
    FakeDesktop desktop;
    // The function captures itself by reference, so it must outlive the pump. Each run leaves
    // another event due at once, so the pump can end only by throwing.
    std::function<void()> again = [&] { desktop.ScheduleAfter(0, again); };
    desktop.ScheduleAfter(0, again);
    EXPECT_THROW(desktop.PumpMessages(), std::runtime_error);
}

}  // namespace
}  // namespace quillmere::fakes
