// A stand-in browser for the end-to-end tests: a top-level window whose address edit holds the
// page's URL, and a log of every start with its exact command line.

#include <windows.h>
// commctrl.h needs the types windows.h defines.
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "fakebrowser_launch.h"
#include "link_drag_source.h"
#include "platform/win32/scoped_win.h"
#include "shell_open.h"

namespace quillmere::testing::fakebrowser {
namespace {

using win32::ScopedGetDC;
using win32::ScopedSelectObject;
using win32::UniqueGdi;
using win32::UniqueIcon;
using win32::UniqueMemoryDC;

constexpr wchar_t kClassName[] = L"QuillmereFakeBrowser";
constexpr int kAddressEditId = 100;
// Sent by the address edit to its window when Enter is pressed.
constexpr UINT kNavigateMessage = WM_APP + 1;
constexpr UINT_PTR kExitTimerId = 1;
constexpr UINT_PTR kAddressSubclassId = 1;
constexpr DWORD kHangMs = 60'000;
constexpr int kMargin = 6;

// Both sizes share one colour. This owner must outlive the window, which uses the handles without
// owning them.
struct Icons {
    UniqueIcon big;
    UniqueIcon small;
};

// Renamed copies get different colours, so a screenshot tells them apart.
COLORREF ColourFor(const std::wstring& name) {
    static constexpr COLORREF kPalette[] = {RGB(30, 100, 200), RGB(200, 80, 30),
                                            RGB(40, 150, 70),  RGB(150, 50, 160),
                                            RGB(190, 150, 20), RGB(20, 140, 150)};
    // Each UTF-16 unit is mixed into a hash whose unsigned arithmetic wraps by definition, so the
    // same name gives the same colour in every run. The remainder picks index 0 to 5, so two names
    // can still share a colour.
    unsigned hash = 2166136261u;
    for (wchar_t c : name) hash = (hash ^ static_cast<unsigned>(c)) * 16777619u;
    return kPalette[hash % std::size(kPalette)];
}

UniqueIcon DrawIcon(int size, COLORREF colour) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    ScopedGetDC screen(nullptr);
    void* bits = nullptr;
    UniqueGdi<HBITMAP> colourBitmap(
        CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueMemoryDC memory(CreateCompatibleDC(screen.Get()));
    if (!colourBitmap || !memory || !bits) return {};
    {
        // The inner block puts the old bitmap, brush and pen back on exit, so the bitmap is no
        // longer selected in a DC when the icon is built from it.
        ScopedSelectObject selectBitmap(memory.Get(), colourBitmap.Get());
        UniqueGdi<HBRUSH> background(CreateSolidBrush(colour));
        RECT all{0, 0, size, size};
        FillRect(memory.Get(), &all, background.Get());
        ScopedSelectObject selectBrush(memory.Get(), GetStockObject(WHITE_BRUSH));
        ScopedSelectObject selectPen(memory.Get(), GetStockObject(NULL_PEN));
        const int inset = size / 4;
        // For size 32 the inset is 8 and the box runs from 8 to 25; the extra 1 makes up for the
        // edge that NULL_PEN leaves undrawn.
        Ellipse(memory.Get(), inset, inset, size - inset + 1, size - inset + 1);
        // GDI may batch drawing calls, so they are flushed before the pixels are touched directly;
        // a late fill would overwrite the alpha bytes set below.
        GdiFlush();
    }
    // GDI leaves alpha at zero, which a 32-bit icon would show as fully transparent.
    auto* pixels = static_cast<BYTE*>(bits);
    // 32-bit rows have no padding, so the pixels form one run of size * size groups of 4 bytes,
    // with alpha as the last byte of each.
    for (int i = 0; i < size * size; ++i) pixels[i * 4 + 3] = 255;

    // Rows of a 1-bit bitmap are padded to 16 bits: size 20 gives 35 / 16 = 2 words, or 4 bytes a
    // row. Zero bits in the mask mean that the pixel is drawn from the colour bitmap.
    const int maskStride = ((size + 15) / 16) * 2;
    std::string opaqueMask(static_cast<size_t>(maskStride * size), '\0');
    UniqueGdi<HBITMAP> mask(CreateBitmap(size, size, 1, 1, opaqueMask.data()));
    // TRUE asks for an icon, not a cursor, so the hotspot is ignored. CreateIconIndirect copies
    // both bitmaps, which is why they can be freed on return.
    ICONINFO iconInfo{TRUE, 0, 0, mask.Get(), colourBitmap.Get()};
    return UniqueIcon(CreateIconIndirect(&iconInfo));
}

Icons DrawIcons(const std::wstring& programName) {
    const COLORREF colour = ColourFor(programName);
    return {DrawIcon(GetSystemMetrics(SM_CXICON), colour),
            DrawIcon(GetSystemMetrics(SM_CXSMICON), colour)};
}

bool IsDown(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

// Browsers select and copy the whole address with Ctrl+A and Ctrl+C; a plain edit would beep
// on the control characters those keys translate to.
// Every press of the left button the window receives, on its page or its address, is logged: a
// test can tell that no click reached it.
void LogClick(const std::filesystem::path& logPath, const char* where) {
    AppendToLog(ClickLogPath(logPath), std::string("click ") + where + "\r\n");
}

LRESULT CALLBACK AddressEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR logPath) noexcept {
    // AltGr arrives as Ctrl+Alt, so Alt must be up for a shortcut to count.
    const bool ctrlOnly = IsDown(VK_CONTROL) && !IsDown(VK_MENU);
    switch (message) {
        case WM_KEYDOWN:
            if (ctrlOnly && wParam == 'A') {
                SendMessageW(edit, EM_SETSEL, 0, -1);
                return 0;
            }
            if (ctrlOnly && wParam == 'C') {
                SendMessageW(edit, WM_COPY, 0, 0);
                return 0;
            }
            if (wParam == VK_RETURN) {
                // Sent, not posted, so Navigate has read the edit and set the title before this
                // key press is finished.
                SendMessageW(GetParent(edit), kNavigateMessage, 0, 0);
                return 0;
            }
            break;
        case WM_CHAR:
            // TranslateMessage has queued the character before the key press gets here, so
            // handling WM_KEYDOWN does not stop it; 0x01 is Ctrl+A and 0x03 is Ctrl+C.
            if (wParam == 0x01 || wParam == 0x03 || wParam == L'\r') return 0;
            break;
        case WM_LBUTTONDOWN:
            // The reference data is the address of the window's own logPath, set in OnCreate. The
            // press then goes on to the edit, so the caret still moves.
            LogClick(*reinterpret_cast<const std::filesystem::path*>(logPath), "address");
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(edit, AddressEditProc, kAddressSubclassId);
            break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

class BrowserWindow {
  public:
    BrowserWindow(const Options& options, std::filesystem::path exePath, std::wstring startedWith,
                  const Icons& icons)
        : options_(options),
          exePath_(std::move(exePath)),
          startedWith_(std::move(startedWith)),
          icons_(icons) {}

    static bool RegisterWindowClass(HINSTANCE instance, const Icons& icons, bool bigIcon) {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.style = CS_HREDRAW | CS_VREDRAW;  // the centred body text follows the width
        wc.lpfnWndProc = &BrowserWindow::WindowProc;
        wc.hInstance = instance;
        wc.hIcon = bigIcon ? icons.big.Get() : nullptr;
        wc.hIconSm = icons.small.Get();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        return RegisterClassExW(&wc) != 0;
    }

    // Returns null when creation fails, including when OnCreate does. Passing this lets WindowProc
    // find the object during WM_NCCREATE, before CreateWindowExW returns.
    HWND Create(HINSTANCE instance) {
        const std::wstring title = WindowTitle(options_, exePath_);
        return CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, 800, 500, nullptr, nullptr, instance, this);
    }

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<BrowserWindow*>(
                reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<BrowserWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // The pointer is cleared so that no later message reaches the object, while the local copy
        // still handles this one.
        if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // WM_GETMINMAXINFO can come before WM_NCCREATE, when no object is attached yet.
        if (!self) return DefWindowProcW(window, message, wParam, lParam);
        return self->HandleMessage(message, wParam, lParam);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_CREATE:
                // Returning -1 makes CreateWindowExW destroy the window and return null, which
                // wWinMain turns into exit code 3.
                return OnCreate() ? 0 : -1;
            case WM_SIZE:
                LayoutAddress(LOWORD(lParam));
                return 0;
            case WM_ACTIVATE:
                if (LOWORD(wParam) != WA_INACTIVE) FocusAddress();
                return 0;
            case WM_LBUTTONDOWN:
                LogClick(options_.logPath, "page");
                if (IsOnLink(POINT{static_cast<short>(LOWORD(lParam)),
                                   static_cast<short>(HIWORD(lParam))})) {
                    DragTheLink();
                    return 0;
                }
                FocusAddress();
                return 0;
            case WM_SETFOCUS:
                FocusAddress();
                return 0;
            case kNavigateMessage:
                Navigate();
                return 0;
            case WM_GETICON:
                return reinterpret_cast<LRESULT>(IconFor(wParam));
            case WM_TIMER:
                // Destroying the window leads through WM_DESTROY to PostQuitMessage, so a timed
                // exit ends the loop with code 0, as closing the window does.
                if (wParam == kExitTimerId) DestroyWindow(window_);
                return 0;
            case WM_PAINT:
                OnPaint();
                return 0;
            case WM_PRINTCLIENT:
                PaintContent(reinterpret_cast<HDC>(wParam));
                return 0;
            case WM_DESTROY:
                PostQuitMessage(0);
                return 0;
        }
        return DefWindowProcW(window_, message, wParam, lParam);
    }

    bool OnCreate() {
        address_ = CreateWindowExW(
            0, L"EDIT", options_.address.c_str(),
            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAddressEditId)), nullptr, nullptr);
        if (!address_) return false;
        SendMessageW(address_, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        // The edit keeps a pointer to logPath, which stays valid because Navigate replaces only
        // the address and the options live as long as this object.
        SetWindowSubclass(address_, AddressEditProc, kAddressSubclassId,
                          reinterpret_cast<DWORD_PTR>(&options_.logPath));
        // Tests whether a value was given, not whether it is non-zero: --exit-after=0 still starts
        // the timer, with the shortest interval SetTimer allows.
        if (options_.exitAfterMs) SetTimer(window_, kExitTimerId, *options_.exitAfterMs, nullptr);
        return true;
    }

