#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/version_check.h"

namespace quillmere::win32 {

// Milliseconds since the system started (GetTickCount64), steady as the deadlines need: the
// standard library's steady clock would bring the thread library into the exe with it.
struct TickClock {
    using rep = std::int64_t;
    using period = std::milli;
    using duration = std::chrono::milliseconds;
    using time_point = std::chrono::time_point<TickClock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept;
};

// HEAD requests through WinHTTP that never follow a redirect themselves: the caller sees each
// hop's status and Location. One session serves the whole run, so cookies a server sets are
// sent back on later requests. Requests take the way the system's and the user's proxy
// settings give. Safe to use from a worker thread.
class WinHttpHead {
  public:
    WinHttpHead();
    ~WinHttpHead();
    WinHttpHead(const WinHttpHead&) = delete;
    WinHttpHead& operator=(const WinHttpHead&) = delete;

    // Every request made through the returned function ends before `budget` has passed since
    // this call, however slowly the server answers.
    HeadRequest WithBudget(std::chrono::milliseconds budget);

  private:
    struct UserProxy;

    HeadAnswer Send(const std::u16string& url, TickClock::time_point deadline);
    void ApplyUserProxy(void* request, const std::wstring& url) const;

    void* session_ = nullptr;  // HINTERNET
    // Only where neither the session nor the system resolves the proxy.
    std::unique_ptr<UserProxy> userProxy_;
};

}  // namespace quillmere::win32
