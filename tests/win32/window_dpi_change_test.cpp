#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>
// The Windows headers below need windows.h before them.
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "driver.h"
#include "engine/rules_window_view.h"
#include "engine/settings_events.h"
#include "engine/slot_image_list.h"
#include "ignored_list_events.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/win32_desktop.h"
#include "settings/slot_model.h"
#include "ui/about_window.h"
#include "ui/browser_picker_window.h"
#include "ui/icon_window.h"
#include "ui/list_window.h"
#include "ui/rules_window.h"
#include "ui/settings_window.h"
#include "ui/theme.h"

namespace quillmere::testing {
namespace {

// One figure of a window's layout, read from outside the window's class.
struct Measure {
    std::string what;
    int value = 0;
    friend bool operator==(const Measure&, const Measure&) = default;
};

void PrintTo(const Measure& measure, std::ostream* out) {
    *out << measure.what << " " << measure.value;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof(name));
    return name;
}

// The window's size, and for every window inside it (in the system's order, which a layout
// leaves alone) its rectangle in the window's client area, its font's height and the height of
// its items. A combo box's own height is left out: it is its item height plus the system's
// border, which does not follow the window's scale.
std::vector<Measure> LayoutOf(HWND window) {
    std::vector<Measure> layout;
    RECT frame{};
    ::GetWindowRect(window, &frame);
    layout.push_back({"window width", frame.right - frame.left});
    layout.push_back({"window height", frame.bottom - frame.top});
    std::vector<HWND> children;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (std::size_t i = 0; i < children.size(); ++i) {
        HWND child = children[i];
        const std::string cls = ClassOf(child);
        const std::string name = cls + " #" + std::to_string(i) + " ";
        RECT r{};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        layout.push_back({name + "left", r.left});
        layout.push_back({name + "top", r.top});
        layout.push_back({name + "width", r.right - r.left});
        if (cls != "ComboBox") layout.push_back({name + "height", r.bottom - r.top});
        if (auto font = reinterpret_cast<HFONT>(::SendMessageW(child, WM_GETFONT, 0, 0))) {
            LOGFONTW description{};
            ::GetObjectW(font, sizeof(description), &description);
            layout.push_back({name + "font height", std::abs(description.lfHeight)});
        }
        if (cls == "ListBox")
            layout.push_back({name + "item height",
                              static_cast<int>(::SendMessageW(child, LB_GETITEMHEIGHT, 0, 0))});
        if (cls == "ComboBox") {
            layout.push_back({name + "item height",
                              static_cast<int>(::SendMessageW(child, CB_GETITEMHEIGHT, 0, 0))});
            layout.push_back({name + "field height",
                              static_cast<int>(::SendMessageW(child, CB_GETITEMHEIGHT, -1, 0))});
        }
    }
    return layout;
}

// What the system sends a window moved to a monitor of another scale: the new DPI, and the
// window's size at 96 DPI scaled to it, where the window is.
void ChangeDpi(HWND window, SIZE at96, UINT to) {
    RECT r{};
    ::GetWindowRect(window, &r);
    RECT suggested{r.left, r.top, r.left + ::MulDiv(at96.cx, static_cast<int>(to), 96),
                   r.top + ::MulDiv(at96.cy, static_cast<int>(to), 96)};
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
}

// Every figure at `dpi` is the one at 96 DPI in ratio, give or take the rounding of its parts
// and of a text's width, which does not follow the scale exactly; a figure left at the old
// scale is half or two thirds of what it should be.
void ExpectInRatio(const std::vector<Measure>& at96, const std::vector<Measure>& now, UINT dpi) {
    ASSERT_EQ(now.size(), at96.size()) << "windows came or went at " << dpi << " DPI";
    for (std::size_t i = 0; i < at96.size(); ++i) {
        ASSERT_EQ(now[i].what, at96[i].what);
        const int expected = ::MulDiv(at96[i].value, static_cast<int>(dpi), 96);
        const int tolerance = std::max(2, std::abs(expected) / 25);
        EXPECT_NEAR(now[i].value, expected, tolerance)
            << now[i].what << " at " << dpi << " DPI (" << at96[i].value << " at 96)";
    }
}

// 96 to 144 to 192 and back: in ratio at each step, and the 96-DPI layout again at the end.
void ExpectReLaidOutAtEachScale(HWND window) {
    ASSERT_EQ(::GetDpiForWindow(window), 96u) << "the tests start at 96 DPI";
    const std::vector<Measure> at96 = LayoutOf(window);
    ASSERT_GT(at96.size(), 2u);
    const SIZE size{at96[0].value, at96[1].value};
    for (UINT dpi : {144u, 192u}) {
        SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
        ChangeDpi(window, size, dpi);
        ExpectInRatio(at96, LayoutOf(window), dpi);
    }
    ChangeDpi(window, size, 96);
    EXPECT_EQ(LayoutOf(window), at96) << "the round trip left something at another scale";
}

// The labels (plain static controls) whose text takes more lines than it has at the label's
// width: one the font makes wider than its place wraps, and shows only part of its text.
std::vector<std::string> LabelsTooNarrowForTheirText(HWND window) {
    std::vector<HWND> children;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    std::vector<std::string> tooNarrow;
    for (HWND child : children) {
        const LONG style = ::GetWindowLongW(child, GWL_STYLE);
        const LONG kind = style & SS_TYPEMASK;
        if (ClassOf(child) != "Static" ||
            (kind != SS_LEFT && kind != SS_RIGHT && kind != SS_CENTER))
            continue;
        wchar_t text[512] = {};
        const int length = ::GetWindowTextW(child, text, 512);
        if (length == 0) continue;
        RECT client{};
        ::GetClientRect(child, &client);
        win32::ScopedGetDC dc(child);
        win32::ScopedSelectObject font(
            dc.Get(), reinterpret_cast<HFONT>(::SendMessageW(child, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc.Get(), &metrics);
        const std::wstring_view shown(text, static_cast<std::size_t>(length));
        const int lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), L'\n'));
        RECT needed{0, 0, client.right, 0};
        const UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        ::DrawTextW(dc.Get(), text, length, &needed, DT_CALCRECT | DT_WORDBREAK | prefix);
        if (needed.bottom > lines * metrics.tmHeight || needed.right > client.right)
            tooNarrow.push_back(WideToUtf8(shown) + " (" + std::to_string(client.right) +
                                " px wide, " + std::to_string(needed.bottom) + " px tall)");
    }
    return tooNarrow;
}

