// driver.exe: the driver library as subcommands, for scripts and for trying things by hand.
// Exit code 0 on success; otherwise a message on stderr and a non-zero code.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "driver.h"
#include "link_commands.h"
#include "shell_open.h"

namespace {

using namespace quillmere::testing;
using Args = std::vector<std::wstring_view>;

// Scripts can tell the two codes apart: 1 means a command ran but failed or could not read one of
// its values, such as an unknown key name; 2 means the command name was unknown or the argument
// count was wrong.
constexpr int kFailure = 1;
constexpr int kUsage = 2;

// Adds no newline, so each caller ends its own lines. The byte count is passed explicitly, so a
// NUL inside the text does not cut the output short.
void Print(std::wstring_view text) {
    const std::string utf8 = WideToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

// Returns the exit code as well as printing, so a command can end with a single return Fail(...).
int Fail(std::wstring_view message) {
    const std::string utf8 = WideToUtf8(message) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    return kFailure;
}

// Accepts the text only if the whole of it is a number: for "12ab" the end pointer stops at 'a'
// and the result is nullopt. Base 0 also reads a leading 0 as octal, so "010" is 8. The copy is
// needed because wcstoul wants a terminating NUL, which a string_view does not promise.
std::optional<unsigned long> ParseNumber(std::wstring_view text) {
    if (text.empty()) return std::nullopt;
    std::wstring copy(text);
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(copy.c_str(), &end, 0);  // 0x.. is hex
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

// Used for coordinates and sizes, where a minus sign is valid: a monitor left of or above the
// primary one has negative positions. The base is fixed at 10, so "010" is 10 here, unlike in
// ParseNumber.
std::optional<long> ParseSigned(std::wstring_view text) {
    if (text.empty()) return std::nullopt;
    std::wstring copy(text);
    wchar_t* end = nullptr;
    const long value = std::wcstol(copy.c_str(), &end, 10);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

std::wstring Upper(std::wstring_view text) {
    std::wstring upper(text);
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    return upper;
}

struct NamedKey {
    std::wstring_view name;
    WORD vk;
};

// Names must be upper case, because ParseKey upper-cases its input before comparing. Aliases
// simply repeat the same key code.
constexpr NamedKey kNamedKeys[] = {
    {L"CTRL", VK_CONTROL}, {L"CONTROL", VK_CONTROL}, {L"SHIFT", VK_SHIFT},
    {L"ALT", VK_MENU},     {L"MENU", VK_MENU},       {L"WIN", VK_LWIN},
    {L"LWIN", VK_LWIN},    {L"ENTER", VK_RETURN},    {L"RETURN", VK_RETURN},
    {L"TAB", VK_TAB},      {L"ESC", VK_ESCAPE},      {L"ESCAPE", VK_ESCAPE},
    {L"SPACE", VK_SPACE},  {L"BACK", VK_BACK},       {L"BACKSPACE", VK_BACK},
    {L"DEL", VK_DELETE},   {L"DELETE", VK_DELETE},   {L"INSERT", VK_INSERT},
    {L"HOME", VK_HOME},    {L"END", VK_END},         {L"PGUP", VK_PRIOR},
    {L"PGDN", VK_NEXT},    {L"LEFT", VK_LEFT},       {L"RIGHT", VK_RIGHT},
    {L"UP", VK_UP},        {L"DOWN", VK_DOWN},
};

// A key is a name (CTRL, ENTER, F5), one letter or digit, or a number (65, 0x41).
std::optional<WORD> ParseKey(std::wstring_view text) {
    const std::wstring upper = Upper(text);
    for (const NamedKey& key : kNamedKeys) {
        if (upper == key.name) return key.vk;
    }
    // A lone "F" is too short for this branch and is taken as the letter below. "F5" gives VK_F1 +
    // 5 - 1, which is VK_F5; "F25" is out of range, matches nothing further down and is rejected.
    if (upper.size() >= 2 && upper[0] == L'F') {
        if (auto n = ParseSigned(std::wstring_view(upper).substr(1)); n && *n >= 1 && *n <= 24)
            return static_cast<WORD>(VK_F1 + *n - 1);
    }
    // Letter and digit keys have virtual-key codes equal to their upper-case ASCII characters.
    // This test comes before the numeric one, so "5" is the digit key (0x35), not virtual key 5,
    // while "65" is the A key.
    if (upper.size() == 1 && std::iswalnum(upper[0])) return static_cast<WORD>(upper[0]);
    if (auto n = ParseNumber(text); n && *n > 0 && *n < 256) return static_cast<WORD>(*n);
    return std::nullopt;
}

// One unknown name rejects the whole list, so a chord is never sent in part because of a typo.
std::optional<std::vector<WORD>> ParseKeys(const Args& args) {
    std::vector<WORD> keys;
    for (std::wstring_view arg : args) {
        const auto key = ParseKey(arg);
        if (!key) return std::nullopt;
        keys.push_back(*key);
    }
    return keys;
}

// A missing argument and one that is not a number both give the fallback. An explicit 0 is kept
// and makes a title search look just once.
Milliseconds TimeoutArg(const Args& args, size_t index, Milliseconds fallback) {
    if (index >= args.size()) return fallback;
    return Milliseconds{ParseNumber(args[index]).value_or(fallback.count())};
}

// Returns the buffer so that the call can sit inside a larger expression; the result is valid only
// as long as the caller's array. The size is counted in wchar_t, not bytes.
wchar_t* Format(wchar_t* buffer, size_t size, const wchar_t* format, auto... values) {
    std::swprintf(buffer, size, format, values...);
    return buffer;
}

// Writes the 0x form that ResolveWindow accepts, so a handle printed by one command can be passed
// to the next.
std::wstring HandleText(HWND window) {
    wchar_t buffer[32];
    return Format(buffer, 32, L"0x%llX",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
}

// Four 32-bit values of at most 11 characters each, three spaces and the NUL need 48 places, so 64
// is enough.
std::wstring RectText(const RECT& r) {
    wchar_t buffer[64];
    return Format(buffer, 64, L"%ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
}

// A window is named by its handle (0x...) or by text its title contains.
std::optional<WindowInfo> ResolveWindow(std::wstring_view text, Milliseconds timeout) {
    // A handle is looked up at once and the timeout plays no part. Text that starts with 0x but is
    // not a number, such as "0xyz", falls through to the title search.
    if (text.starts_with(L"0x") || text.starts_with(L"0X")) {
        if (auto value = ParseNumber(text)) {
            return DescribeWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(*value)));
        }
    }
    return FindWindowByTitle(text, timeout);
}

std::optional<POINT> ParsePoint(const Args& args) {
    if (args.size() != 2) return std::nullopt;
    const auto x = ParseSigned(args[0]);
    const auto y = ParseSigned(args[1]);
    if (!x || !y) return std::nullopt;
    return POINT{*x, *y};
}

int FindWindowCommand(const Args& args) {
    const auto window = ResolveWindow(args.at(0), TimeoutArg(args, 1, Milliseconds{5000}));
    if (!window) return Fail(L"no visible window whose title contains: " + std::wstring(args[0]));
    Print(HandleText(window->handle) + L" " + RectText(window->rect) + L"\n");
    return 0;
}

int ListWindowsCommand(const Args&) {
    for (const WindowInfo& w : ListTopLevelWindows()) {
        wchar_t pid[16];
        // Fields are separated by tabs because class names and titles may contain spaces; the
        // free-form title comes last.
        Print(HandleText(w.handle) + L"\t" + Format(pid, 16, L"%lu", w.processId) + L"\t" +
              (w.visible ? L"visible" : L"hidden") + L"\t" + RectText(w.rect) + L"\t" +
              w.className + L"\t" + w.title + L"\n");
    }
    return 0;
}

// The optional timeout limits only the search for the window; BringToFront then waits up to its
// own default.
int FrontCommand(const Args& args) {
    const auto window = ResolveWindow(args.at(0), TimeoutArg(args, 1, Milliseconds{5000}));
    if (!window) return Fail(L"window not found: " + std::wstring(args[0]));
    if (!BringToFront(window->handle)) return Fail(L"could not bring the window to the front");
    return 0;
}

int PlaceCommand(const Args& args) {
    const auto window = ResolveWindow(args.at(0), Milliseconds{5000});
    if (!window) return Fail(L"window not found: " + std::wstring(args[0]));
    long values[4];
    for (size_t i = 0; i < 4; ++i) {
        // Argument 0 is the window, so the numbers are arguments 1 to 4. All four are parsed
        // before anything moves, so a bad one leaves the window where it was.
        const auto value = ParseSigned(args.at(i + 1));
        if (!value) return Fail(L"expected LEFT TOP WIDTH HEIGHT in screen pixels");
        values[i] = *value;
    }
    // The command takes a size but RECT holds edges: 100 50 800 600 becomes left 100, top 50,
    // right 900, bottom 650.
    const RECT rect{values[0], values[1], values[0] + values[2], values[1] + values[3]};
    return SetWindowRect(window->handle, rect) ? 0 : Fail(L"could not move the window");
}

int CursorCommand(const Args&) {
    const auto point = PointerPosition();
    if (!point) return Fail(L"could not read the pointer position");
    wchar_t buffer[32];
    Print(std::wstring(Format(buffer, 32, L"%ld %ld", point->x, point->y)) + L"\n");
    return 0;
}

// The send callback runs only with a non-empty list, which is why the single-key lambdas in
// Commands() can read k[0] unchecked.
int KeysCommand(const Args& args, const std::function<bool(const std::vector<WORD>&)>& send) {
    const auto keys = ParseKeys(args);
    if (!keys || keys->empty()) return Fail(L"unknown key name");
    if (!send(*keys)) return Fail(L"SendInput failed");
    return 0;
}

int PointCommand(const Args& args, bool (*action)(POINT)) {
    const auto point = ParsePoint(args);
    if (!point) return Fail(L"expected X Y in screen pixels");
    if (!action(*point)) return Fail(L"SendInput failed");
    return 0;
}

// Pressing and releasing are separate commands, so a script that sends mouse-down has to send
// mouse-up itself.
int ButtonCommand(bool (*action)()) {
    return action() ? 0 : Fail(L"SendInput failed");
}

int ClipboardGetCommand(const Args&) {
    const auto text = ReadClipboardText();
    if (!text) return Fail(L"the clipboard holds no text or cannot be opened");
    // The added newline is not part of the clipboard text; a script comparing exact contents has
    // to allow for it.
    Print(*text + L"\n");
    return 0;
}

// Exit code 0 when the clipboard holds exactly TEXT, 1 otherwise: what another process sees.
int ClipboardIsCommand(const Args& args) {
    return ReadClipboardText() == std::wstring(args.at(0)) ? 0 : kFailure;
}

int ClipboardSetCommand(const Args& args) {
    return WriteClipboardText(args.at(0)) ? 0 : Fail(L"could not set the clipboard");
}

int TypeCommand(const Args& args) {
    return TypeText(args.at(0)) ? 0 : Fail(L"SendInput failed");
}

int ScreenshotCommand(const Args& args) {
    return SaveScreenshotPng(std::filesystem::path(args.at(0)))
               ? 0
               : Fail(L"could not capture or write " + std::wstring(args[0]));
}

// Holds a file open for a while as a virus scanner or an indexer does: readable and writable by
// others, but neither renamed over nor deleted.
int HoldFileCommand(const Args& args) {
    const auto milliseconds = ParseNumber(args.at(1));
    if (!milliseconds) return Fail(L"MILLISECONDS must be a number");
    const std::wstring path(args.at(0));
    // Leaving out FILE_SHARE_DELETE is what makes renames and deletes fail until the handle is
    // closed. OPEN_EXISTING makes a missing file an error instead of creating it. The command
    // blocks for the whole time, so a script must start it in the background to act on the file
    // meanwhile.
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Fail(L"could not open " + path);
    ::Sleep(static_cast<DWORD>(*milliseconds));
    ::CloseHandle(file);
    return 0;
}

int OpenCommand(const Args& args) {
    const quillmere::win32::ScopedComInit com;
    for (std::wstring_view address : args) {
        if (!OpenThroughShell(std::wstring(address)))
            return Fail(L"the shell did not open " + std::wstring(address));
    }
    return 0;
}

// Each address in turn, the next once the program the shell started for the last has ended:
// a burst whose order of arrival is the order given. Prints how long each took. A program that
// does not end is left running, as a mail program leaves it; the caller ends what it started.
int OpenAndWaitCommand(const Args& args) {
    const quillmere::win32::ScopedComInit com;
    constexpr DWORD kEndTimeoutMs = 15000;
    for (std::wstring_view address : args) {
        const auto asked = std::chrono::steady_clock::now();
        const auto process = StartThroughShell(std::wstring(address));
        if (!process) return Fail(L"the shell started no process for " + std::wstring(address));
        if (::WaitForSingleObject(process->Get(), kEndTimeoutMs) != WAIT_OBJECT_0)
            return Fail(L"the program started for " + std::wstring(address) + L" did not end");
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - asked;
        wchar_t buffer[32];
        Print(std::wstring(address) + Format(buffer, 32, L"\t%.1f ms\n", took.count()));
    }
    return 0;
}

std::optional<std::wstring> ReadTextFile(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return Utf8ToWide(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// The commands as they stand are kept in STATE-FILE first; a file there already is the state of
// an earlier point-links that was never put back, and is kept as it is.
int PointLinksCommand(const Args& args) {
    const std::filesystem::path exe(args.at(0));
    const std::filesystem::path state(args.at(1));
    if (!std::filesystem::exists(state)) {
        const std::string text = WideToUtf8(LinkCommands::Read().Serialise());
        if (!WriteFileBytes(state, std::as_bytes(std::span(text.data(), text.size()))))
            return Fail(L"could not write " + state.wstring());
    }
    return LinkCommands::PointAt(exe) ? 0 : Fail(L"the classes refused the command");
}

int RestoreLinksCommand(const Args& args) {
    const std::filesystem::path state(args.at(0));
    const auto text = ReadTextFile(state);
    if (!text) return Fail(L"no saved state in " + state.wstring());
    const auto commands = LinkCommands::Parse(*text);
    if (!commands) return Fail(L"the saved state in " + state.wstring() + L" cannot be read");
    if (!commands->Restore()) return Fail(L"the classes refused to be put back");
    std::error_code ignored;
    std::filesystem::remove(state, ignored);
    return 0;
}

int LinkCommandCommand(const Args& args) {
    const auto command = LinkCommands::CommandOf(std::wstring(args.at(0)));
    if (!command) return Fail(L"no command for " + std::wstring(args[0]));
    Print(*command + L"\n");
    return 0;
}

// The argument counts are inclusive and leave out the command name. wmain checks them before
// calling run, so a handler may rely on its first minArgs arguments being there; run returns the
// process exit code.
struct Command {
    std::wstring_view name;
    std::wstring_view usage;
    size_t minArgs;
    size_t maxArgs;
    std::function<int(const Args&)> run;
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {L"find-window", L"TITLE-TEXT|0xHWND [timeoutMs]", 1, 2, FindWindowCommand},
        {L"list-windows", L"", 0, 0, ListWindowsCommand},
        {L"front", L"TITLE-TEXT|0xHWND [timeoutMs]", 1, 2, FrontCommand},
        {L"place", L"TITLE-TEXT|0xHWND LEFT TOP WIDTH HEIGHT", 5, 5, PlaceCommand},
        {L"key-down", L"KEY", 1, 1,
         [](const Args& a) { return KeysCommand(a, [](auto& k) { return KeyDown(k[0]); }); }},
        {L"key-up", L"KEY", 1, 1,
         [](const Args& a) { return KeysCommand(a, [](auto& k) { return KeyUp(k[0]); }); }},
        {L"press", L"KEY", 1, 1,
         [](const Args& a) { return KeysCommand(a, [](auto& k) { return PressKey(k[0]); }); }},
        {L"chord", L"KEY KEY...", 1, 8,
         [](const Args& a) {
             return KeysCommand(a, [](auto& k) { return PressChord(std::span<const WORD>(k)); });
         }},
        {L"type", L"TEXT", 1, 1, TypeCommand},
        {L"move", L"X Y", 2, 2, [](const Args& a) { return PointCommand(a, MovePointer); }},
        {L"click", L"X Y", 2, 2, [](const Args& a) { return PointCommand(a, LeftClickAt); }},
        {L"cursor", L"", 0, 0, CursorCommand},
        {L"mouse-down", L"", 0, 0, [](const Args&) { return ButtonCommand(LeftButtonDown); }},
        {L"mouse-up", L"", 0, 0, [](const Args&) { return ButtonCommand(LeftButtonUp); }},
        {L"clipboard-get", L"", 0, 0, ClipboardGetCommand},
        {L"clipboard-set", L"TEXT", 1, 1, ClipboardSetCommand},
        {L"clipboard-is", L"TEXT", 1, 1, ClipboardIsCommand},
        {L"screenshot", L"FILE.png", 1, 1, ScreenshotCommand},
        {L"hold-file", L"PATH MILLISECONDS", 2, 2, HoldFileCommand},
        {L"open", L"ADDRESS...", 1, 64, OpenCommand},
        {L"open-and-wait", L"ADDRESS...", 1, 64, OpenAndWaitCommand},
        {L"point-links", L"EXE STATE-FILE", 2, 2, PointLinksCommand},
        {L"restore-links", L"STATE-FILE", 1, 1, RestoreLinksCommand},
        {L"link-command", L"SCHEME", 1, 1, LinkCommandCommand},
    };
    return commands;
}

// Goes to stderr so that a script capturing stdout never takes the help for a result.
int Usage() {
    std::wstring text =
        L"usage: driver COMMAND ARGS\n"
        L"KEY: a name (CTRL SHIFT ALT ENTER TAB ESC F5 ...), a letter or digit, "
        L"or a virtual-key number (65, 0x41)\n";
    for (const Command& command : Commands()) {
        text +=
            L"  driver " + std::wstring(command.name) + L" " + std::wstring(command.usage) + L"\n";
    }
    std::fputs(WideToUtf8(text).c_str(), stderr);
    return kUsage;
}

}  // namespace

// DPI awareness has to be set before any command reads a rectangle or sends input. The command
// name is matched exactly, including case, unlike key names.
int wmain(int argc, wchar_t** argv) {
    // Window rectangles and input coordinates are then the same physical pixels on any display.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc < 2) return Usage();
    const std::wstring_view name = argv[1];
    // The views point into argv, which lives as long as the process, so nothing is copied. With
    // argc of 2 the range is empty, as commands without arguments expect.
    const Args args(argv + 2, argv + argc);
    for (const Command& command : Commands()) {
        if (command.name != name) continue;
        if (args.size() < command.minArgs || args.size() > command.maxArgs) return Usage();
        return command.run(args);
    }
    return Usage();
}
