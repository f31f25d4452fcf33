#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/version_check.h"

namespace quillmere::win32 {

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

    HeadAnswer Send(const std::u16string& url, std::chrono::steady_clock::time_point deadline);
    void ApplyUserProxy(void* request, const std::wstring& url) const;

    void* session_ = nullptr;  // HINTERNET
    // Only where neither the session nor the system resolves the proxy.
    std::unique_ptr<UserProxy> userProxy_;
};

}  // namespace quillmere::win32