// A 64-px picture in black and white cells of one pixel: drawn smaller from the image itself it
// turns an even grey, stretched by the system it stays black and white.
IconImage FineCheckerboard(int side) {
    IconImage image;
    image.width = image.height = side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            image.bgra.push_back((x + y) % 2 ? 0xFFFFFFFF : 0xFF000000);
            image.transparentMask.push_back(0);
        }
    }
    return image;
}

// What a control paints of its client area, as 0x00RRGGBB values, rows top to bottom.
std::vector<std::uint32_t> PaintedPixels(HWND control) {
    RECT client{};
    ::GetClientRect(control, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    win32::ScopedGetDC screen(nullptr);
    win32::UniqueMemoryDC dc(::CreateCompatibleDC(screen.Get()));
    win32::UniqueGdi<HBITMAP> bitmap(
        ::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bitmap || !bits) return {};
    win32::ScopedSelectObject select(dc.Get(), bitmap.Get());
    ::SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()),
                   PRF_CLIENT | PRF_ERASEBKGND);
    ::GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> painted(pixels, pixels + client.right * client.bottom);
    for (std::uint32_t& pixel : painted) pixel &= 0x00FFFFFF;
    return painted;
}

// How many pixels of the square at `left`, `top` of `side` pixels that `control` paints are not
// mid grey (as a fine checkerboard averages to); the whole square must lie inside the control.
int NotGreyPixelsOfSquare(HWND control, int left, int top, int side) {
    RECT client{};
    ::GetClientRect(control, &client);
    const std::vector<std::uint32_t> painted = PaintedPixels(control);
    if (left < 0 || top < 0 || left + side > client.right || top + side > client.bottom ||
        painted.size() != static_cast<std::size_t>(client.right * client.bottom))
        return side * side;
    int notGrey = 0;
    for (int y = top; y < top + side; ++y) {
        for (int x = left; x < left + side; ++x) {
            const std::uint32_t pixel = painted[static_cast<std::size_t>(y * client.right + x)];
            const std::uint32_t green = (pixel >> 8) & 0xFF;
            if (green < 0x60 || green > 0xA0) ++notGrey;
        }
    }
    return notGrey;
}

