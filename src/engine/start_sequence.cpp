#include "engine/start_sequence.h"

#include <algorithm>

#include "core/texts.h"
#include "engine/fallback_choices.h"
#include "engine/messages.h"
#include "settings/config_keys.h"

namespace quillmere {

StartSequence::StartSequence(Roles desktop, SettingsView& settingsWindow, const SlotModel& slots,
                             const BrowserIdentity& identity, SettingsStore& store,
                             ProgramPhase& phase, const IconPlacementSettings& placement,
                             HandOffOptions& options, LinkRules& linkRules,
                             ClipboardWatcher& clipboardWatcher,
                             MissingExecutableCheck& executableCheck, SettingsLoader& loader,
                             SlotRoster& roster, ExitSave& exitSave)
    : screens_(desktop),
      files_(desktop),
      clock_(desktop),
      dialogs_(desktop),
      settingsWindow_(settingsWindow),
      slots_(slots),
      identity_(identity),
      store_(store),
      phase_(phase),
      placement_(placement),
      options_(options),
      linkRules_(linkRules),
      clipboardWatcher_(clipboardWatcher),
      executableCheck_(executableCheck),
      loader_(loader),
      roster_(roster),
      exitSave_(exitSave) {}

void StartSequence::StartSettingsWindow() {
    // The icons' writes make the folder again where it is missing: a failure here costs nothing.
    if (!files_.DirectoryExists(identity_.DataFolder()))
        (void)files_.CreateDirectories(identity_.DataFolder());

    loader_.PrepareDefaultSlots();
    // The slots have no names yet, so each choice is the default caption.
    ShowFallbackChoices(settingsWindow_, slots_, options_);

    clipboardWatcher_.Listen();
    LoadStoredSettings();
    exitSave_.TellFailureLeftByLastSession();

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
void StartSequence::LoadStoredSettings() {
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

void StartSequence::LeaveConfigUntouched(const std::u16string& why) {
    store_.LeaveUntouched();
    ReportConfigProblem(dialogs_, settingsWindow_.Handle(), why, store_.File().Path());
}

void StartSequence::TakeHandOffOptions() {
    options_.SetFallbackSlot(config::kDefaultNoHotKeyBrowser);
    if (startRead_ && !store_.IsLeftUntouched()) {
        options_.Load(*startRead_, slots_);
        ShowFallbackChoices(settingsWindow_, slots_, options_);
    }
    // A file the user made read-only still holds the rules they want followed: only changing
    // them is refused.
    if (startRead_) linkRules_.Load(*startRead_);
    startRead_.reset();
    phase_.AllSettingsLoaded();
}

void StartSequence::OnShow() {
    if (phase_.IsStarting()) {
        if (opensAtStart_)
            settingsWindow_.ShowNormal();
        else
            settingsWindow_.ShowMinimized();
    }
    if (settingsWindow_.IsNormalState()) settingsWindow_.FocusHotkeyEdit(0);
}

void StartSequence::OnIdle() {
    if (!phase_.IsStarting()) return;
    if (!settingsWindow_.IsNormalState()) {
        executableCheck_.Run();
    } else {
        ShowInformation(dialogs_, settingsWindow_.Handle(), Text(TextId::RegisterTwoBrowsers));
    }
    phase_.StartFinished();
}

}  // namespace quillmere
