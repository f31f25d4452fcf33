#pragma once

#include <deque>
#include <functional>
#include <set>

namespace quillmere {

// The steps that wait (the copy gesture, the hand-off's hold until the hotkey is let go, the list
// open for a link until the user picks, the next link's list until the browser started for the
// last has come up) as the program's messages move them on. While one is under
// way, or while a piece of work is being carried out, what the user asks for next (a click, a
// dropped link, a pick in the list, a copied address, a link handed over by another program) waits
// here for its turn, in order, instead of running inside it or being lost.
class WorkQueue {
  public:
    using Work = std::function<void()>;
    enum class Step { CopyGesture, HandOffHold, LinkList, LinkBrowserComingUp };

    // Carried out now when nothing is under way, else after what came before it.
    void Submit(Work work);
    // The program calls this after each of its messages: what waits is carried out, in order,
    // as long as no step is under way.
    void RunWaiting();

    void StepStarted(Step step) { stepsUnderWay_.insert(step); }
    void StepEnded(Step step) { stepsUnderWay_.erase(step); }
    bool IsUnderWay(Step step) const { return stepsUnderWay_.count(step) != 0; }
    // A step under way, or a piece of work being carried out (which may be answering a box of
    // the system's): what comes next waits.
    bool IsBusy() const { return !stepsUnderWay_.empty() || carryingOut_; }
    bool IsCarryingOut() const { return carryingOut_; }
    std::size_t WaitingCount() const { return waiting_.size(); }

  private:
    void CarryOut(const Work& work);

    std::deque<Work> waiting_;
    std::set<Step> stepsUnderWay_;
    bool carryingOut_ = false;
};

}  // namespace quillmere
