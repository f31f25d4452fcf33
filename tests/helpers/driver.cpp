/*
 * Drives and observes real windows, input, the clipboard, files, processes and the screen on
 * behalf of a test. Input takes two routes: the plain functions build INPUT records for SendInput,
 * while HeldXKey and the functions that begin with X use xdotool under Wine and windows_hand
 * elsewhere. Changes that take time are polled through WaitUntil, so a time-out shows as false or
 * an empty optional. Unix tools run through RunUnixCommand, which learns of their end from a
 * status file. Under Wine screenshots come from ImageMagick's import, and a GDI copy is the
 * fallback for the whole screen.
 */
#include "driver.h"

// tlhelp32.h needs the types windows.h defines.
#include <tlhelp32.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "driver_windows_hand.h"
#include "fakebrowser_launch.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/window_state.h"

namespace quillmere::testing {
namespace {

using win32::ScopedGetDC;
using win32::ScopedGlobalLock;
using win32::ScopedSelectObject;
using win32::UniqueFileHandle;
using win32::UniqueGdi;
using win32::UniqueHandle;
using win32::UniqueMemoryDC;
using win32::UniqueWindow;

using Clock = std::chrono::steady_clock;

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    // The extra unit is for the terminator GetWindowTextW writes.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // The title may change between the two calls, so the length actually copied decides; this also
    // drops the terminator.
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

std::wstring ClassName(HWND window) {
    std::array<wchar_t, 256> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    // A failed call returns 0 and so gives an empty name.
    return std::wstring(name.data(), static_cast<size_t>(std::max(length, 0)));
}

// The LPARAM carries the address of the caller's vector, and TRUE keeps the enumeration going. It
// is noexcept because an exception must not unwind through the system code that calls it.
BOOL CALLBACK CollectWindow(HWND window, LPARAM collected) noexcept {
    reinterpret_cast<std::vector<HWND>*>(collected)->push_back(window);
    return TRUE;
}

// ---- input ----

// These keys sit in the extended block; without the flag an arrow arrives as a numpad key.
bool IsExtendedKey(WORD vk) {
    // Right Ctrl and right Alt share their scan codes with the left keys, so the flag is also what
    // tells those apart.
    switch (vk) {
        case VK_INSERT:
        case VK_DELETE:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_RCONTROL:
        case VK_RMENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_APPS:
        case VK_DIVIDE:
        case VK_NUMLOCK:
        case VK_SNAPSHOT:
            return true;
        default:
            return false;
    }
}

INPUT KeyInput(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    // The scan code is filled in for programs that read it rather than the virtual key.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

INPUT UnicodeInput(wchar_t unit, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    // With this flag wScan holds a UTF-16 unit and wVk must stay 0, so the text does not depend on
    // the keyboard layout.
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

bool Send(std::span<INPUT> inputs) {
    // Nothing to send counts as success, so typing an empty text returns true.
    if (inputs.empty()) return true;
    const UINT count = static_cast<UINT>(inputs.size());
    // SendInput returns how many events it inserted. Fewer than asked is a failure here, but the
    // events that went in are not taken back, so a key may be left down.
    return SendInput(count, inputs.data(), sizeof(INPUT)) == count;
}

// Aims at the centre of the pixel, so the system's rounding of 0..65535 back to pixels lands
// on it whichever way it rounds.
LONG Normalise(LONG coordinate, int origin, int extent) {
    if (extent <= 0) return 0;
    // A point outside the virtual screen is moved to the nearest edge pixel.
    const long long offset = std::clamp<long long>(coordinate - origin, 0, extent - 1);
    // With an extent of 1920, offset 0 gives 17 and offset 1919 gives 65518. The long long
    // arithmetic keeps the product from overflowing.
    return static_cast<LONG>((offset * 2 + 1) * 65536 / (2LL * extent));
}

INPUT MouseInput(POINT screenPoint, DWORD buttonFlags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // The virtual screen's origin is negative when a monitor lies left of or above the primary
    // one, so it has to be subtracted.
    input.mi.dx = Normalise(screenPoint.x, GetSystemMetrics(SM_XVIRTUALSCREEN),
                            GetSystemMetrics(SM_CXVIRTUALSCREEN));
    input.mi.dy = Normalise(screenPoint.y, GetSystemMetrics(SM_YVIRTUALSCREEN),
                            GetSystemMetrics(SM_CYVIRTUALSCREEN));
    // MOUSEEVENTF_VIRTUALDESK spreads the 0..65535 range over all monitors, which matches the
    // extents used above; without it the range covers the primary monitor only.
    input.mi.dwFlags =
        MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | buttonFlags;
    return input;
}

INPUT ButtonInput(DWORD buttonFlag) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Without a move flag the button acts wherever the pointer already is.
    input.mi.dwFlags = buttonFlag;
    return input;
}

// ---- foreground ----

// Windows lets only the process that had the last input take the foreground; joining the input
// queue of the current foreground thread lifts that for the call.
bool ForceForeground(HWND window) {
    // The return value alone does not prove the window is in front, so the foreground is read
    // back.
    if (SetForegroundWindow(window) && GetForegroundWindow() == window) return true;
    HWND foreground = GetForegroundWindow();
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD ownThread = GetCurrentThreadId();
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // AttachThreadInput needs a message queue
    // A thread cannot be attached to itself, and with no foreground window there is no thread to
    // join.
    const bool attached = foregroundThread != 0 && foregroundThread != ownThread &&
                          AttachThreadInput(ownThread, foregroundThread, TRUE);
    BringWindowToTop(window);
    SetForegroundWindow(window);
    // Joined threads share their input state, so the link is undone as soon as the calls are made.
    if (attached) AttachThreadInput(ownThread, foregroundThread, FALSE);
    return GetForegroundWindow() == window;
}

// ---- clipboard ----

// An open that is never closed blocks every other program's clipboard. Another process may hold
// it for a moment, so opening is waited for, a second at most.
class ClipboardSession {
  public:
    explicit ClipboardSession(HWND owner) {
        // The lambda assigns open_ on each try, so the member keeps the outcome and the result of
        // WaitUntil is not needed.
        WaitUntil([&] { return open_ = OpenClipboard(owner) != FALSE; }, std::chrono::seconds(1),
                  std::chrono::milliseconds(25));
    }
    ~ClipboardSession() {
        // Only a session that opened the clipboard closes it.
        if (open_) CloseClipboard();
    }
    // A copy would close the clipboard a second time.
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    explicit operator bool() const noexcept { return open_; }

  private:
    bool open_ = false;
};

// A message-only window owns what we put on the clipboard, as EmptyClipboard with no owner
// leaves SetClipboardData nothing to attach the data to.
UniqueWindow CreateClipboardOwner() {
    // The predefined STATIC class spares registering one, and HWND_MESSAGE keeps the window out of
    // the top-level enumeration.
    return UniqueWindow(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        GetModuleHandleW(nullptr), nullptr));
}

// On success the caller owns the returned block until SetClipboardData accepts it; the lock taken
// here ends on return.
HGLOBAL CopyToGlobal(std::wstring_view text) {
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // SetClipboardData requires memory allocated as moveable.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return nullptr;
    ScopedGlobalLock<wchar_t> lock(memory);
    if (!lock.Get()) {
        GlobalFree(memory);
        return nullptr;
    }
    // A string view need not end in a terminator, so the text is copied by length and the
    // terminator is written separately.
    std::memcpy(lock.Get(), text.data(), text.size() * sizeof(wchar_t));
    lock.Get()[text.size()] = L'\0';
    return memory;
}

// ---- launch log ----

std::string_view AfterPrefix(std::string_view line, std::string_view prefix) {
    // The caller must have checked the prefix: substr throws when the line is shorter than it.
    return line.substr(prefix.size());
}

// "arg12=value" gives 12; anything else std::nullopt.
std::optional<size_t> ArgumentIndex(std::string_view line) {
    if (!line.starts_with("arg") || line.starts_with("argc=")) return std::nullopt;
    const size_t equals = line.find('=');
    // An equals sign at position 3 means there are no digits, as in "arg=".
    if (equals == std::string_view::npos || equals == 3) return std::nullopt;
    size_t index = 0;
    for (char c : line.substr(3, equals - 3)) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + static_cast<size_t>(c - '0');
    }
    return index;
}

}  // namespace

