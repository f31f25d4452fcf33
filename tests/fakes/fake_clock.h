#pragma once

// The fake's virtual time. Sleep advances the clock and lets the world change (keys released,
// another program writing the clipboard), while PumpMessages runs the events that are due, in
// time order, as the program's message loop would. RunFor and RunUntil let time pass as the
// message loop lives it: each event at its time, so a test drives the program's waiting steps by
// virtual time. The other fake roles schedule their changes here.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/desktop_clock.h"

namespace quillmere::fakes {

class FakeClock : public virtual DesktopClock {
  public:
    std::uint32_t Now() const { return now_; }
    void SetNow(std::uint32_t now) { now_ = now; }  // the clock may start anywhere, even near wrap
    void AdvanceTime(std::uint32_t milliseconds) { Sleep(milliseconds); }
    // Whether `now` is at or after `at` on the wrapping clock.
    static bool Reached(std::uint32_t now, std::uint32_t at) {
        return static_cast<std::int32_t>(now - at) >= 0;
    }
    // Runs `event` in the first PumpMessages at or after `at`.
    void ScheduleAt(std::uint32_t at, std::function<void()> event);
    void ScheduleAfter(std::uint32_t delay, std::function<void()> event) {
        ScheduleAt(now_ + delay, std::move(event));
    }
    // A change of the world outside the program at `at`: it happens as time passes, whether the
    // program pumps its messages or not (a key goes down, another program writes the clipboard).
    void ScheduleWorldChange(std::uint32_t at, std::function<void()> change);
    // A window timer: runs every `interval` ms while messages are pumped. A tick that waits
    // (pumping) sees later ticks run nested inside it, as WM_TIMER does.
    int StartTimer(std::uint32_t interval, std::function<void()> tick);
    void StopTimer(int timer);

    // Runs every event that is due, timers last, as one pass of the message loop.
    void PumpMessages();
    // Lets `milliseconds` pass, each event and timer run at its time.
    void RunFor(std::uint32_t milliseconds);
    // The same until `done` holds after a pass, at most `limit` ms; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, std::uint32_t limit);

    // --- DesktopClock ------------------------------------------------------------------------
    std::uint32_t TickCount() override { return now_; }
    void Sleep(std::uint32_t milliseconds) override;

  private:
    struct Event {
        std::uint32_t at;
        std::uint64_t sequence;
        std::function<void()> run;
    };
    struct Timer {
        std::uint32_t interval;
        std::uint32_t nextAt;
        std::function<void()> tick;
    };

    void ApplyWorldChangesUpTo(std::uint32_t now);
    std::optional<std::size_t> NextDueEvent(std::uint32_t now) const;
    bool RunDueTimer(std::uint32_t now);
    // The time of the first event, world change or timer after now and at or before `until`.
    std::optional<std::uint32_t> NextTimeUpTo(std::uint32_t until) const;

    std::uint32_t now_ = 1'000'000;
    std::uint64_t nextSequence_ = 0;
    std::vector<Event> events_;        // run by PumpMessages when due
    std::vector<Event> worldChanges_;  // happen as time passes, pumped or not
    std::map<int, Timer> timers_;
    int nextTimerId_ = 1;
};

}  // namespace quillmere::fakes
