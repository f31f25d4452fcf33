/*
 * Keeps two lists numbered from one sequence counter: world changes, applied by Sleep, by
 * PumpMessages and as they are scheduled, and events, run only by PumpMessages together with the
 * timers. RunUntil alternates the two steps, sleeping to the next due time and then pumping, so a
 * callback finds the clock at its due time unless an earlier one slept past it. Entries leave
 * their list before they run, so a callback may schedule more or pump again.
 */
#include "fakes/fake_clock.h"

#include <stdexcept>

namespace quillmere::fakes {

namespace {

// A pump that keeps finding due work this many times is a test whose events reschedule
// themselves for the same instant forever; failing loudly beats hanging the suite.
constexpr int kRunawayPumpLimit = 1'000'000;

}  // namespace

void FakeClock::ScheduleAt(std::uint32_t at, std::function<void()> event) {
    events_.push_back({at, nextSequence_++, std::move(event)});
}

void FakeClock::ScheduleWorldChange(std::uint32_t at, std::function<void()> change) {
    worldChanges_.push_back({at, nextSequence_++, std::move(change)});
    // A change due now or already past happens inside this call.
    ApplyWorldChangesUpTo(now_);
}

void FakeClock::ApplyWorldChangesUpTo(std::uint32_t now) {
    // Searches afresh after each change, since a change may schedule others and so invalidate any
    // iterator kept here.
    for (;;) {
        auto due = worldChanges_.end();
        for (auto it = worldChanges_.begin(); it != worldChanges_.end(); ++it) {
            if (!Reached(now, it->at)) continue;
            // The signed difference keeps the order across the wrap: 0xFFFFFFF0 less 0x10 is -32,
            // so the former comes first. Equal times fall back to the order of scheduling.
            if (due == worldChanges_.end() || static_cast<std::int32_t>(it->at - due->at) < 0 ||
                (it->at == due->at && it->sequence < due->sequence))
                due = it;
        }
        if (due == worldChanges_.end()) return;
        std::function<void()> change = std::move(due->run);
        worldChanges_.erase(due);
        change();
    }
}

int FakeClock::StartTimer(std::uint32_t interval, std::function<void()> tick) {
    if (interval == 0) throw std::invalid_argument("a timer needs an interval");
    const int id = nextTimerId_++;
    timers_[id] = Timer{interval, now_ + interval, std::move(tick)};
    return id;
}

void FakeClock::StopTimer(int timer) {
    timers_.erase(timer);
}

std::optional<std::size_t> FakeClock::NextDueEvent(std::uint32_t now) const {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (!Reached(now, e.at)) continue;
        if (!best) {
            best = i;
            continue;
        }
        const Event& b = events_[*best];
        if (static_cast<std::int32_t>(e.at - b.at) < 0 || (e.at == b.at && e.sequence < b.sequence))
            best = i;
    }
    return best;
}

bool FakeClock::RunDueTimer(std::uint32_t now) {
    for (auto& [id, timer] : timers_) {
        // Among due timers the lowest id runs, not the one due longest. With interval 10, a tick
        // due at 100 but run at 135 is next due at 145. That time is set before the tick, so a
        // nested pump does not find the same tick due again.
        if (!Reached(now, timer.nextAt)) continue;
        // Like WM_TIMER: one pending tick however late.
        timer.nextAt = now + timer.interval;
        std::function<void()> tick = timer.tick;  // the tick may stop its own timer
        tick();
        // One tick per call: the tick may have changed timers_, and PumpMessages must look for due
        // events before the next timer.
        return true;
    }
    return false;
}

void FakeClock::PumpMessages() {
    for (int dispatched = 0;; ++dispatched) {
        if (dispatched > kRunawayPumpLimit) throw std::runtime_error("runaway event loop");
        ApplyWorldChangesUpTo(now_);
        if (const auto due = NextDueEvent(now_)) {
            std::function<void()> run = std::move(events_[*due].run);
            events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(*due));
            run();
            continue;
        }
        // Timer messages come after the other messages, as in a real queue.
        if (!RunDueTimer(now_)) return;
    }
}

std::optional<std::uint32_t> FakeClock::NextTimeUpTo(std::uint32_t until) const {
    std::optional<std::uint32_t> next;
    const auto consider = [&](std::uint32_t at) {
        // Only what lies ahead: anything due already ran in the last pass.
        if (static_cast<std::int32_t>(at - now_) <= 0 || !Reached(until, at)) return;
        if (!next || static_cast<std::int32_t>(at - *next) < 0) next = at;
    };
    for (const Event& e : events_) consider(e.at);
    for (const Event& e : worldChanges_) consider(e.at);
    for (const auto& [id, timer] : timers_) consider(timer.nextAt);
    return next;
}

void FakeClock::RunFor(std::uint32_t milliseconds) {
    RunUntil([] { return false; }, milliseconds);
}

bool FakeClock::RunUntil(const std::function<bool()>& done, std::uint32_t limit) {
    const std::uint32_t end = now_ + limit;
    PumpMessages();
    while (!done()) {
        const std::optional<std::uint32_t> next = NextTimeUpTo(end);
        if (!next) {
            Sleep(end - now_);
            PumpMessages();
            // A condition that comes to hold in the last pass, exactly at the limit, still counts.
            return done();
        }
        Sleep(*next - now_);
        PumpMessages();
    }
    return true;
}

void FakeClock::Sleep(std::uint32_t milliseconds) {
    now_ += milliseconds;
    // Changes see the time after the whole step: one set for 5 ms ahead sees 20 ms gone in a
    // Sleep(20).
    ApplyWorldChangesUpTo(now_);
}

}  // namespace quillmere::fakes