class NoIconEvents final : public IconWindowEvents {
  public:
    void OnPointerEnter() override {}
    void OnPointerMove(bool, Point) override {}
    void OnPointerLeave() override {}
    void OnButtonDown(MouseButton, Point) override {}
    void OnClick() override {}
    void OnLinkDragEnter(const DraggedLink&) override {}
    void OnLinkDragLeave() override {}
    void OnLinkDrop() override {}
    void OnClosing() override {}
};

class NoSettingsEvents final : public SettingsEvents {
  public:
    void OnCloseButton() override {}
    void OnRestored() override {}
    void OnHelpButton() override {}
    void OnBrowserNameChanged(int, std::u16string) override {}
    void OnLaunchOptionsTyped(int, std::u16string) override {}
    void OnPrivateWindowChosen(int, bool) override {}
    void OnFallbackChosen(int) override {}
    void OnPlacementChosen(std::optional<IconPlacement>) override {}
    void OnMarginSliderMoved(int) override {}
    void OnAddButton() override {}
    void OnDeleteButton(int) override {}
    void OnRegisterButton(int) override {}
    void OnFindBrowsersButton() override {}
    void OnBrowserForLinksButton() override {}
    void OnLinkRulesButton() override {}
    void OnBrowserPicked(std::size_t) override {}
    void OnChangeHotkeyButton(int) override {}
    void OnHotkeyKeyDown(int, std::int32_t) override {}
    void OnApplicationDeactivated() override {}
};

class NoAboutWindowEvents final : public AboutWindowEvents {
  public:
    void OnShowing() override {}
    void OnPageChosen(const std::u16string&) override {}
};

// The real windows, built as the program builds them, on a desktop at 96 DPI.
class WindowDpiChange : public ::testing::Test {
  protected:
    win32::ScopedOleInit ole_;
    ui::Theme theme_;
};

TEST_F(WindowDpiChange, IconWindowAndItsHints) {
    NoIconEvents events;
    ui::IconWindow window(theme_);
    ASSERT_TRUE(window.Create(nullptr, events));
    SCOPED_TRACE("idle hint at the right edge");
    window.ShowIdleHint(IdleHintPlace::RightEdge);
    ExpectReLaidOutAtEachScale(window.hwnd());
    {
        // The hint keeps to the window's right edge at every scale.
        RECT frame{};
        ::GetWindowRect(window.hwnd(), &frame);
        const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
        ChangeDpi(window.hwnd(), size, 192);
        RECT client{}, label{};
        ::GetClientRect(window.hwnd(), &client);
        HWND hint = ::GetWindow(window.hwnd(), GW_CHILD);
        ::GetWindowRect(hint, &label);
        ::MapWindowPoints(nullptr, window.hwnd(), reinterpret_cast<POINT*>(&label), 2);
        EXPECT_EQ(label.right, client.right);
        ChangeDpi(window.hwnd(), size, 96);
    }
    SCOPED_TRACE("composed hint");
    window.ShowComposedHint(FineCheckerboard(64), u"example.com\nBrowser");
    ExpectReLaidOutAtEachScale(window.hwnd());
}

// The list shown as the engine shows it, its rows after the closing row naming `slots` slots, the
// second of which has a 64-px image of one-pixel black and white cells.
class ShownList {
  public:
    ShownList(const ui::Theme& theme, int slots) : window_(theme) {
        slots_.Resize(slots);
        slots_.SetIcon(1, FineCheckerboard(64));
        images_.Fill(slots_);
        window_.Bind(events_, images_);
        std::vector<ListRow> rows{{u"close", std::nullopt}};
        for (int slot = 0; slot < slots; ++slot) rows.push_back({u"slot", slot});
        window_.SetRows(rows);
        window_.ShowAt(Rect{40, 40, 40 + 218, 40 + window_.Height()});
    }
    HWND hwnd() const { return window_.hwnd(); }

  private:
    SlotModel slots_;
    SlotImageList images_;
    IgnoredListEvents events_;
    ui::ListWindow window_;
};

TEST_F(WindowDpiChange, ListWindowRowsAndPictures) {
    const ShownList window(theme_, 3);
    ASSERT_NE(window.hwnd(), nullptr);
    ExpectReLaidOutAtEachScale(window.hwnd());
}

