/*
 * Finds a running program's icon and list windows from outside its process and turns what they
 * show into text, rectangles and points for the tests to aim at. Each query looks the windows up
 * afresh by process id and class name, so no handle is kept between calls and a window that is
 * missing gives an empty result. The waiting methods poll those same queries until they hold or
 * time runs out. IconOnBrowser starts the program, then a browser in front, and then waits for the
 * icon, each step needing the one before.
 */
#include "icon_and_list.h"

namespace quillmere::testing {

namespace {

constexpr wchar_t kIconClass[] = L"QuillmereIconWindow";
constexpr wchar_t kListClass[] = L"QuillmereListWindow";
constexpr int kHintId = 1;
constexpr int kTargetId = 2;
// The icon window is 158 pixels wide at 96 DPI, the program's icon 32 pixels from its middle.
constexpr int kDesignWidth = 158;
constexpr int kDesignIcon = 32;

bool IsShown(HWND window) {
    return window && ::IsWindowVisible(window) != FALSE;
}

}  // namespace

// Takes the first match whether or not it is visible, which is why IconVisible and ListVisible
// test the flag themselves.
std::optional<WindowInfo> IconAndList::Find(const wchar_t* className) const {
    for (const WindowInfo& w : ListTopLevelWindows())
        if (w.processId == process_ && w.className == className) return w;
    return std::nullopt;
}

std::optional<WindowInfo> IconAndList::Icon() const {
    return Find(kIconClass);
}
std::optional<WindowInfo> IconAndList::List() const {
    return Find(kListClass);
}

bool IconAndList::IconVisible() const {
    const auto icon = Icon();
    return icon && icon->visible;
}

bool IconAndList::ListVisible() const {
    const auto list = List();
    return list && list->visible;
}

bool IconAndList::WaitForIconAt(LONG left, LONG top, Milliseconds timeout) const {
    return WaitUntil(
        [&] {
            const auto icon = Icon();
            return icon && icon->visible && icon->rect.left == left && icon->rect.top == top;
        },
        timeout);
}

// Scales the icon by the window's real width, so no DPI is asked for. A width of 158 gives a size
// of 32 and a point 79 + 16 = 95 from the left and 16 down; a width of 237 gives 48, then 118 + 24
// = 142 and 24.
std::optional<POINT> IconAndList::IconCentre() const {
    const auto icon = Icon();
    if (!icon) return std::nullopt;
    const LONG width = icon->rect.right - icon->rect.left;
    const LONG iconSize = kDesignIcon * width / kDesignWidth;
    return POINT{icon->rect.left + width / 2 + iconSize / 2, icon->rect.top + iconSize / 2};
}

HWND IconAndList::Hint() const {
    const auto icon = Icon();
    return icon ? ::GetDlgItem(icon->handle, kHintId) : nullptr;
}

HWND IconAndList::Target() const {
    const auto icon = Icon();
    return icon ? ::GetDlgItem(icon->handle, kTargetId) : nullptr;
}

std::wstring IconAndList::HintText() const {
    const HWND hint = Hint();
    if (!hint) return {};
    wchar_t text[2048] = {};
    ::GetWindowTextW(hint, text, 2048);
    return text;
}

bool IconAndList::HintShown() const {
    return IsShown(Hint());
}
bool IconAndList::TargetShown() const {
    return IsShown(Target());
}

// An all-zero rectangle means there is no hint control.
RECT IconAndList::HintRect() const {
    RECT r{};
    if (const HWND hint = Hint()) ::GetWindowRect(hint, &r);
    return r;
}

bool IconAndList::WaitForHint(const std::function<bool(const std::wstring&)>& matches,
                              Milliseconds timeout) const {
    return WaitUntil([&] { return HintShown() && matches(HintText()); }, timeout);
}

HWND IconAndList::ListBox() const {
    const auto list = List();
    return list ? ::FindWindowExW(list->handle, nullptr, L"ListBox", nullptr) : nullptr;
}

std::vector<std::wstring> IconAndList::ListRows() const {
    std::vector<std::wstring> rows;
    const HWND box = ListBox();
    if (!box) return rows;
    // An error comes back as a negative count, so the loop does not run and the result is empty.
    const LRESULT count = ::SendMessageW(box, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageW(box, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0) break;
        // One character more than the length, because LB_GETTEXT also writes the terminating null;
        // the resize below cuts it off again.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT copied = ::SendMessageW(box, LB_GETTEXT, static_cast<WPARAM>(i),
                                              reinterpret_cast<LPARAM>(text.data()));
        text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        rows.push_back(text);
    }
    return rows;
}

std::optional<POINT> IconAndList::ListRowCentre(int row) const {
    const HWND box = ListBox();
    if (!box) return std::nullopt;
    const LRESULT height = ::SendMessageW(box, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT top = ::SendMessageW(box, LB_GETTOPINDEX, 0, 0);
    // A row scrolled off above the first visible one has no point to click.
    if (height <= 0 || row < top) return std::nullopt;
    // Row 0's height serves for every row. With a height of 20 and nothing scrolled, row 4 gives y
    // = 4 * 20 + 10 = 90.
    POINT centre{40, static_cast<LONG>((row - top) * height + height / 2)};
    if (!::ClientToScreen(box, &centre)) return std::nullopt;
    return centre;
}

bool IconAndList::ListHasTheKeyboard() const {
    const auto list = List();
    const HWND box = ListBox();
    if (!list || !box || ::GetForegroundWindow() != list->handle) return false;
    // GetGUIThreadInfo fails unless the structure's size is filled in first.
    GUITHREADINFO info{sizeof(info)};
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(list->handle, nullptr), &info) &&
           info.hwndFocus == box;
}

bool IconAndList::PointAtTheIconUntilTheListOpens() const {
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Read again each time: the tracker may have placed the icon anew meanwhile.
        const std::optional<POINT> icon = IconCentre();
        if (!icon) return false;
        if (!XGlidePointer(*icon, 6)) return false;
        // Small moves that end on the centre again, so the window gets fresh pointer moves after
        // the glide.
        for (const LONG dx : {1, 0, 1, 0}) {
            if (!XMovePointer(POINT{icon->x + dx, icon->y})) return false;
        }
        if (WaitUntil([this] { return ListVisible(); }, Milliseconds(3000))) return true;
        if (!XGlidePointer(POINT{icon->x - 150, icon->y + 250}, 6)) return false;
        // The outcome is not checked: the next attempt starts even if the hint or list still
        // shows.
        WaitUntil([this] { return !HintShown() && !ListVisible(); }, Milliseconds(3000));
    }
    return false;
}

bool IconOnBrowser::Open(const ProgramFolder& folder, const std::filesystem::path& browser,
                         const RECT& rect, Milliseconds iconTimeout) {
    run_.emplace(folder);
    if (!run_->Started() || !run_->WaitForSettingsWindow()) return false;
    const std::wstring title = browser.stem().wstring() + L" - ";
    browser_ =
        StartBrowserInFront(browser, L"https://example.com/start", title, rect, folder.Path());
    if (!browser_) return false;
    // Set only once the browser is up, so Windows() may be used only after Open got this far.
    windows_.emplace(run_->Exe().Id());
    return WaitUntil([this] { return windows_->IconVisible(); }, iconTimeout);
}

}  // namespace quillmere::testing