// ---- Windows ----

std::optional<WindowInfo> DescribeWindow(HWND window) {
    // This holds for the moment only. A window that closes during the calls below still yields a
    // record, with texts that may be empty.
    if (!IsWindow(window)) return std::nullopt;
    WindowInfo info;
    info.handle = window;
    info.title = WindowText(window);
    info.className = ClassName(window);
    GetWindowThreadProcessId(window, &info.processId);
    GetWindowRect(window, &info.rect);
    info.visible = IsWindowVisible(window) != FALSE;
    return info;
}

std::vector<WindowInfo> ListTopLevelWindows() {
    std::vector<HWND> handles;
    // Only handles are gathered during the enumeration; titles and classes are read afterwards.
    EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&handles));
    std::vector<WindowInfo> windows;
    windows.reserve(handles.size());
    for (HWND handle : handles) {
        // A window may close between enumeration and the look at it.
        if (auto info = DescribeWindow(handle)) windows.push_back(std::move(*info));
    }
    return windows;
}

std::optional<WindowInfo> WaitForTopLevelWindow(
    const std::function<bool(const WindowInfo&)>& matches, Milliseconds timeout) {
    std::optional<WindowInfo> found;
    // The outcome is read from `found`, which stays empty when the time runs out.
    WaitUntil(
        [&] {
            // Each try lists the windows afresh, so one opened during the wait is found, and the
            // first match in enumeration order wins.
            for (WindowInfo& info : ListTopLevelWindows()) {
                if (matches(info)) {
                    found = std::move(info);
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

std::optional<WindowInfo> FindWindowByTitle(std::wstring_view titlePart, Milliseconds timeout) {
    return WaitForTopLevelWindow(
        [titlePart](const WindowInfo& info) {
            // Hidden windows are passed over. An empty titlePart matches any visible window.
            return info.visible && info.title.find(titlePart) != std::wstring::npos;
        },
        timeout);
}

namespace {

// The criteria of one search. An id of 0 or an empty text means that criterion is not applied, and
// those given must all match.
struct ChildSearch {
    int id;
    std::wstring_view className;
    std::wstring_view text;
    HWND found = nullptr;
};

BOOL CALLBACK MatchChild(HWND child, LPARAM context) {
    auto* search = reinterpret_cast<ChildSearch*>(context);
    // Returning TRUE moves on to the next child, while FALSE further down stops the enumeration at
    // the first match.
    if (search->id != 0 && ::GetDlgCtrlID(child) != search->id) return TRUE;
    if (!search->className.empty()) {
        wchar_t name[64] = {};
        ::GetClassNameW(child, name, 64);
        // Window class names ignore case, hence lstrcmpiW; the copy supplies the terminator the
        // view may lack.
        if (::lstrcmpiW(name, std::wstring(search->className).c_str()) != 0) return TRUE;
    }
    // The text is compared last because reading it sends a message to the control, which may take
    // seconds when it does not answer.
    if (!search->text.empty() && ControlText(child) != search->text) return TRUE;
    search->found = child;
    return FALSE;
}

}  // namespace

HWND FindChildWindow(HWND parent, int id, std::wstring_view className, std::wstring_view text) {
    // EnumChildWindows also visits nested children, so the match need not be a direct child of
    // `parent`.
    ChildSearch search{id, className, text};
    ::EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring ControlText(HWND control) {
    // WM_GETTEXT also reads controls of another process, which GetWindowTextW does not. The zeroed
    // buffer turns a failure or time-out into an empty text, and a longer text is cut to 1023
    // units.
    wchar_t text[1024] = {};
    DWORD_PTR length = 0;
    ::SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, 5000, &length);
    return text;
}

std::optional<RECT> WindowRect(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return std::nullopt;
    return rect;
}

bool SetWindowRect(HWND window, const RECT& rect) {
    // SetWindowPos wants a size, so the right and bottom edges become width and height. The flags
    // leave the z-order and the activation alone.
    return SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

POINT CenterOf(const RECT& rect) {
    // Halving the extent rounds towards the left and top even at negative coordinates: edges -3
    // and 0 give -2, the middle of the pixels -3, -2 and -1, whereas halving their sum would give
    // -1.
    return POINT{rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
}

bool BringToFront(HWND window, Milliseconds timeout) {
    if (!IsWindow(window)) return false;
    // Becoming the foreground window does not restore a minimised one, so that is done first.
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    // The system may refuse a single attempt, so it is repeated every 100 ms until the window is
    // in front or the time is up.
    return WaitUntil([window] { return ForceForeground(window); }, timeout, Milliseconds{100});
}

bool RequestClose(HWND window) {
    // True means only that the message was queued; the window may still ask the user or stay open.
    return PostMessageW(window, WM_CLOSE, 0, 0) != FALSE;
}

// ---- Keyboard ----

bool KeyDown(WORD virtualKey) {
    INPUT input = KeyInput(virtualKey, false);
    return Send({&input, 1});
}

bool KeyUp(WORD virtualKey) {
    INPUT input = KeyInput(virtualKey, true);
    return Send({&input, 1});
}

bool PressKey(WORD virtualKey) {
    return PressChord({virtualKey});
}

bool PressChord(std::span<const WORD> virtualKeys) {
    // Keys go down in the given order and come up in reverse, so Ctrl and C give Ctrl down, C
    // down, C up, Ctrl up. One SendInput call keeps other input from falling in between.
    std::vector<INPUT> inputs;
    for (WORD vk : virtualKeys) inputs.push_back(KeyInput(vk, false));
    for (auto vk = virtualKeys.rbegin(); vk != virtualKeys.rend(); ++vk)
        inputs.push_back(KeyInput(*vk, true));
    return Send(inputs);
}

bool PressChord(std::initializer_list<WORD> virtualKeys) {
    return PressChord(std::span<const WORD>(virtualKeys.begin(), virtualKeys.size()));
}

bool TypeText(std::wstring_view text) {
    std::vector<INPUT> inputs;
    // A character outside the basic plane goes out as its two surrogates, one after the other.
    for (wchar_t unit : text) {
        inputs.push_back(UnicodeInput(unit, false));
        inputs.push_back(UnicodeInput(unit, true));
    }
    return Send(inputs);
}

// ---- Mouse ----

bool MovePointer(POINT screenPoint) {
    INPUT input = MouseInput(screenPoint, 0);
    return Send({&input, 1});
}

std::optional<POINT> PointerPosition() {
    POINT point{};
    if (!GetCursorPos(&point)) return std::nullopt;
    return point;
}

bool LeftButtonDown() {
    INPUT input = ButtonInput(MOUSEEVENTF_LEFTDOWN);
    return Send({&input, 1});
}

bool LeftButtonUp() {
    INPUT input = ButtonInput(MOUSEEVENTF_LEFTUP);
    return Send({&input, 1});
}

bool LeftClick() {
    std::array<INPUT, 2> inputs{ButtonInput(MOUSEEVENTF_LEFTDOWN), ButtonInput(MOUSEEVENTF_LEFTUP)};
    return Send(inputs);
}

bool LeftClickAt(POINT screenPoint) {
    // Move, press and release go in one call, so no other input can shift the pointer between
    // them.
    std::array<INPUT, 3> inputs{MouseInput(screenPoint, 0),
                                MouseInput(screenPoint, MOUSEEVENTF_LEFTDOWN),
                                MouseInput(screenPoint, MOUSEEVENTF_LEFTUP)};
    return Send(inputs);
}

bool TurnWheelAt(POINT screenPoint, int delta) {
    std::array<INPUT, 2> inputs{MouseInput(screenPoint, 0),
                                MouseInput(screenPoint, MOUSEEVENTF_WHEEL)};
    // The cast keeps the bits of a negative delta, which turns the wheel towards the user; one
    // notch is 120.
    inputs[1].mi.mouseData = static_cast<DWORD>(delta);
    return Send(inputs);
}

// ---- Clipboard ----

std::optional<std::wstring> ReadClipboardText() {
    ClipboardSession clipboard(nullptr);
    if (!clipboard) return std::nullopt;
    HGLOBAL data = GetClipboardData(CF_UNICODETEXT);
    ScopedGlobalLock<const wchar_t> lock(data);
    if (!lock.Get()) return std::nullopt;
    // The block may be larger than the text, and its terminator is not guaranteed, so the search
    // below stops at the block's end. The text is copied out because the memory stays the
    // clipboard's.
    const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    const wchar_t* text = lock.Get();
    return std::wstring(text, std::find(text, text + capacity, L'\0'));
}

bool WriteClipboardText(std::wstring_view text) {
    // Declared before the session, so the clipboard is closed while its owner window still exists.
    UniqueWindow owner = CreateClipboardOwner();
    if (!owner) return false;
    ClipboardSession clipboard(owner.Get());
    // EmptyClipboard also makes the window that opened the clipboard its owner, so it must come
    // before SetClipboardData.
    if (!clipboard || !EmptyClipboard()) return false;
    HGLOBAL memory = CopyToGlobal(text);
    if (!memory) return false;
    if (!SetClipboardData(CF_UNICODETEXT, memory)) {
        // The clipboard takes the memory over only on success; after a failure it is still ours to
        // free.
        GlobalFree(memory);
        return false;
    }
    return true;  // the clipboard owns the memory now
}

// ---- Files, text and waiting ----

std::optional<std::vector<std::byte>> ReadFileBytes(const std::filesystem::path& path) {
    // All three share modes let the file be read while another process holds it open for writing
    // or is about to rename or delete it.
    UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::vector<std::byte> bytes;
    std::array<std::byte, 64 * 1024> chunk;
    for (;;) {
        DWORD read = 0;
        // An error midway discards what was read, so a caller never takes part of a file for the
        // whole.
        if (!ReadFile(file.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr))
            return std::nullopt;
        // A successful read of zero bytes marks the end. An empty file therefore gives an empty
        // vector, not an empty optional.
        if (read == 0) return bytes;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + read);
    }
}

bool WriteFileBytes(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    size_t offset = 0;
    while (offset < bytes.size()) {
        // At most 16 MiB go out at a time, so the count fits a DWORD whatever the total size.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - offset, 1u << 24));
        DWORD written = 0;
        // Treating zero written bytes as a failure keeps the loop from running for ever. The file
        // then holds only what was written so far.
        if (!WriteFile(file.Get(), bytes.data() + offset, chunk, &written, nullptr) || written == 0)
            return false;
        offset += written;
    }
    return true;
}

std::optional<std::vector<std::string>> ReadFileLines(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // A UTF-8 byte order mark would otherwise become part of the first line and defeat comparisons
    // with it.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> lines;
    while (!text.empty()) {
        // Without a further newline find gives npos, and min turns that into the rest of the text.
        // So "a\r\nb" gives a and b, and a closing newline adds no empty line.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout,
               Milliseconds interval) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // The condition is tested before the clock, so it runs at least once even with a time-out
        // of zero, and once more after the last sleep.
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        // At least one millisecond, so an interval of zero does not keep a processor busy.
        Sleep(static_cast<DWORD>(std::max<long long>(1, interval.count())));
    }
}

bool HoldsThroughout(const std::function<bool()>& condition, Milliseconds period,
                     Milliseconds interval) {
    // Waits for the opposite to occur: a failure is reported at once, while success takes the
    // whole period. A lapse between two polls goes unseen.
    return !WaitUntil([&] { return !condition(); }, period, interval);
}

std::optional<FILETIME> LastWriteTime(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return data.ftLastWriteTime;
}

bool WaitForRewrite(const std::filesystem::path& path, const std::optional<FILETIME>& before,
                    Milliseconds timeout) {
    return WaitUntil(
        [&] {
            const std::optional<FILETIME> now = LastWriteTime(path);
            // With no earlier time the file only has to exist. Otherwise any different time
            // counts, even an older one.
            return now && (!before || CompareFileTime(&*now, &*before) != 0);
        },
        timeout);
}

// ---- The fake browser's launch log ----

std::vector<LaunchRecord> ReadLaunchLog(const std::filesystem::path& path) {
    std::vector<LaunchRecord> records;
    const auto lines = ReadFileLines(path);
    if (!lines) return records;
    std::optional<LaunchRecord> current;
    for (std::string_view line : *lines) {
        // A new start while a record is open drops the unfinished one.
        if (line == "[start]") {
            current.emplace();
        } else if (!current) {
            continue;
        } else if (line == "[end]") {
            // A record is kept only once its end line is there, so reading while the browser still
            // writes yields no half-filled entry.
            records.push_back(std::move(*current));
            current.reset();
        } else if (line.starts_with("cmdline=")) {
            current->commandLine = Utf8ToWide(AfterPrefix(line, "cmdline="));
        } else if (line.starts_with("argc=")) {
            current->argc = std::atoi(std::string(AfterPrefix(line, "argc=")).c_str());
        } else if (const auto index = ArgumentIndex(line)) {
            // Arguments may come in any order: if arg2 comes first, the list grows to three
            // entries and the first two stay empty until their lines appear.
            if (current->args.size() <= *index) current->args.resize(*index + 1);
            // The value starts after the first equals sign, so later ones inside an argument are
            // kept.
            current->args[*index] = Utf8ToWide(line.substr(line.find('=') + 1));
        }
    }
    return records;
}

std::filesystem::path LaunchLogOf(const std::filesystem::path& exe) {
    return fakebrowser::DefaultLogPath(exe);
}

std::optional<LaunchRecord> WaitForLaunchRecord(
    const std::filesystem::path& log, const std::function<bool(const LaunchRecord&)>& matches,
    Milliseconds timeout) {
    std::optional<LaunchRecord> found;
    WaitUntil(
        [&] {
            // The loop does not stop at a match, so the last matching record in the log wins.
            for (const LaunchRecord& record : ReadLaunchLog(log))
                if (matches(record)) found = record;
            return found.has_value();
        },
        timeout);
    return found;
}

// ---- Processes ----

std::optional<Process> Process::Launch(std::wstring_view commandLine,
                                       const std::filesystem::path& workingDirectory) {
    std::wstring mutableLine(commandLine);  // CreateProcessW may write into its command line
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION info{};
    const wchar_t* directory = workingDirectory.empty() ? nullptr : workingDirectory.c_str();
    // Without an application name the program is taken from the command line, so a path with
    // spaces needs quotes. The started process inherits no handles.
    if (!CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory,
                        &startup, &info)) {
        return std::nullopt;
    }
    // A Unix program started under Wine comes back with no process handle and a thread "handle"
    // that is not one: closing it could close any handle of ours that happens to share the value.
    if (!info.hProcess) return std::nullopt;
    // The thread handle has no further use here, while the process handle passes to the returned
    // object, which closes it.
    CloseHandle(info.hThread);
    return Process(info.hProcess, info.dwProcessId);
}

// The source is left with a null handle, so its destructor neither ends nor closes the process.
Process::Process(Process&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      id_(std::exchange(other.id_, 0)),
      terminateOnClose_(other.terminateOnClose_) {}

Process& Process::operator=(Process&& other) noexcept {
    // Without this test a self-assignment would close the handle, and perhaps end the process,
    // before taking it over.
    if (this != &other) {
        // The process held so far is let go first, which ends it unless Detach was called.
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
        id_ = std::exchange(other.id_, 0);
        terminateOnClose_ = other.terminateOnClose_;
    }
    return *this;
}

Process::~Process() {
    Close();
}

// Ends a still running process unless it was detached, and may wait up to five seconds for that in
// Terminate. Clearing the handle makes a second call do nothing.
void Process::Close() noexcept {
    if (!handle_) return;
    if (terminateOnClose_ && IsRunning()) Terminate();
    CloseHandle(handle_);
    handle_ = nullptr;
}

bool Process::IsRunning() const {
    // A process handle becomes signalled when the process ends, so a wait of zero times out only
    // while it runs.
    return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT;
}

bool Process::WaitForExit(Milliseconds timeout) const {
    return handle_ &&
           WaitForSingleObject(handle_, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

bool Process::WaitForInputIdle(Milliseconds timeout) const {
    // The leading colons reach the system function; without them the name would mean this method.
    return handle_ && ::WaitForInputIdle(handle_, static_cast<DWORD>(timeout.count())) == 0;
}

std::optional<DWORD> Process::ExitCode() const {
    DWORD code = 0;
    // A running process is ruled out first, because GetExitCodeProcess gives it the placeholder
    // STILL_ACTIVE, which looks like an exit code.
    if (IsRunning() || !handle_ || !GetExitCodeProcess(handle_, &code)) return std::nullopt;
    return code;
}

bool Process::Terminate(UINT exitCode) {
    if (!handle_) return false;
    if (!IsRunning()) return true;
    // TerminateProcess returns before the process is gone, so the wait is what confirms the end.
    return TerminateProcess(handle_, exitCode) && WaitForExit(Milliseconds{5000});
}

void Process::Detach() noexcept {
    // The handle is still closed later; only the process lives on.
    terminateOnClose_ = false;
}

bool TerminateProcessById(DWORD processId, UINT exitCode) {
    // SYNCHRONIZE is needed for the waits below, beside the right to terminate.
    UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
    if (!process) return false;
    if (WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0) return true;
    TerminateProcess(process.Get(), exitCode);  // it may end by itself meanwhile: the wait decides
    return WaitForSingleObject(process.Get(), 5000) == WAIT_OBJECT_0;
}

std::vector<DWORD> ProcessesRunning(const std::filesystem::path& executable) {
    std::vector<DWORD> found;
    UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return found;
    PROCESSENTRY32W entry{sizeof(entry)};
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
         more = Process32NextW(snapshot.Get(), &entry)) {
        // The file name is compared first, so only processes with the right name have to be
        // opened.
        if (lstrcmpiW(entry.szExeFile, executable.filename().c_str()) != 0) continue;
        UniqueHandle process(
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        wchar_t image[MAX_PATH * 2] = {};
        DWORD length = static_cast<DWORD>(std::size(image));
        // The full path then rules out a program of the same name in another folder. A process
        // that cannot be opened is left out.
        if (process && QueryFullProcessImageNameW(process.Get(), 0, image, &length) &&
            lstrcmpiW(image, executable.c_str()) == 0) {
            found.push_back(entry.th32ProcessID);
        }
    }
    return found;
}

// ---- Screenshots ----

std::optional<BgraImage> CaptureVirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (width <= 0 || height <= 0) return std::nullopt;

    ScopedGetDC screen(nullptr);
    UniqueMemoryDC memory(CreateCompatibleDC(screen.Get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows, as the PNG wants them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueGdi<HBITMAP> dib(
        CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!screen.Get() || !memory || !dib || !bits) return std::nullopt;
    {
        // The inner scope takes the bitmap out of the device context again before its pixels are
        // read.
        ScopedSelectObject select(memory.Get(), dib.Get());
        // CAPTUREBLT includes layered windows, which a plain copy may leave out.
        if (!BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), left, top,
                    SRCCOPY | CAPTUREBLT)) {
            return std::nullopt;
        }
        // GDI may still hold drawing calls back, so they are flushed before the memory is read
        // directly.
        GdiFlush();
    }
    BgraImage image;
    image.width = static_cast<std::uint32_t>(width);
    image.height = static_cast<std::uint32_t>(height);
    const auto* first = static_cast<const std::uint8_t*>(bits);
    // Rows of 32-bit pixels carry no padding, so 1920 by 1080 takes 8294400 bytes. The cast comes
    // first so that the product is computed in size_t.
    image.pixels.assign(first, first + static_cast<size_t>(width) * height * 4);
    return image;
}

namespace {

// Wine starts Unix programs from CreateProcessW; their file arguments need Unix paths.
std::optional<std::wstring> UnixFileName(const std::filesystem::path& path) {
    using Convert = char*(CDECL*)(LPCWSTR);
    // Only Wine's kernel32 exports this function, so on Windows the pointer is null and the result
    // empty.
    const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert) return std::nullopt;
    char* unixPath = convert(path.c_str());
    if (!unixPath) return std::nullopt;
    // Converted before the release below; Wine allocates the name on the process heap, so HeapFree
    // has to free it.
    std::wstring result = Utf8ToWide(unixPath);
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return result;
}

// A Unix path inside '...' for /bin/sh; a path holding a quote is not ours and is refused.
std::optional<std::wstring> ShellQuoted(const std::filesystem::path& path) {
    const auto unixPath = UnixFileName(path);
    if (!unixPath || unixPath->find_first_of(L"'\"") != std::wstring::npos) return std::nullopt;
    return L"'" + *unixPath + L"'";
}

// Runs a Unix command line (sh syntax, no double quotes) to its end; true when it exits with 0.
// Wine starts Unix programs from CreateProcessW but hands back no handle that can be waited on
// (nor one that may be closed), so the command runs under /bin/sh, which writes its exit status
// to a file once it is done.
bool RunUnixCommand(std::wstring_view command, Milliseconds timeout = Milliseconds{20000}) {
    wchar_t folder[MAX_PATH] = {};
    wchar_t statusFile[MAX_PATH] = {};
    if (!::GetTempPathW(MAX_PATH, folder) || !::GetTempFileNameW(folder, L"qmx", 0, statusFile))
        return false;
    const std::filesystem::path status(statusFile);
    std::error_code ignored;
    // GetTempFileNameW has created the file. It must go, because its reappearance is the sign that
    // the command ended.
    std::filesystem::remove(status, ignored);
    const auto quotedStatus = ShellQuoted(status);
    // The script stands between double quotes on the command line, so one inside the command would
    // end it early.
    if (!quotedStatus || command.find(L'"') != std::wstring_view::npos) return false;

    // The status goes to a .part file that is then renamed, so the poll below cannot read a file
    // that exists but is still empty.
    const std::wstring script = std::wstring(command) + L"; echo $? > " + *quotedStatus +
                                L".part && mv " + *quotedStatus + L".part " + *quotedStatus;
    // Wine maps the Unix root to drive Z by default.
    std::wstring commandLine = L"Z:\\bin\\sh -c \"" + script + L"\"";
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION unused{};  // Wine fills in no handle here for a Unix program
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &unused))
        return false;
    std::optional<std::vector<std::string>> lines;
    const bool ended = WaitUntil([&] { return (lines = ReadFileLines(status)).has_value(); },
                                 timeout, Milliseconds{10});
    std::filesystem::remove(status, ignored);
    // `lines` holds a value whenever `ended` is true, so the order of these tests matters.
    return ended && !lines->empty() && lines->front() == "0";
}

// Under Wine the X server composes layered windows (the icon window's colour key among them),
// which a GDI copy of the screen does not see; ImageMagick's import reads what is really shown.
bool SaveScreenshotWithImport(const std::filesystem::path& path) {
    const auto target = ShellQuoted(path);
    if (!target) return false;
    std::error_code ignored;
    // An older picture must go first, or the check for existence below would accept it when import
    // writes nothing.
    std::filesystem::remove(path, ignored);
    return RunUnixCommand(L"/usr/bin/import -window root " + *target) &&
           std::filesystem::exists(path);
}

// Wine puts the top left of the virtual screen at the X root's origin: with a monitor left of or
// above the primary, X coordinates are the screen's less that corner (a negative one).
POINT ToXRoot(POINT point) {
    // With the virtual screen starting at x = -1920, the screen's x = -100 becomes 1820 at the X
    // root.
    return POINT{point.x - ::GetSystemMetrics(SM_XVIRTUALSCREEN),
                 point.y - ::GetSystemMetrics(SM_YVIRTUALSCREEN)};
}

bool SaveCroppedScreenshotWithImport(const std::filesystem::path& path, const RECT& area) {
    const auto target = ShellQuoted(path);
    if (!target || area.right <= area.left || area.bottom <= area.top) return false;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    const POINT origin = ToXRoot(POINT{area.left, area.top});
    // The form is WIDTHxHEIGHT+X+Y: an area from 100, 50 to 300, 150 gives 200x100+100+50 when the
    // virtual screen starts at 0, 0.
    const std::wstring crop = std::to_wstring(area.right - area.left) + L"x" +
                              std::to_wstring(area.bottom - area.top) + L"+" +
                              std::to_wstring(origin.x) + L"+" + std::to_wstring(origin.y);
    // The +repage drops the crop offset, so the picture's canvas is the cropped area alone.
    return RunUnixCommand(L"/usr/bin/import -window root -crop " + crop + L" +repage " + *target) &&
           std::filesystem::exists(path);
}

bool WaitForPointerAt(POINT point) {
    // xdotool may finish before Wine has taken the motion in, so the move counts as done only when
    // Wine reports this exact point.
    return WaitUntil(
        [&] {
            POINT at{};
            return ::GetCursorPos(&at) && at.x == point.x && at.y == point.y;
        },
        Milliseconds{5000}, Milliseconds{5});
}

std::wstring XPoint(POINT point) {
    const POINT root = ToXRoot(point);
    return std::to_wstring(root.x) + L" " + std::to_wstring(root.y);
}

// Wine has taken the key's new state in once its own key state shows it.
bool WaitForKeyState(WORD virtualKey, bool down) {
    // The high bit of GetAsyncKeyState tells whether the key is down now.
    return WaitUntil([&] { return ((::GetAsyncKeyState(virtualKey) & 0x8000) != 0) == down; },
                     Milliseconds{5000}, Milliseconds{5});
}

}  // namespace

HeldXKey::HeldXKey(std::wstring keysym, WORD virtualKey)
    : keysym_(std::move(keysym)), virtualKey_(virtualKey) {
    if (!win32::RunsUnderWine()) {
        down_ = windows_hand::Key(virtualKey_, true);
        return;
    }
    down_ = RunUnixCommand(L"/usr/bin/xdotool keydown " + keysym_);
    // When Wine never shows the key as down, it is let go at once, so a failed construction does
    // not leave it held in the X server.
    if (down_ && !WaitForKeyState(virtualKey_, true)) Release();
}

HeldXKey::~HeldXKey() {
    Release();
}

bool HeldXKey::Release() {
    if (!down_) return true;
    const bool released = win32::RunsUnderWine()
                              ? RunUnixCommand(L"/usr/bin/xdotool keyup " + keysym_) &&
                                    WaitForKeyState(virtualKey_, false)
                              : windows_hand::Key(virtualKey_, false);
    // After a failed release the key still counts as down, so the destructor or another call tries
    // again.
    down_ = !released;
    return released;
}

bool XMovePointer(POINT screenPoint) {
    if (!win32::RunsUnderWine()) return windows_hand::MovePointer(screenPoint);
    return RunUnixCommand(L"/usr/bin/xdotool mousemove " + XPoint(screenPoint)) &&
           WaitForPointerAt(screenPoint);
}

bool XGlidePointer(POINT to, int steps) {
    if (!win32::RunsUnderWine()) return windows_hand::GlidePointer(to, steps);
    POINT from{};
    if (!::GetCursorPos(&from) || steps < 1) return false;
    std::wstring command = L"/usr/bin/xdotool";
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the start, so rounding does not add up and the last step
        // lands on the target: 0 to 100 in three steps gives 33, 66 and 100.
        const POINT at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        // All moves share one xdotool run with 20 ms after each. The run must fit RunUnixCommand's
        // 20 seconds, so the steps have to stay well below 1000.
        command += L" mousemove " + XPoint(at) + L" sleep 0.02";
    }
    return RunUnixCommand(command) && WaitForPointerAt(to);
}

bool XLeftButtonDown() {
    if (!win32::RunsUnderWine()) return windows_hand::Button(VK_LBUTTON, true);
    return RunUnixCommand(L"/usr/bin/xdotool mousedown 1") && WaitForKeyState(VK_LBUTTON, true);
}

bool XLeftButtonUp() {
    if (!win32::RunsUnderWine()) return windows_hand::Button(VK_LBUTTON, false);
    return RunUnixCommand(L"/usr/bin/xdotool mouseup 1") && WaitForKeyState(VK_LBUTTON, false);
}

bool XRightButtonDown() {
    if (!win32::RunsUnderWine()) return windows_hand::Button(VK_RBUTTON, true);
    // X numbers the right button 3; 2 is the middle one.
    return RunUnixCommand(L"/usr/bin/xdotool mousedown 3") && WaitForKeyState(VK_RBUTTON, true);
}

bool XRightButtonUp() {
    if (!win32::RunsUnderWine()) return windows_hand::Button(VK_RBUTTON, false);
    return RunUnixCommand(L"/usr/bin/xdotool mouseup 3") && WaitForKeyState(VK_RBUTTON, false);
}

bool XLeftClickAt(POINT screenPoint) {
    if (!win32::RunsUnderWine())
        return XMovePointer(screenPoint) && XLeftButtonDown() && XLeftButtonUp();
    // Press and release share one run, and the button state is not waited for, as the press may be
    // over before a poll could see it.
    return XMovePointer(screenPoint) && RunUnixCommand(L"/usr/bin/xdotool click 1");
}

bool WaitUntilTheScreenSettles(Milliseconds timeout) {
    std::optional<BgraImage> last = CaptureVirtualScreen();
    return WaitUntil(
        [&] {
            std::optional<BgraImage> now = CaptureVirtualScreen();
            // Two successive equal captures count as settled. A failed capture equals nothing, so
            // the wait goes on.
            const bool same = now && last && now->pixels == last->pixels;
            last = std::move(now);
            return same;
        },
        timeout, Milliseconds{100});
}

bool SaveScreenshotPng(const std::filesystem::path& path, const RECT& area) {
    if (!win32::RunsUnderWine()) return windows_hand::SaveScreenshotPng(path, area);
    return SaveCroppedScreenshotWithImport(path, area);
}

bool SaveScreenshotPng(const std::filesystem::path& path) {
    // If import fails, the GDI copy below still gives a picture, though it may lack layered
    // windows.
    if (win32::RunsUnderWine() && SaveScreenshotWithImport(path)) return true;
    const auto image = CaptureVirtualScreen();
    if (!image) return false;
    const std::vector<std::uint8_t> png = EncodePng(*image);
    // An empty result means the encoding failed, and then no file is written.
    return !png.empty() && WriteFileBytes(path, std::as_bytes(std::span(png)));
}

}  // namespace quillmere::testing
