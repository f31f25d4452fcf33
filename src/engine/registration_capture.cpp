#include "engine/registration_capture.h"

#include <algorithm>
#include <string_view>

#include "core/browser_rules.h"
#include "core/own_executable.h"
#include "core/shell_hosts.h"
#include "core/texts.h"
#include "engine/fallback_choices.h"
#include "engine/messages.h"
#include "engine/page_window.h"
#include "platform/desktop_clock.h"

namespace quillmere {

namespace {

constexpr std::int32_t kCaptureMs = 30000;
constexpr std::size_t kEdgeTitleLength = std::u16string_view(kEdgeMarker).size();

bool TitleNamesEdge(std::u16string_view title) {
    return title.substr(title.size() - std::min(title.size(), kEdgeTitleLength)) == kEdgeMarker;
}

}  // namespace

RegistrationCapture::RegistrationCapture(Roles desktop, SettingsView& settingsWindow,
                                         const ListWindowView& listWindow, SlotModel& slots,
                                         BrowserIdentity& identity, const HandOffOptions& options,
                                         const Tracker& tracker)
    : windows_(desktop),
      windowActions_(desktop),
      shell_(desktop),
      files_(desktop),
      clock_(desktop),
      dialogs_(desktop),
      slots_(slots),
      identity_(identity),
      tracker_(tracker),
      options_(options),
      settingsWindow_(settingsWindow),
      listWindow_(listWindow) {}

void RegistrationCapture::OnRegisterButton(int slot) {
    if (!slots_.IsValid(slot)) return;
    ShowInformation(dialogs_, settingsWindow_.Handle(), Text(TextId::RegisterCapturePrompt));
    openedAt_ = clock_.TickCount();
    slot_ = slot;
    // The browser must be able to come in front of the settings window.
    // Only a z-order: a browser that stays behind can still be clicked in the taskbar.
    (void)windowActions_.SetTopmost(settingsWindow_.Handle(), false,
                                    swp::kNoSize | swp::kNoMove | swp::kNoActivate);
    // The browser last in front would otherwise stay there as the window to capture.
    const std::optional<TrackedBrowser>& last = tracker_.LastBrowser();
    if (last && windows_.IsWindowVisible(last->window))
        windowActions_.ShowWindow(last->window, ShowCommand::MinimizeNoActivate);
}

RegistrationCapture::Outcome RegistrationCapture::Step(WindowHandle foreground) {
    if (!openedAt_) return Outcome::Continue;
    // The slot may have been removed by a delete while the capture was open.
    if (!slots_.IsValid(slot_)) {
        openedAt_.reset();
        return Outcome::Continue;
    }
    if (TryRegister(foreground) == Attempt::AlreadyRegistered) return Outcome::EndTick;
    if (openedAt_ && ElapsedSigned(clock_.TickCount(), *openedAt_) > kCaptureMs) openedAt_.reset();
    return Outcome::Continue;
}

RegistrationCapture::Attempt RegistrationCapture::TryRegister(WindowHandle window) {
    if (window == 0 || window == settingsWindow_.Handle() ||
        window == windows_.GetDesktopWindow() || window == listWindow_.Handle())
        return Attempt::NotABrowser;
    // A dialog, a tool window or a window of another desktop is not what the user showed.
    if (!IsTopLevelPageWindow(windows_, window)) return Attempt::NotABrowser;
    // The Start menu and Search the user starts the browser from come in front first: the
    // capture waits on for the browser itself.
    const std::u16string executable = ExecutableOf(window);
    if (executable.empty() || IsShellHostExecutable(executable)) return Attempt::NotABrowser;

    // The same browser may fill several slots, each with its own profile or private window: the
    // options the user gave this slot before registering make it another target.
    if (slots_.SlotStarting(executable, slots_.At(slot_).options)) {
        openedAt_.reset();
        dialogs_.ShowMessageBox(settingsWindow_.Handle(), Text(TextId::BrowserAlreadyRegistered),
                                Text(TextId::ProductName), mb::kTopmost | mb::kIconInformation);
        return Attempt::AlreadyRegistered;
    }
    Register(executable, window);
    return Attempt::Registered;
}

// The Edge app by its title, anything else by its process (a Store app's by the app's own, not
// its frame host's). Empty for what cannot be registered: a process that cannot be read, a Store
// app still starting, and this program itself, whose message boxes, icon window and About window
// may well be in front while the user looks for the browser.
std::u16string RegistrationCapture::ExecutableOf(WindowHandle window) {
    const std::u16string path =
        PageProcessPath(windows_, identity_, window).value_or(std::u16string());
    if (IsOwnExecutable(path, shell_.ExecutablePath())) return {};
    if (TitleNamesEdge(WithoutInvisibleFormatting(windows_.GetWindowTitle(window))))
        return kEdgeMarker;
    return path;
}

void RegistrationCapture::Register(const std::u16string& executable, WindowHandle window) {
    const int slot = slot_;
    slots_.SetExeName(slot, executable);
    NameSlot(settingsWindow_, slots_, options_, false, slot, GetBrowserDisplayName(executable));
    settingsWindow_
        .ShowChangesNow();  // the panel shows the new texts before the icon is looked for
    TakeIcon(executable, window);
    openedAt_.reset();
}

// From the executable, else from the window; with neither the slot keeps its former icon. The
// image list follows the slot model, so the lists show the new picture at once.
void RegistrationCapture::TakeIcon(const std::u16string& executable, WindowHandle window) {
    const int slot = slot_;
    if (executable == kEdgeMarker) {
        if (files_.FileExists(identity_.SlotIconPath(slot)))
            // Best effort: the Edge slot's picture comes from Edge.ico, not from this file.
            (void)files_.RemoveFile(identity_.SlotIconPath(slot));
        // Without a readable Edge.ico the slot shows the application's icon, as it will after
        // the next start, rather than the icon of the browser it held before.
        if (!identity_.LoadSlotIcon(slot, identity_.EdgeIconPath()))
            slots_.SetIcon(slot, std::nullopt);
        return;
    }
    // With no icon from the window either, the slot keeps the picture it had.
    if (!identity_.SaveIconFromExe(slot, executable))
        (void)identity_.SaveIconFromWindow(slot, window);
}

}  // namespace quillmere
