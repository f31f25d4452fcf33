#include "engine/hand_off.h"

#include "core/launch_command.h"
#include "core/texts.h"
#include "engine/browser_launch.h"
#include "engine/held_hotkey.h"
#include "platform/waiting.h"

namespace quillmere {

HandOff::HandOff(Roles desktop, const ProgramState& state, const ProgramViews& views,
                 const Tracker& tracker, ClipboardViewer& clipboardViewer)
    : windows_(desktop),
      input_(desktop),
      clipboard_(desktop),
      shell_(desktop),
      clock_(desktop),
      dialogs_(desktop),
      slots_(state.slots),
      options_(state.options),
      tracker_(tracker),
      iconWindow_(views.iconWindow),
      clipboardViewer_(clipboardViewer),
      owner_(views.settingsWindow) {}

void HandOff::Open(const std::u16string& url) {
    Open(url, options_.FallbackSlot());
}

void HandOff::Open(const std::u16string& url, int fallbackSlot) {
    if (running_) return;

    const std::optional<int> held = HeldHotkeySlot(input_, slots_);
    const int target = held.value_or(fallbackSlot);
    if (!slots_.IsValid(target)) return;
    const std::u16string executable = slots_.At(target).exeName;
    if (executable.empty()) return;
    const std::int32_t heldKey = held ? slots_.At(*held).hotkey & 0xFFFF : 0;

    running_ = true;
    if (IsHandOverUrl(url)) StartTarget(url, target, executable);
    // The hand-off lasts until the hotkey is let go: while the key is held, no second one starts.
    if (heldKey != 0) PumpWhile(clock_, [&] { return input_.GetKeyState(heldKey) < 0; });
    running_ = false;
}

void HandOff::StartTarget(const std::u16string& url, int target, const std::u16string& executable) {
    // An address that cannot be started is one message, and the page the user reads stays in
    // front: nothing is minimised for a start that will not happen.
    if (RefuseUnlaunchableUrl({shell_, dialogs_}, executable, slots_.At(target).options, url))
        return;
    const std::optional<TrackedBrowser>& source = tracker_.LastBrowser();
    if (source && target != source->slot)
        windows_.ShowWindow(source->window, ShowCommand::MinimizeNoActivate);
    const std::intptr_t result = StartBrowser({shell_, dialogs_}, owner_.Handle(), executable,
                                              slots_.At(target).options, url);
    if (!ShellSucceeded(result)) {
        // A refusal has told the user already.
        if (result != kLaunchRefused) dialogs_.ShowPlainMessage(Text(TextId::BrowserChangeFailed));
        return;
    }
    iconWindow_.Show();
    iconWindow_.HideHintAndTargetImage();
    if (options_.ClearsClipboard()) {
        clipboardViewer_.StopAwaitingCopy();
        // Only the address just handed over is removed; anything else the user copied stays.
        if (clipboard_.GetClipboardText() == url) clipboard_.SetClipboardText(u"");
    }
}

}  // namespace quillmere