// A row's picture is made from the slot's image at the row's size: a 64-px image of one-pixel
// black and white cells comes out an even grey at 16 px (100 %) and at 32 px (200 %), where the
// system's stretching of the image would keep single black or white pixels of it.
TEST_F(WindowDpiChange, ListRowPictureIsTheImageScaledDownNotStretched) {
    const ShownList window(theme_, 2);
    HWND list = ::GetWindow(window.hwnd(), GW_CHILD);
    ASSERT_NE(list, nullptr);
    RECT frame{};
    ::GetWindowRect(window.hwnd(), &frame);
    for (UINT dpi : {96u, 192u}) {
        ChangeDpi(window.hwnd(), SIZE{frame.right - frame.left, frame.bottom - frame.top}, dpi);
        SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
        const int rowHeight = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        const int side = ::MulDiv(16, static_cast<int>(dpi), 96);
        EXPECT_EQ(NotGreyPixelsOfSquare(list, ::MulDiv(3, static_cast<int>(dpi), 96), 2 * rowHeight,
                                        side),
                  0)
            << "of " << side * side << " pixels";
    }
}

// The no-hotkey choice draws its pictures at half the size of those beside the slots, made from
// the slot's image too: a 32-px image of one-pixel cells, whose every other pixel is black, comes
// out grey there, where the system's halving of the 32-px picture would leave it black.
// The settings window shown with its slot panels built, slot 0 with `firstImage`.
class ShownSettings {
  public:
    ShownSettings(const ui::Theme& theme, int slots, std::optional<IconImage> firstImage)
        : window_(desktop_, theme) {
        slots_.Resize(slots);
        if (firstImage) slots_.SetIcon(0, *firstImage);
        created_ = window_.Create(nullptr, events_, slots_);
        window_.SetFallbackChoices({u"one", u"two"});
        window_.ShowNormal();  // builds the slot panels
    }
    bool Created() const { return created_; }
    ui::SettingsWindow& Window() { return window_; }

  private:
    win32::Win32Desktop desktop_;
    SlotModel slots_;
    NoSettingsEvents events_;
    ui::SettingsWindow window_;
    bool created_ = false;
};

TEST_F(WindowDpiChange, ChoicePictureIsTheImageScaledDownNotStretched) {
    ShownSettings settings(theme_, 2, FineCheckerboard(32));
    ASSERT_TRUE(settings.Created());
    settings.Window().SelectFallbackChoice(0);
    HWND combo = FindChildWindow(settings.Window().hwnd(), 0, L"ComboBox");
    ASSERT_NE(combo, nullptr);
    COMBOBOXINFO info{sizeof(info)};
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    // The picture's square in the field is 3 px from the item's left and 4 from its top; the
    // field's item rectangle may lie a pixel off the one drawn into, so its inner 14 px are read.
    EXPECT_EQ(NotGreyPixelsOfSquare(combo, info.rcItem.left + 4, info.rcItem.top + 5, 14), 0)
        << "of 196 pixels";
}

TEST_F(WindowDpiChange, SettingsWindowWithItsPanels) {
    ShownSettings settings(theme_, 8, FineCheckerboard(64));
    ASSERT_TRUE(settings.Created());
    ExpectReLaidOutAtEachScale(settings.Window().hwnd());
}

// Scrolled down the list of slots, the panels in view stay the ones in view.
TEST_F(WindowDpiChange, SettingsWindowKeepsThePanelsInView) {
    ShownSettings settings(theme_, 12, std::nullopt);
    ASSERT_TRUE(settings.Created());
    settings.Window().ScrollPanelsToEnd();
    ExpectReLaidOutAtEachScale(settings.Window().hwnd());
}

// Each label's text on as many lines as it has, in the window's font at every scale: the 12-px
// Tahoma of a Japanese label is wider than the stand-in font that once took its place.
TEST_F(WindowDpiChange, SettingsWindowLabelsHoldTheirText) {
    ShownSettings settings(theme_, 6, std::nullopt);
    ASSERT_TRUE(settings.Created());
    HWND window = settings.Window().hwnd();
    RECT frame{};
    ::GetWindowRect(window, &frame);
    const SIZE at96{frame.right - frame.left, frame.bottom - frame.top};
    for (UINT dpi : {96u, 144u, 192u}) {
        ChangeDpi(window, at96, dpi);
        EXPECT_THAT(LabelsTooNarrowForTheirText(window), ::testing::IsEmpty())
            << "at " << dpi << " DPI";
    }
}

