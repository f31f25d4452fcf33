#include "platform/win32/link_pipe_server.h"

// sddl.h needs windows.h before it.
#include <sddl.h>

#include <string>

#include "core/link_message.h"
#include "platform/win32/link_pipe.h"

namespace quillmere::win32 {

namespace {

// A client that connects and sends nothing holds the one instance this long at most.
constexpr DWORD kMessageWaitMs = 1000;
// The sender gives up after a second; an address not taken by then is dropped a little later.
constexpr DWORD kTakeWaitMs = 2000;
constexpr DWORD kAnswerWriteMs = 200;
constexpr DWORD kOutBufferBytes = 64;

class SrwGuard {
  public:
    explicit SrwGuard(SRWLOCK& lock) : lock_(lock) { ::AcquireSRWLockExclusive(&lock_); }
    SrwGuard(const SrwGuard&) = delete;
    SrwGuard& operator=(const SrwGuard&) = delete;
    ~SrwGuard() { ::ReleaseSRWLockExclusive(&lock_); }

  private:
    SRWLOCK& lock_;
};

UniqueHandle ManualEvent() {
    return UniqueHandle(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

}  // namespace

LinkPipeServer::LinkPipeServer()
    : stop_(ManualEvent()), io_(ManualEvent()), taken_(ManualEvent()), answer_(ManualEvent()) {}

LinkPipeServer::~LinkPipeServer() {
    if (stop_) ::SetEvent(stop_.Get());
    reader_.Join();
}

bool LinkPipeServer::Create(const std::wstring& name, const std::wstring& sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                &descriptor, nullptr))
        return false;
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
    pipe_.Reset(::CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
        kOutBufferBytes, static_cast<DWORD>(kMaxLinkMessageBytes), 0, &attributes));
    ::LocalFree(descriptor);
    return pipe_.IsValid();
}

bool LinkPipeServer::Serve(HWND window, UINT message) {
    if (!pipe_ || !stop_ || !io_ || !taken_ || !answer_) return false;
    window_ = window;
    message_ = message;
    return reader_.Start([this] { ServeClients(); });
}

void LinkPipeServer::ServeClients() {
    while (AwaitClient()) {
        if (std::optional<std::u16string> address = ReadLink()) Offer(std::move(*address));
        ::DisconnectNamedPipe(pipe_.Get());
    }
}

bool LinkPipeServer::AwaitClient() {
    OVERLAPPED overlapped{};
    overlapped.hEvent = io_.Get();
    ::ResetEvent(io_.Get());
    const BOOL connected = ::ConnectNamedPipe(pipe_.Get(), &overlapped);
    // A client may have connected between two servings, or connected and gone already.
    if (!connected && ::GetLastError() == ERROR_PIPE_CONNECTED) return true;
    if (!connected && ::GetLastError() == ERROR_NO_DATA) return true;
    switch (AwaitPipeIo(pipe_.Get(), overlapped, connected, INFINITE, stop_.Get(), nullptr)) {
        case PipeIo::Done:
            return true;
        case PipeIo::Stopped:
            return false;
        case PipeIo::Failed:
        case PipeIo::TimedOut:
            break;
    }
    // The read that follows fails too and the instance is disconnected; the pause keeps a pipe
    // that keeps failing from taking a processor.
    return ::WaitForSingleObject(stop_.Get(), 50) == WAIT_TIMEOUT;
}

std::optional<std::u16string> LinkPipeServer::ReadLink() {
    // One more byte than the longest message: a longer one fails the read, and is nothing.
    std::string bytes(kMaxLinkMessageBytes + 1, '\0');
    OVERLAPPED overlapped{};
    overlapped.hEvent = io_.Get();
    ::ResetEvent(io_.Get());
    DWORD read = 0;
    const BOOL started = ::ReadFile(pipe_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                    nullptr, &overlapped);
    if (AwaitPipeIo(pipe_.Get(), overlapped, started, kMessageWaitMs, stop_.Get(), &read) !=
        PipeIo::Done)
        return std::nullopt;
    bytes.resize(read);
    return DecodeLinkMessage(bytes);
}

void LinkPipeServer::Offer(std::u16string address) {
    {
        const SrwGuard guard(lock_);
        waiting_ = std::move(address);
        answered_ = false;
        ::ResetEvent(taken_.Get());
    }
    if (::PostMessageW(window_, message_, 0, 0)) {
        const HANDLE waits[] = {taken_.Get(), stop_.Get()};
        ::WaitForMultipleObjects(2, waits, FALSE, kTakeWaitMs);
    }
    bool answered = false;
    {
        const SrwGuard guard(lock_);
        waiting_.reset();
        answered = answered_;
    }
    if (answered) AwaitClientEnd();
}

// Disconnecting throws away what the client has not read yet: the answer stays until the client
// has read it and closed its end, which ends this read.
void LinkPipeServer::AwaitClientEnd() {
    char byte = 0;
    OVERLAPPED overlapped{};
    overlapped.hEvent = io_.Get();
    ::ResetEvent(io_.Get());
    const BOOL started = ::ReadFile(pipe_.Get(), &byte, 1, nullptr, &overlapped);
    (void)AwaitPipeIo(pipe_.Get(), overlapped, started, kMessageWaitMs, stop_.Get(), nullptr);
}

std::optional<std::u16string> LinkPipeServer::Take() {
    const SrwGuard guard(lock_);
    if (!waiting_) return std::nullopt;
    std::u16string address = std::move(*waiting_);
    waiting_.reset();
    const std::string answer = LinkAcknowledgement();
    OVERLAPPED overlapped{};
    overlapped.hEvent = answer_.Get();
    ::ResetEvent(answer_.Get());
    DWORD written = 0;
    const BOOL started = ::WriteFile(pipe_.Get(), answer.data(), static_cast<DWORD>(answer.size()),
                                     nullptr, &overlapped);
    const bool told = AwaitPipeIo(pipe_.Get(), overlapped, started, kAnswerWriteMs, nullptr,
                                  &written) == PipeIo::Done &&
                      written == answer.size();
    answered_ = told;
    ::SetEvent(taken_.Get());
    if (!told) return std::nullopt;
    return address;
}

}  // namespace quillmere::win32
