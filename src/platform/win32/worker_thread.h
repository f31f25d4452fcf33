#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "platform/win32/scoped_win.h"

namespace quillmere::win32 {

// One job on a thread of its own, made with CreateThread rather than std::thread: the release
// exe then carries no thread library, whose suspend, context and affinity calls are what
// antivirus products weigh against an unsigned program. Joined when it goes; it neither moves
// nor copies, since the running thread holds its address.
class WorkerThread {
  public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    ~WorkerThread() { Join(); }

    // False when the system makes no thread: the job then never runs.
    [[nodiscard]] bool Start(std::function<void()> job) {
        job_ = std::move(job);
        thread_ = UniqueHandle(::CreateThread(nullptr, 0, &WorkerThread::Run, this, 0, nullptr));
        return static_cast<bool>(thread_);
    }

    void Join() {
        if (!thread_) return;
        ::WaitForSingleObject(thread_.Get(), INFINITE);
        thread_.Reset();
    }

  private:
    static DWORD WINAPI Run(void* self) noexcept {
        static_cast<WorkerThread*>(self)->job_();
        return 0;
    }

    std::function<void()> job_;
    UniqueHandle thread_;
};

}  // namespace quillmere::win32
