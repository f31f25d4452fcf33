#include "engine/settings_controller.h"

#include <algorithm>
#include <utility>

#include "core/geometry.h"
#include "core/stale_entries.h"
#include "core/texts.h"
#include "engine/fallback_choices.h"
#include "engine/messages.h"
#include "platform/waiting.h"
#include "settings/config_keys.h"

namespace quillmere {

SettingsController::SettingsController(Roles desktop, const ProgramState& state,
                                       const ProgramViews& views, ClipboardViewer& clipboardViewer,
                                       MissingExecutableCheck& executableCheck,
                                       const Tracker& tracker)
    : windows_(desktop),
      windowActions_(desktop),
      screens_(desktop),
      shell_(desktop),
      files_(desktop),
      clock_(desktop),
      dialogs_(desktop),
      settingsWindow_(views.settingsWindow),
      slots_(state.slots),
      identity_(state.identity),
      store_(state.store),
      phase_(state.phase),
      placement_(state.placement),
      options_(state.options),
      clipboardViewer_(clipboardViewer),
      executableCheck_(executableCheck),
      tracker_(tracker),
      iconWindow_(views.iconWindow),
      loader_(desktop, views.settingsWindow, state.slots, state.identity, state.store,
              state.placement),
      roster_(desktop, state, views.settingsWindow, loader_),
      deferredFailure_(desktop, state.store.ProgramFolder(), state.store.File().Path()) {}

// --- The start ---------------------------------------------------------------------------

void SettingsController::Start() {
    if (!files_.DirectoryExists(identity_.DataFolder()))
        // A folder that cannot be made shows as each icon's own failed write, later.
        (void)files_.CreateDirectories(identity_.DataFolder());

    loader_.PrepareDefaultSlots();
    // The slots have no names yet, so each choice is the default caption.
    ShowFallbackChoices();

    clipboardViewer_.Join();
    LoadStoredSettings();
    if (deferredFailure_.Take()) ReportSaveFailedAtSessionEnd();
    DispatchPending(clock_);  // what the loading queued runs before the controls are set up

    std::int32_t widestMonitor = 0;
    for (const MonitorInfo& monitor : screens_.Monitors())
        widestMonitor = std::max(widestMonitor, monitor.bounds.Width());
    settingsWindow_.ShowMarginSlider(-widestMonitor, -kSmallestRightMargin,
                                     -placement_.RightMargin());

    int registered = slots_.RegisteredCount();
    // An unreadable file is no first start: its slot 0 and icon are left as they are.
    if (registered == 0 && !store_.IsLeftUntouched()) {
        loader_.RegisterDefaultBrowser();
        if (slots_.IsRegistered(0)) registered = 1;
    }
    opensAtStart_ = registered < 2;
    roster_.ShowWhetherAddingIsAllowed();
    phase_.SettingsWindowStarted();
}

// Without Config.ini nothing is read and the file is not created. One that is there but cannot
// be read, or that the user marked read-only ("do not change my settings"), is left as it is for
// the whole run, and the user is told so once.
void SettingsController::LoadStoredSettings() {
    const ConfigRead read = store_.TryRead();
    switch (read.state) {
        case ConfigRead::State::Missing:
            return;
        case ConfigRead::State::Unreadable:
            LeaveConfigUntouched(Text(TextId::ConfigUnreadable));
            return;
        case ConfigRead::State::Read:
            loader_.LoadStoredSettings(read.ini);
            startRead_ = read.ini;
            if (files_.IsFileReadOnly(store_.File().Path()))
                LeaveConfigUntouched(Text(TextId::ConfigReadOnly));
            return;
    }
}

void SettingsController::LeaveConfigUntouched(const std::u16string& why) {
    store_.LeaveUntouched();
    ReportConfigProblem(dialogs_, settingsWindow_.Handle(), why, store_.File().Path());
}

void SettingsController::TakeHandOffOptions() {
    options_.SetFallbackSlot(config::kDefaultNoHotKeyBrowser);
    if (startRead_ && !store_.IsLeftUntouched()) {
        options_.Load(*startRead_, slots_);
        ShowFallbackChoices();
    }
    startRead_.reset();
    phase_.AllSettingsLoaded();
}

void SettingsController::OnShow() {
    if (phase_.IsStarting()) {
        if (opensAtStart_)
            settingsWindow_.ShowNormal();
        else
            settingsWindow_.ShowMinimized();
    }
    if (settingsWindow_.IsNormalState()) settingsWindow_.FocusHotkeyEdit(0);
}

void SettingsController::OnIdle() {
    if (!phase_.IsStarting()) return;
    if (!settingsWindow_.IsNormalState()) {
        executableCheck_.Run();
    } else {
        ShowInformation(dialogs_, settingsWindow_.Handle(), Text(TextId::RegisterTwoBrowsers));
    }
    phase_.StartFinished();
}

// --- The end -----------------------------------------------------------------------------

void SettingsController::WriteSlots(IniDocument& ini) const {
    for (int slot = 0; slot < slots_.Count(); ++slot) {
        const BrowserSlot& s = slots_.At(slot);
        ini.WriteString(config::ToBrowserSection(slot), config::kExeName, s.exeName);
        ini.WriteString(config::ToBrowserSection(slot), config::kBrowserName, s.name);
        WriteLaunchOptions(ini, config::ToBrowserSection(slot), s.options);
        ini.WriteInteger(config::HotKeySection(slot), config::kValue, s.hotkey);
        ini.WriteString(config::HotKeySection(slot), config::kName, s.hotkeyLabel);
    }
}

void SettingsController::WriteEverySetting(IniDocument& ini) const {
    // A file with more slots than the program takes keeps its count and the slots never loaded.
    if (!loader_.FirstUnloadedSlot())
        ini.WriteInteger(config::kToBrowser, config::kCount, slots_.Count());
    WriteSlots(ini);
    ini.WriteInteger(config::kIconFormRightMargin, config::kValue, placement_.RightMargin());
    options_.Save(ini);
    if (const std::optional<int> unloaded = loader_.FirstUnloadedSlot())
        EraseStaleSections(ini, slots_.Count(), *unloaded);
    else
        EraseStaleSections(ini, slots_.Count());
}

void SettingsController::SaveAllOnExit(ExitCause cause, WindowHandle sessionWindow) {
    if (!phase_.AreAllSettingsLoaded()) return;
    const bool written = cause == ExitCause::SessionEnd
                             ? SaveWhileSessionEnds(sessionWindow)
                             : UpdateConfig(dialogs_, store_, settingsWindow_.Handle(),
                                            [this](IniDocument& ini) { WriteEverySetting(ini); });
    if (written) RemoveStaleIcons();  // a refusal was reported or kept; the program still ends
}

bool SettingsController::SaveWhileSessionEnds(WindowHandle sessionWindow) {
    windowActions_.BlockSessionEnd(sessionWindow, Text(TextId::SavingSettings));
    const ConfigUpdate update = store_.Update([this](IniDocument& ini) { WriteEverySetting(ini); });
    windowActions_.UnblockSessionEnd(sessionWindow);
    if (update == ConfigUpdate::Refused) {
        saveFailedAtSessionEnd_ = true;
        deferredFailure_.Keep();
    }
    return update == ConfigUpdate::Written;
}

void SettingsController::OnSessionEnded() {
    // Whatever the start sequence still has to do, the file is no longer its to change.
    store_.LeaveUntouched();
}

void SettingsController::OnSessionEndCancelled() {
    if (!std::exchange(saveFailedAtSessionEnd_, false)) return;
    (void)deferredFailure_.Take();  // told now, so nothing is left for the next start
    ReportSaveFailedAtSessionEnd();
}

void SettingsController::ReportSaveFailedAtSessionEnd() {
    ReportConfigProblem(dialogs_, settingsWindow_.Handle(),
                        Text(TextId::ConfigWriteFailedAtSessionEnd), store_.File().Path());
}

void SettingsController::RemoveStaleIcons() {
    const std::u16string data = identity_.DataFolder();
    const std::optional<int> unloaded = loader_.FirstUnloadedSlot();
    for (const std::u16string& name : files_.ListFiles(data)) {
        const bool stale = unloaded ? IsStaleIconFile(name, slots_.Count(), *unloaded)
                                    : IsStaleIconFile(name, slots_.Count());
        // A file held open elsewhere is tried again at the next exit.
        if (stale) (void)files_.RemoveFile(data + u"\\" + name);
    }
}

// --- The user ----------------------------------------------------------------------------

void SettingsController::OnCloseButton() {
    for (int slot = 0; slot < slots_.Count(); ++slot) {
        if (!slots_.IsRegistered(slot) || slots_.At(slot).hotkey != -1) continue;
        ShowInformation(dialogs_, settingsWindow_.Handle(),
                        Text(TextId::SetHotkey, slots_.Caption(slot)));
        settingsWindow_.FocusChangeHotkeyButton(slot);
        return;
    }
    settingsWindow_.ShowMinimized();
    if (browserToRestore_) {
        windowActions_.ShowWindow(*browserToRestore_, ShowCommand::ShowNormal);
        browserToRestore_.reset();
    }
    UpdateConfig(dialogs_, store_, settingsWindow_.Handle(),
                 [this](IniDocument& ini) { WriteSlots(ini); });
}

void SettingsController::ShowOverBrowser() {
    iconWindow_.Hide();
    const std::optional<TrackedBrowser>& browser = tracker_.LastBrowser();
    if (browser && windows_.IsWindowVisible(browser->window) &&
        !windows_.IsIconic(browser->window)) {
        browserToRestore_ = browser->window;
        windowActions_.ShowWindow(browser->window, ShowCommand::MinimizeNoActivate);
    }
    settingsWindow_.ShowNormal();
    KeepOnScreen();
}

void SettingsController::OnRestored() {
    KeepOnScreen();
    ShowFallbackChoices();
}

// The window comes back where it was, which may be on a monitor that has gone since, or partly
// off the one it is on: it is brought whole onto the work area of the monitor nearest to it.
void SettingsController::KeepOnScreen() {
    const WindowHandle window = settingsWindow_.Handle();
    const std::optional<Rect> bounds = windows_.GetWindowRect(window);
    if (!bounds) return;
    const Rect kept = KeptOnWorkArea(*bounds, screens_.WorkAreaNearest(*bounds));
    // A refused move leaves the window where the user can still reach it through the taskbar.
    if (kept != *bounds) (void)windowActions_.PlaceWindow(window, kept);
}

void SettingsController::ShowFallbackChoices() {
    quillmere::ShowFallbackChoices(settingsWindow_, slots_, options_);
}

void SettingsController::OnBrowserNameChanged(int slot, std::u16string name) {
    NameSlot(settingsWindow_, slots_, options_, phase_.IsStarting(), slot, std::move(name));
}

void SettingsController::OnLaunchOptionsTyped(int slot, std::u16string text) {
    if (!slots_.IsValid(slot)) return;
    LaunchOptions options = slots_.At(slot).options;
    switch (OptionsFieldOf(slots_.At(slot).exeName)) {
        case OptionsField::Profile:
            options.profile = std::move(text);
            break;
        case OptionsField::Arguments:
            options.extraArguments = std::move(text);
            break;
        case OptionsField::None:
            return;
    }
    // The panel raises a change for its own setting of the text too.
    if (options != slots_.At(slot).options) SetLaunchOptions(slot, std::move(options));
}

void SettingsController::OnPrivateWindowChosen(int slot, bool privateWindow) {
    if (!slots_.IsValid(slot) || OptionsFieldOf(slots_.At(slot).exeName) != OptionsField::Profile)
        return;
    LaunchOptions options = slots_.At(slot).options;
    if (options.privateWindow == privateWindow) return;
    options.privateWindow = privateWindow;
    SetLaunchOptions(slot, std::move(options));
}

// The caption names the options, so the fallback choice shows them too.
void SettingsController::SetLaunchOptions(int slot, LaunchOptions options) {
    slots_.SetOptions(slot, std::move(options));
    if (phase_.IsStarting()) return;
    settingsWindow_.SetFallbackChoice(slot, slots_.Caption(slot));
    settingsWindow_.SelectFallbackChoice(options_.FallbackSlot());
}

void SettingsController::OnFallbackChosen(int slot) {
    if (phase_.IsStarting()) return;
    if (slots_.IsRegistered(slot)) {
        options_.SetFallbackSlot(slot);
        return;
    }
    // A browser that is not registered cannot be the fallback: the current one stays if it can.
    if (slots_.IsRegistered(options_.FallbackSlot()))
        settingsWindow_.SelectFallbackChoice(options_.FallbackSlot());
}

void SettingsController::OnPlacementChosen(std::optional<IconPlacement> choice) {
    if (phase_.IsStarting()) return;
    placement_.SetChoice(choice);
    UpdateConfig(dialogs_, store_, settingsWindow_.Handle(), [choice](IniDocument& ini) {
        ini.WriteInteger(config::kIconPosMode, config::kValue, StoredPlacement(choice));
    });
}

void SettingsController::OnMarginSliderMoved(int position) {
    if (phase_.IsStarting()) return;
    placement_.SetRightMargin(-position);
}

}  // namespace quillmere
