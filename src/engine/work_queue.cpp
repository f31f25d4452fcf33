#include "engine/work_queue.h"

#include <utility>

namespace quillmere {

void WorkQueue::Submit(Work work) {
    if (IsBusy() || !waiting_.empty()) {
        waiting_.push_back(std::move(work));
        return;
    }
    CarryOut(work);
    // What arrived while it was carried out (inside a box it showed) comes next.
    RunWaiting();
}

void WorkQueue::RunWaiting() {
    // One piece of work may start a step (a hand-off that holds): the rest waits for its end.
    while (!IsBusy() && !waiting_.empty()) {
        const Work work = std::move(waiting_.front());
        waiting_.pop_front();
        CarryOut(work);
    }
}

void WorkQueue::CarryOut(const Work& work) {
    carryingOut_ = true;
    work();
    carryingOut_ = false;
}

}  // namespace quillmere