TEST_F(WindowDpiChange, AboutWindow) {
    // Nothing answers there: the check ends at once, and its line keeps its text.
    NoAboutWindowEvents events;
    ui::AboutWindow window(theme_, u"http://127.0.0.1:9/");
    window.Bind(events);
    window.Show();
    HWND about = ::FindWindowW(L"QuillmereAboutWindow", nullptr);
    ASSERT_NE(about, nullptr);
    for (int i = 0; i < 500 && window.Status() == UpdateStatus::Checking; ++i) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        ::Sleep(10);
    }
    ASSERT_NE(window.Status(), UpdateStatus::Checking);
    ExpectReLaidOutAtEachScale(about);
}

TEST_F(WindowDpiChange, BrowserPickerWindow) {
    NoSettingsEvents events;
    ui::BrowserPickerWindow window(theme_);
    ASSERT_TRUE(window.Create(nullptr, events));
    window.Show({PickerEntry{u"Browser", u"C:\\missing.exe", {}, {}, false},
                 PickerEntry{u"Browser - Profile", u"C:\\missing.exe", {}, {}, true}});
    ExpectReLaidOutAtEachScale(window.hwnd());
}

class NoRulesWindowEvents final : public RulesWindowEvents {
  public:
    void OnAddButton() override {}
    void OnEditButton(std::size_t) override {}
    void OnDeleteButton(std::size_t) override {}
    void OnMoveUpButton(std::size_t) override {}
    void OnMoveDownButton(std::size_t) override {}
    void OnEditorSaved(const RuleEditorInput&) override {}
    void OnEditorCancelled() override {}
    void OnTestLineChanged(const std::u16string&, const std::u16string&) override {}
};

// The rules window shown with a rule to each of two slots, the first of which has a 64-px image
// of one-pixel cells, the second rule the test line's winner.
class ShownRules {
  public:
    explicit ShownRules(const ui::Theme& theme) : window_(theme) {
        slots_.Resize(2);
        slots_.SetIcon(0, FineCheckerboard(64));
        images_.Fill(slots_);
        window_.Bind(events_, images_);
        window_.Show();
        window_.ShowRules(
            {{u"example.com", u"any program", u"Browser", 0, RuleRow::State::Ready},
             {u"mail.test", u"outlook.exe", u"Other", 1, RuleRow::State::Ready},
             {u"gone.test", u"", u"(gone)", std::nullopt, RuleRow::State::BrowserGone}});
        window_.ShowTestResult({1u, u"Opens in Other", 1});
    }
    HWND hwnd() const { return window_.hwnd(); }

  private:
    SlotModel slots_;
    SlotImageList images_;
    NoRulesWindowEvents events_;
    ui::RulesWindow window_;
};

TEST_F(WindowDpiChange, RulesWindow) {
    const ShownRules window(theme_);
    ASSERT_NE(window.hwnd(), nullptr);
    ExpectReLaidOutAtEachScale(window.hwnd());
}

// In both languages every label holds its text at each scale.
TEST_F(WindowDpiChange, RulesWindowLabelsHoldTheirText) {
    for (Language language : {Language::Japanese, Language::English}) {
        texts::Use(language);
        const ShownRules window(theme_);
        RECT frame{};
        ::GetWindowRect(window.hwnd(), &frame);
        const SIZE at96{frame.right - frame.left, frame.bottom - frame.top};
        for (UINT dpi : {96u, 144u, 192u}) {
            ChangeDpi(window.hwnd(), at96, dpi);
            EXPECT_THAT(LabelsTooNarrowForTheirText(window.hwnd()), ::testing::IsEmpty())
                << "at " << dpi << " DPI";
        }
    }
    texts::Use(Language::Japanese);
}

// A rule's picture is made from the slot's image at the row's size, never stretched by the
// system: the 64-px image of one-pixel cells comes out an even grey at 100 % and 200 %.
TEST_F(WindowDpiChange, RulePictureIsTheImageScaledDownNotStretched) {
    const ShownRules window(theme_);
    HWND list = FindChildWindow(window.hwnd(), 0, L"ListBox");
    ASSERT_NE(list, nullptr);
    RECT frame{};
    ::GetWindowRect(window.hwnd(), &frame);
    for (UINT dpi : {96u, 192u}) {
        ChangeDpi(window.hwnd(), SIZE{frame.right - frame.left, frame.bottom - frame.top}, dpi);
        SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
        const auto scaled = [dpi](int value) { return ::MulDiv(value, static_cast<int>(dpi), 96); };
        EXPECT_EQ(NotGreyPixelsOfSquare(list, scaled(404), scaled(3), scaled(20)), 0)
            << "of " << scaled(20) * scaled(20) << " pixels";
    }
}

}  // namespace
}  // namespace quillmere::testing