    void LayoutAddress(int clientWidth) {
        // A client width of 784 gives 784 - 12 = 772; a minimised window reports 0, which would
        // give -12 and is held at 0.
        MoveWindow(address_, kMargin, kMargin, std::max(0, clientWidth - 2 * kMargin),
                   AddressHeight(), TRUE);
    }

    int AddressHeight() const {
        ScopedGetDC dc(address_);
        // A fresh DC has the system font selected, so the edit's font goes in first for the
        // metrics to match. A text height of 13 gives 21.
        ScopedSelectObject selectFont(dc.Get(), GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc.Get(), &metrics);
        return metrics.tmHeight + 8;
    }

    void FocusAddress() {
        if (address_ && GetFocus() != address_) SetFocus(address_);
    }

    // Enter in the address bar "loads" the typed address, as a browser's title would follow.
    void Navigate() {
        const int length = GetWindowTextLengthW(address_);
        // The length excludes the terminator that GetWindowTextW writes, so the buffer has one
        // more; for abc that is 4 characters, cut back to the 3 returned.
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(address_, text.data(), length + 1)));
        options_.address = text;
        SetWindowTextW(window_, WindowTitle(options_, exePath_).c_str());
        // The background must be erased, since the text is drawn transparently and the old address
        // would show through.
        InvalidateRect(window_, nullptr, TRUE);
    }

    HICON IconFor(WPARAM kind) const {
        if (kind == ICON_BIG) return options_.noBigIcon ? nullptr : icons_.big.Get();
        return icons_.small.Get();
    }

    void OnPaint() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window_, &ps);
        PaintContent(dc);
        EndPaint(window_, &ps);
    }

    // The page's link, near the bottom left of the page, when the browser was given one.
    RECT LinkRect() const {
        RECT client{};
        GetClientRect(window_, &client);
        // Tied to the bottom edge: a client height of 460 puts it from 400 to 440, 300 wide.
        // PaintLink and IsOnLink both use it, so the drawn box and the one that takes a press stay
        // the same.
        return RECT{20, client.bottom - 60, 320, client.bottom - 20};
    }

    bool IsOnLink(POINT client) const {
        const RECT link = LinkRect();
        return !options_.link.empty() && PtInRect(&link, client);
    }

    // Dragged as a browser drags a link; how the drag ended goes to the drag log.
    void DragTheLink() {
        const DWORD effect = DragLink(LinkOffer{options_.link, options_.linkTitle});
        AppendToLog(DragLogPath(options_.logPath), "effect=" + std::to_string(effect) + "\r\n");
    }

    void PaintLink(HDC dc) {
        if (options_.link.empty()) return;
        RECT link = LinkRect();
        UniqueGdi<HBRUSH> box(CreateSolidBrush(RGB(230, 238, 255)));
        FillRect(dc, &link, box.Get());
        const std::wstring text = options_.linkTitle.empty() ? options_.link : options_.linkTitle;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 200));
        DrawTextW(dc, text.c_str(), -1, &link,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

    void PaintContent(HDC dc) {
        PaintLink(dc);
        RECT client{};
        GetClientRect(window_, &client);
        client.top += AddressHeight() + 2 * kMargin;
        // What it was started with stays on the page, so a person watching sees which profile
        // and which address a hand-off passed.
        const std::wstring text = L"Fake browser " + ProgramName(exePath_) + L"\n" +
                                  options_.address + L"\n\nstarted with:\n" + startedWith_;
        ScopedSelectObject selectFont(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextW(dc, text.c_str(), -1, &client, DT_CENTER | DT_NOPREFIX | DT_WORDBREAK);
    }

    Options options_;
    std::filesystem::path exePath_;
    std::wstring startedWith_;
    const Icons& icons_;
    HWND window_ = nullptr;
    HWND address_ = nullptr;
};

void DispatchPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The window is painted first, then the thread stops answering, so messages sent to it time
// out the way they do with a hung browser.
void Hang(const Options& options) {
    DispatchPending();
    // The sleep ends at the earlier of 60 seconds and --exit-after: 5000 gives 5 seconds, then
    // wWinMain goes on to the message loop, where the elapsed timer closes the window.
    Sleep(std::min<DWORD>(kHangMs, options.exitAfterMs.value_or(kHangMs)));
}

int RunMessageLoop() {
    MSG msg;
    BOOL result;
    while ((result = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
        // GetMessageW returns -1 on an error, which is non-zero and would otherwise keep the loop
        // going without a message to dispatch.
        if (result == -1) return 1;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

}  // namespace
}  // namespace quillmere::testing::fakebrowser

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    using namespace quillmere::testing::fakebrowser;

    const wchar_t* rawCommandLine = GetCommandLineW();
    const std::vector<std::wstring> args = CommandLineArguments(rawCommandLine);
    const std::filesystem::path exePath = ModulePath();
    const Options options = ParseOptions(args, exePath);
    AppendToLog(options.logPath, LaunchRecordText(rawCommandLine, args));

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // Its link is dragged out through OLE.
    const quillmere::win32::ScopedOleInit ole;
    // A browser that passes a link on does not wait to see what became of it.
    if (options.handBack) (void)quillmere::testing::OpenThroughShell(options.address);

    const Icons icons = DrawIcons(ProgramName(exePath));
    if (!BrowserWindow::RegisterWindowClass(instance, icons, !options.noBigIcon)) return 2;
    BrowserWindow browser(options, exePath, ArgumentsText(args), icons);
    HWND window = browser.Create(instance);
    if (!window) return 3;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    SetForegroundWindow(window);
    if (options.hangAfterShow) Hang(options);
    return RunMessageLoop();
}
