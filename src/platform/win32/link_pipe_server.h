#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/scoped_win.h"
#include "platform/win32/worker_thread.h"

namespace quillmere::win32 {

// Where the window thread takes an address that arrived on the link pipe.
class LinkInbox {
  public:
    // The address waiting, once its sender has been told it was taken; none when nothing waits
    // or the sender had given up (it left the address on the clipboard, so it is not opened
    // twice).
    virtual std::optional<std::u16string> Take() = 0;

  protected:
    ~LinkInbox() = default;
};

// The running program's end of the link pipe. The window thread never waits on the pipe: a
// thread of the server's own reads each client in turn and posts the window a message when an
// address waits. A client that says nothing, or anything but one link message, is let go and
// the next one served.
class LinkPipeServer final : public LinkInbox {
  public:
    LinkPipeServer();
    LinkPipeServer(const LinkPipeServer&) = delete;
    LinkPipeServer& operator=(const LinkPipeServer&) = delete;
    ~LinkPipeServer();

    // Makes the pipe's one instance with the security `sddl` describes. False when a server of
    // that name exists already, or the pipe cannot be made.
    bool Create(const std::wstring& name, const std::wstring& sddl);
    // Clients are read from now on; each address is announced by `message` posted to `window`.
    bool Serve(HWND window, UINT message);

    std::optional<std::u16string> Take() override;

  private:
    void ServeClients();
    bool AwaitClient();
    std::optional<std::u16string> ReadLink();
    void Offer(std::u16string address);
    void AwaitClientEnd();

    UniqueFileHandle pipe_;
    UniqueHandle stop_;
    UniqueHandle io_;     // the reading thread's operations
    UniqueHandle taken_;  // set by Take once the sender was answered
    UniqueHandle answer_;
    HWND window_ = nullptr;
    UINT message_ = 0;
    SRWLOCK lock_ = SRWLOCK_INIT;  // guards what follows
    std::optional<std::u16string> waiting_;
    bool answered_ = false;
    WorkerThread reader_;  // last: it goes first, while what it uses still exists
};

}  // namespace quillmere::win32
