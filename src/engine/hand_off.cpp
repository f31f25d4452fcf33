// Every road that sends a page to another browser ends here.

#include "core/launch_command.h"
#include "core/texts.h"
#include "engine/browser_launch.h"
#include "engine/icon_form.h"
#include "engine/settings_controller.h"
#include "engine/window_views.h"
#include "platform/waiting.h"

namespace quillmere {

namespace {

constexpr std::uint32_t kIconComesBackFlags = swp::kNoSize | swp::kNoMove | swp::kNoActivate;

}  // namespace

void TForm1::OpenInTargetBrowser(const std::u16string& url) {
    if (iconForm_) OpenInTargetBrowser(url, iconForm_->NoHotKeyBrowserID);
}

void TForm1::OpenInTargetBrowser(const std::u16string& url, int noHotKeyBrowser) {
    if (IsBrowserChanging || !iconForm_ || !iconWindow_) return;

    int target = CheckHotkeyDowned();
    std::int32_t heldKey = 0;
    if (target >= 0) {
        heldKey = slots_.At(target).hotkey & 0xFFFF;
    } else {
        target = noHotKeyBrowser;
    }
    if (!slots_.IsValid(target)) return;
    const std::u16string executable = slots_.At(target).exeName;
    if (executable.empty()) return;

    IsBrowserChanging = true;
    if (IsHandOverUrl(url)) {
        if (target != DefBrowserID) desktop_.ShowWindow(DefBrowserHWND, ShowCommand::MinimizeNoActivate);
        if (ShellSucceeded(StartBrowser(desktop_, view_.Handle(), executable, url))) {
            iconWindow_->Show();
            desktop_.SetTopmost(iconWindow_->Handle(), true, kIconComesBackFlags);
            iconWindow_->HideHintAndTargetImage();
            if (iconForm_->MenuDeleteURLOnSwitchChecked) {
                FReceiveFlag = false;
                // Only the URL just handed over is removed; anything else the user copied stays.
                if (desktop_.GetClipboardText() == url) desktop_.SetClipboardText(u"");
            }
        } else {
            desktop_.ShowPlainMessage(texts::kBrowserChangeFailed);
        }
    }
    if (heldKey != 0) PumpWhile(desktop_, [&] { return desktop_.GetKeyState(heldKey) < 0; });
    IsBrowserChanging = false;
}

}  // namespace quillmere
