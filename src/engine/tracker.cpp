// The 200 ms tick of the settings window's timer: recognise the registered browser in front,
// keep the floating icon on it, and give the other timed steps their turn.

#include <algorithm>

#include "core/browser_rules.h"
#include "engine/icon_form.h"
#include "engine/settings_controller.h"
#include "engine/window_views.h"
#include "platform/waiting.h"

namespace quillmere {

namespace {

// The title's tail is compared with each slot's executable text: only the Edge marker can match.
constexpr std::size_t kTitleSuffixLength = std::u16string_view(kEdgeMarker).size();
constexpr std::int32_t kIconTopOffset = 5;
constexpr std::int32_t kHotkeyCaptureMs = 10000;
constexpr std::uint32_t kIconZOrderFlags =
    swp::kNoSize | swp::kNoMove | swp::kNoActivate | swp::kNoOwnerZOrder;

enum IconPlacement : std::int32_t { kInside = 0, kOutsideLeft = 1, kOutsideRight = 2 };

}  // namespace

void TForm1::AttachWindows(TIconForm& iconForm, IconWindowView& iconWindow,
                           ListWindowView& listWindow) {
    iconForm_ = &iconForm;
    iconWindow_ = &iconWindow;
    listWindow_ = &listWindow;
}

int TForm1::RecognizeBrowser(WindowHandle foreground) {
    const std::u16string title = desktop_.GetWindowTitle(foreground);
    const std::u16string_view suffix =
        std::u16string_view(title).substr(title.size() - std::min(title.size(), kTitleSuffixLength));
    for (int slot = 0; slot < BrowserCount(); ++slot) {
        const std::u16string& exe = slots_.At(slot).exeName;
        if (!exe.empty() && suffix == exe) return slot;
    }
    // The path is read only when the title did not tell: it costs a process query.
    const std::u16string path = GetProcessExePath(desktop_.GetWindowProcessId(foreground));
    if (path.empty()) return -1;
    for (int slot = 0; slot < BrowserCount(); ++slot) {
        if (slots_.At(slot).exeName == path) return slot;
    }
    return -1;
}

void TForm1::PlaceIconWindow(WindowHandle browser, int slot, Rect* browserRect) {
    const std::optional<Rect> rect = desktop_.GetWindowRect(browser);
    if (rect && !desktop_.IsIconic(browser)) {
        *browserRect = *rect;
        DefBrowserHWND = browser;
        DefBrowserID = slot;

        const int choice = view_.IconPosSelection();
        const std::int32_t width = iconWindow_->Width();
        IconPosMode = kInside;
        if (choice >= 1 && !desktop_.IsZoomed(DefBrowserHWND)) {
            const Rect work = desktop_.WorkAreaNearest(*rect);
            if (choice == kOutsideLeft && rect->left - work.left >= width) {
                IconPosMode = kOutsideLeft;
                iconWindow_->MoveTo(rect->left - width, rect->top + kIconTopOffset);
            } else if (choice == kOutsideRight && work.right - rect->right >= width) {
                IconPosMode = kOutsideRight;
                iconWindow_->MoveTo(rect->right, rect->top + kIconTopOffset);
            }
        }
        if (IconPosMode == kInside) {
            iconWindow_->MoveTo(rect->right - IconFormRightMargin, rect->top + kIconTopOffset);
            iconWindow_->Show();  // every tick: showing again brings it to the front
        } else if (!iconWindow_->IsVisible()) {
            iconWindow_->Show();
        }
    }
    desktop_.SetTopmost(iconWindow_->Handle(), true, kIconZOrderFlags);
}

void TForm1::CloseIconAndListWindows() {
    iconWindow_->Close();
    listWindow_->Close();
}

void TForm1::Timer1Timer() {
    if (iconWindow_ && listWindow_ && iconForm_) {
        const WindowHandle foreground = desktop_.GetForegroundWindow();
        Rect browserRect;
        const int slot = RecognizeBrowser(foreground);
        if (slot >= 0) {
            PlaceIconWindow(foreground, slot, &browserRect);
        } else if (foreground != iconWindow_->Handle() && foreground != listWindow_->Handle()) {
            CloseIconAndListWindows();
        }
        if (iconWindow_->IsVisible() &&
            (!desktop_.IsWindowVisible(DefBrowserHWND) || desktop_.IsIconic(DefBrowserHWND)))
            CloseIconAndListWindows();

        // The registration capture and the hint refresh over the icon take their turn here as
        // they arrive; each reads the recognition above.
        if (HotKeyChangeStartTime != 0 &&
            ElapsedSigned(desktop_.TickCount(), HotKeyChangeStartTime) > kHotkeyCaptureMs)
            HotKeyChangeStartTime = 0;
        CopyGestureStep(slot, browserRect);
    }
    RunHourlyExeCheck();
}

}  // namespace quillmere
