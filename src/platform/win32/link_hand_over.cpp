#include "platform/win32/link_hand_over.h"

#include "core/link_message.h"
#include "platform/win32/link_pipe.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

namespace {

constexpr DWORD kRetryPauseMs = 20;

class Deadline {
  public:
    explicit Deadline(DWORD milliseconds) : end_(::GetTickCount64() + milliseconds) {}
    DWORD Left() const {
        const ULONGLONG now = ::GetTickCount64();
        return now >= end_ ? 0 : static_cast<DWORD>(end_ - now);
    }

  private:
    ULONGLONG end_;
};

// The mutex when this process now holds it (an abandoned one included): nobody runs.
UniqueHandle TakeInstanceMutex(const std::wstring& name) {
    UniqueHandle mutex(::CreateMutexW(nullptr, FALSE, name.c_str()));
    if (!mutex) return {};
    const DWORD waited = ::WaitForSingleObject(mutex.Get(), 0);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return mutex;
    return {};
}

UniqueFileHandle OpenLinkPipe(const LinkRoad& road, HandOver& result) {
    const Deadline starting(road.reachMs);
    const Deadline queued(road.queueMs);
    while (true) {
        // Identification only: the server learns who sent the link, and cannot act as them.
        UniqueFileHandle pipe(road.open(
            road.pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
            FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
        if (pipe) return pipe;
        const DWORD error = ::GetLastError();
        if (error == ERROR_ACCESS_DENIED) {
            result.end = HandOverEnd::Refused;
            return {};
        }
        if (error == ERROR_FILE_NOT_FOUND) {
            result.instance = TakeInstanceMutex(road.instanceMutex);
            if (result.instance) {
                result.end = HandOverEnd::NotRunning;
                return {};
            }
        }
        if (error == ERROR_PIPE_BUSY) {
            if (queued.Left() == 0) return {};
            ::WaitNamedPipeW(road.pipeName.c_str(), queued.Left());
        } else {
            if (starting.Left() == 0) return {};
            ::Sleep(kRetryPauseMs);
        }
    }
}

bool WriteAll(HANDLE pipe, const std::string& bytes, const Deadline& deadline) {
    OVERLAPPED overlapped{};
    const UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    overlapped.hEvent = event.Get();
    DWORD written = 0;
    const BOOL started =
        ::WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &overlapped);
    return event &&
           AwaitPipeIo(pipe, overlapped, started, deadline.Left(), nullptr, &written) ==
               PipeIo::Done &&
           written == bytes.size();
}

bool AwaitAnswer(HANDLE pipe, const Deadline& deadline) {
    std::string answer(kLinkAcknowledgementBytes + 1, '\0');
    OVERLAPPED overlapped{};
    const UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    overlapped.hEvent = event.Get();
    DWORD read = 0;
    const BOOL started =
        ::ReadFile(pipe, answer.data(), static_cast<DWORD>(answer.size()), nullptr, &overlapped);
    if (!event ||
        AwaitPipeIo(pipe, overlapped, started, deadline.Left(), nullptr, &read) != PipeIo::Done)
        return false;
    answer.resize(read);
    return IsLinkAcknowledgement(answer);
}

}  // namespace

HandOver HandOverLink(std::u16string_view address, const LinkRoad& road) {
    HandOver result;
    const std::optional<std::string> message = EncodeLinkMessage(address);
    if (!message) return result;
    const UniqueFileHandle pipe = OpenLinkPipe(road, result);
    if (!pipe) return result;
    ULONG server = 0;
    if (::GetNamedPipeServerProcessId(pipe.Get(), &server)) ::AllowSetForegroundWindow(server);
    const Deadline deadline(road.answerMs);
    if (WriteAll(pipe.Get(), *message, deadline) && AwaitAnswer(pipe.Get(), deadline))
        result.end = HandOverEnd::Taken;
    return result;
}

void LeaveLinkOnClipboard(const std::u16string& address, TextId why, ShowBox show) {
    Win32Desktop desktop;
    texts::Use(LanguageForUiLanguage(desktop.UserUiLanguage()));
    // What is written to the clipboard needs an owner window: with none, the write fails.
    const UniqueWindow owner(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                               nullptr, ::GetModuleHandleW(nullptr), nullptr));
    desktop.SetProgramWindow(FromHwnd(owner.Get()));
    const bool onClipboard = owner && desktop.SetClipboardText(address);
    const std::u16string text = onClipboard ? Text(why) : Text(TextId::LinkNotOnClipboard, address);
    show(nullptr, ToWide(text).c_str(), ToWide(Text(TextId::ProductName)).c_str(),
         MB_OK | MB_ICONINFORMATION | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace quillmere::win32
