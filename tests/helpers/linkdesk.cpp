// A small window of links for the demo desk, standing in for a mail or chat program: each link
// is drawn as a link and a click opens its address through the shell (ShellExecuteW), so the
// address goes wherever the system's http/https command sends it. The last line opens all of
// them at once, as a burst of clicks would.
//
//   linkdesk.exe [--title=TEXT] [ADDRESS...]

#include <windows.h>
// shellapi.h needs the types windows.h defines.
#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/scoped_win.h"
#include "shell_open.h"

namespace {

using quillmere::win32::UniqueGdi;

// Names the class both when it is registered and when the window is created; the two calls must
// agree or creation fails.
constexpr wchar_t kClassName[] = L"QuillmereDemoLinkDesk";
// The equals sign belongs to the option, so cutting off its length leaves the bare text:
// --title=Inbox gives "Inbox". Any argument that does not start with it counts as an address.
constexpr std::wstring_view kTitleOption = L"--title=";
// Sizes are written for 96 DPI and scaled with MulDiv where they are used, so 16 becomes 24 at 144
// DPI.
constexpr int kMargin = 16;
constexpr int kLineGap = 10;
constexpr int kWidth = 520;

const std::vector<std::wstring> kDefaultAddresses = {
    L"https://en.wikipedia.org/wiki/Web_browser",
    L"https://example.com/newsletter?issue=12&from=mail",
    L"https://www.w3.org/TR/",
    L"http://example.org/plain-http",
};

struct LinkLine {
    std::wstring text;
    std::vector<std::wstring> addresses;  // one, or every address for the burst line
    // In client coordinates. It stays empty until Lay fills it, and an empty rectangle is never
    // hit.
    RECT place{};
};

// The one instance lives on wWinMain's stack; the window keeps only a pointer to it, so it must
// outlive the message loop.
struct Desk {
    std::wstring title = L"Demo Mail - links";
    std::vector<LinkLine> lines;
    UniqueGdi<HFONT> font;
    int hot = -1;  // the line under the pointer
};

Desk ReadCommandLine() {
    Desk desk;
    int count = 0;
    wchar_t** args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::wstring> addresses;
    // Index 0 is the program itself. If the command line could not be split, args is null, the
    // loop is skipped and the default addresses are used.
    for (int i = 1; args && i < count; ++i) {
        const std::wstring_view arg = args[i];
        if (arg.starts_with(kTitleOption))
            desk.title = arg.substr(kTitleOption.size());
        else
            addresses.emplace_back(arg);
    }
    ::LocalFree(args);
    if (addresses.empty()) addresses = kDefaultAddresses;
    for (const std::wstring& address : addresses) desk.lines.push_back({address, {address}, {}});
    // Appended last, so its list holds the addresses of all the lines before it: four defaults
    // make five lines.
    desk.lines.push_back({L"Open all of these at once", addresses, {}});
    return desk;
}

// Null until WM_NCCREATE has stored the pointer.
Desk* DeskOf(HWND window) {
    return reinterpret_cast<Desk*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The system's message font for that DPI, underlined; it has to be made again when the DPI
// changes.
UniqueGdi<HFONT> LinkFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{sizeof(metrics)};
    ::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    metrics.lfMessageFont.lfUnderline = TRUE;
    return UniqueGdi<HFONT>(::CreateFontIndirectW(&metrics.lfMessageFont));
}

// Where each line goes at the window's DPI, measured in its font.
void Lay(HWND window, Desk& desk) {
    const UINT dpi = ::GetDpiForWindow(window);
    // The font must be made before it is selected below, because the measured sizes are those of
    // the font Paint draws with.
    desk.font = LinkFont(dpi);
    const quillmere::win32::ScopedGetDC dc(window);
    // Declared after dc, so it is destroyed first, while the device context is still held.
    const quillmere::win32::ScopedSelectObject select(dc.Get(), desk.font.Get());
    int top = ::MulDiv(kMargin, static_cast<int>(dpi), 96);
    const int left = top;
    for (LinkLine& line : desk.lines) {
        SIZE size{};
        ::GetTextExtentPoint32W(dc.Get(), line.text.c_str(), static_cast<int>(line.text.size()),
                                &size);
        line.place = {left, top, left + size.cx, top + size.cy};
        top += size.cy + ::MulDiv(kLineGap, static_cast<int>(dpi), 96);
    }
}

// PtInRect leaves out the right and bottom edges, and a point in the gap between two lines hits
// none, which gives -1.
int LineAt(const Desk& desk, POINT point) {
    for (std::size_t i = 0; i < desk.lines.size(); ++i)
        if (::PtInRect(&desk.lines[i].place, point)) return static_cast<int>(i);
    return -1;
}

void Paint(HWND window, const Desk& desk) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    {
        // The inner block ends the selection's life before EndPaint gives the device context back.
        const quillmere::win32::ScopedSelectObject select(dc, desk.font.Get());
        ::SetBkMode(dc, TRANSPARENT);
        for (std::size_t i = 0; i < desk.lines.size(); ++i) {
            const LinkLine& line = desk.lines[i];
            ::SetTextColor(dc,
                           static_cast<int>(i) == desk.hot ? RGB(200, 40, 40) : RGB(0, 80, 200));
            // DrawTextW wants a rectangle it may write to, and the desk is const here.
            RECT place = line.place;
            ::DrawTextW(dc, line.text.c_str(), static_cast<int>(line.text.size()), &place,
                        DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    ::EndPaint(window, &paint);
}

void Open(const LinkLine& line) {
    // A mail program that cannot open a link says nothing either; the shell shows its own box.
    for (const std::wstring& address : line.addresses)
        (void)quillmere::testing::OpenThroughShell(address);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A top-level window gets WM_GETMINMAXINFO before WM_NCCREATE, so desk can still be null here;
    // only cases that come later may use it.
    Desk* desk = DeskOf(window);
    switch (message) {
        case WM_NCCREATE:
            ::SetWindowLongPtrW(window, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(
                                    reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
            // Goes on to DefWindowProcW, which stores the title and returns the TRUE that lets the
            // creation continue.
            break;
        case WM_CREATE:
            Lay(window, *desk);
            return 0;
        case WM_DPICHANGED: {
            Lay(window, *desk);
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_PAINT:
            Paint(window, *desk);
            return 0;
        case WM_SETCURSOR:
            // Elsewhere the default handling picks the cursor: the class arrow, or the sizing
            // arrows on the border.
            if (LOWORD(lParam) == HTCLIENT && desk->hot >= 0) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        case WM_MOUSEMOVE: {
            const int hot = LineAt(*desk, POINT{LOWORD(lParam), HIWORD(lParam)});
            // Repaints only when another line becomes hot, not on each movement of the pointer.
            if (hot != desk->hot) {
                desk->hot = hot;
                ::InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            // The place of the release decides, tested afresh instead of taken from hot.
            const int line = LineAt(*desk, POINT{LOWORD(lParam), HIWORD(lParam)});
            if (line >= 0) Open(desk->lines[static_cast<std::size_t>(line)]);
            return 0;
        }
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // The shell's calls want COM on the thread that makes them.
    const quillmere::win32::ScopedComInit com;
    Desk desk = ReadCommandLine();

    WNDCLASSEXW windowClass{sizeof(windowClass)};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    if (!::RegisterClassExW(&windowClass)) return 2;

    const UINT dpi = ::GetDpiForSystem();
    const int lines = static_cast<int>(desk.lines.size());
    // With the five default lines at 96 DPI this is 32 + 5 * 30 + 40 = 222 pixels, and 333 at 144
    // DPI.
    const int height =
        ::MulDiv(kMargin * 2 + lines * (20 + kLineGap) + 40, static_cast<int>(dpi), 96);
    // WM_NCCREATE and WM_CREATE arrive inside this call, so the desk must be filled by now: it
    // travels as the creation parameter and Lay measures its lines.
    HWND window = ::CreateWindowExW(
        0, kClassName, desk.title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
        ::MulDiv(kWidth, static_cast<int>(dpi), 96), height, nullptr, nullptr, instance, &desk);
    if (!window) return 3;
    ::ShowWindow(window, showCommand);
    ::UpdateWindow(window);

    MSG msg;
    BOOL result;
    // GetMessageW returns 0 for WM_QUIT but -1 for an error, so a plain truth test would treat the
    // error as a message.
    while ((result = ::GetMessageW(&msg, nullptr, 0, 0)) != 0) {
        if (result == -1) return 1;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
