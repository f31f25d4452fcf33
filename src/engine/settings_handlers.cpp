/*
 * Turns what the user does in the settings window into changes to the slot model, the hand-off
 * options and the icon placement, and decides when the settings file is written. Closing the
 * window writes the slots and a placement choice is written at once, while a new fallback slot or
 * margin only changes the object that holds it. Handlers that could mistake the window's own
 * set-up for user input check the program phase first. ShowOverBrowser and OnCloseButton work as a
 * pair: the first remembers the browser window it minimised, the second brings it back.
 */
#include "engine/settings_handlers.h"

#include <utility>

#include "core/texts.h"
#include "engine/fallback_choices.h"
#include "engine/messages.h"
#include "engine/user_start.h"
#include "engine/work_area.h"
#include "settings/config_schema.h"

namespace quillmere {

// Apart from desktop_ and browserToRestore_ the members are references, so every object passed in
// must outlive this one.
SettingsHandlers::SettingsHandlers(Roles desktop, SettingsView& settingsWindow,
                                   IconWindowView& iconWindow, ListWindowView& listWindow,
                                   SlotModel& slots, SettingsStore& store,
                                   const ProgramPhase& phase, IconPlacementSettings& placement,
                                   HandOffOptions& options, const Tracker& tracker,
                                   SlotRoster& roster, RegistrationCapture& registrationCapture,
                                   BrowserPicker& picker, HotkeyCapture& hotkeyCapture,
                                   BrowserRegistration& browserRegistration,
                                   RulesWindowHandlers& rulesWindow)
    : desktop_(desktop),
      windows_(desktop),
      windowActions_(desktop),
      dialogs_(desktop),
      settingsWindow_(settingsWindow),
      iconWindow_(iconWindow),
      listWindow_(listWindow),
      slots_(slots),
      store_(store),
      phase_(phase),
      placement_(placement),
      options_(options),
      tracker_(tracker),
      roster_(roster),
      registrationCapture_(registrationCapture),
      picker_(picker),
      hotkeyCapture_(hotkeyCapture),
      browserRegistration_(browserRegistration),
      rulesWindow_(rulesWindow) {}

// A hotkey of -1 means that none is set. Slots without a registered browser are skipped: if slot 1
// is empty and slots 1 and 2 both hold -1, the result is 2.
std::optional<int> SettingsHandlers::RegisteredSlotWithoutHotkey() const {
    for (int slot = 0; slot < slots_.Count(); ++slot)
        if (slots_.IsRegistered(slot) && slots_.At(slot).hotkey == -1) return slot;
    return std::nullopt;
}

void SettingsHandlers::OnCloseButton() {
    // Checked before anything changes, so an early return leaves the window open, the browser
    // minimised and the file unwritten.
    if (const std::optional<int> slot = RegisteredSlotWithoutHotkey()) {
        ShowInformation(dialogs_, settingsWindow_.Handle(),
                        Text(TextId::SetHotkey, slots_.Caption(*slot)));
        settingsWindow_.FocusChangeHotkeyButton(*slot);
        return;
    }
    settingsWindow_.ShowMinimized();
    if (browserToRestore_) {
        windowActions_.ShowWindow(*browserToRestore_, ShowCommand::ShowNormal);
        // Forgotten once shown, so a later close does not bring up the same window again.
        browserToRestore_.reset();
    }
    UpdateConfig(dialogs_, store_, settingsWindow_.Handle(),
                 [this](IniDocument& ini) { config::WriteSlots(ini, slots_); });
}

void SettingsHandlers::ShowOverBrowser() {
    iconWindow_.Hide();
    const std::optional<TrackedBrowser>& browser = tracker_.LastBrowser();
    // A browser that is hidden or already minimised is left alone, and closing the settings window
    // will not bring it up. The remembered window is not cleared here, so a second call before the
    // close still leaves the first one to be restored.
    if (browser && windows_.IsWindowVisible(browser->window) &&
        !windows_.IsIconic(browser->window)) {
        browserToRestore_ = browser->window;
        windowActions_.ShowWindow(browser->window, ShowCommand::MinimizeNoActivate);
    }
    settingsWindow_.ShowNormal();
    // Comes after ShowNormal because a minimised window's rectangle is not the one it is restored
    // to.
    KeepOnScreen();
}

void SettingsHandlers::OnRestored() {
    KeepOnScreen();
    ShowFallbackChoices(settingsWindow_, slots_, options_);
}

void SettingsHandlers::KeepOnScreen() {
    KeepOnWorkArea(desktop_, settingsWindow_.Handle());
}

void SettingsHandlers::OnHelpButton() {
    OpenReadMe(desktop_, settingsWindow_.Handle(), store_.ProgramFolder());
}

void SettingsHandlers::OnBrowserNameChanged(int slot, std::u16string name) {
    NameSlot(settingsWindow_, slots_, options_, phase_.IsStarting(), slot, std::move(name));
}

void SettingsHandlers::OnLaunchOptionsTyped(int slot, std::u16string text) {
    if (!slots_.IsValid(slot)) return;
    // Works on a copy, so that the result can be compared with the stored options before anything
    // is set.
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

void SettingsHandlers::OnPrivateWindowChosen(int slot, bool privateWindow) {
    // The private-window setting applies only to executables whose options field is a profile.
    if (!slots_.IsValid(slot) || OptionsFieldOf(slots_.At(slot).exeName) != OptionsField::Profile)
        return;
    LaunchOptions options = slots_.At(slot).options;
    if (options.privateWindow == privateWindow) return;
    options.privateWindow = privateWindow;
    SetLaunchOptions(slot, std::move(options));
}

// The caption names the options, so the fallback choice shows them too.
void SettingsHandlers::SetLaunchOptions(int slot, LaunchOptions options) {
    // Stored before the phase check, so options set during the start are kept and only the refresh
    // of the choice list is skipped. The caption below is read after this, as it has to include
    // the new options.
    slots_.SetOptions(slot, std::move(options));
    if (phase_.IsStarting()) return;
    settingsWindow_.SetFallbackChoice(slot, slots_.Caption(slot));
    // Selects the current fallback, not the edited slot: changing slot 2 while the fallback is 0
    // leaves 0 selected.
    settingsWindow_.SelectFallbackChoice(options_.FallbackSlot());
}

// With slot 0 registered as the fallback, picking an unregistered slot 3 keeps 0 in the options
// and moves the selection back to it.
void SettingsHandlers::OnFallbackChosen(int slot) {
    if (phase_.IsStarting()) return;
    if (slots_.IsRegistered(slot)) {
        options_.SetFallbackSlot(slot);
        return;
    }
    // A browser that is not registered cannot be the fallback: the current one stays if it can.
    if (slots_.IsRegistered(options_.FallbackSlot()))
        settingsWindow_.SelectFallbackChoice(options_.FallbackSlot());
}

void SettingsHandlers::OnPlacementChosen(std::optional<IconPlacement> choice) {
    if (phase_.IsStarting()) return;
    // Set before the write and not undone here if that fails, so the choice still holds for this
    // run.
    placement_.SetChoice(choice);
    UpdateConfig(dialogs_, store_, settingsWindow_.Handle(), [choice](IniDocument& ini) {
        config::WriteIconPosMode(ini, StoredPlacement(choice));
    });
}

void SettingsHandlers::OnMarginSliderMoved(int position) {
    if (phase_.IsStarting()) return;
    // The slider runs on negated margins, so position -300 means a right margin of 300, and a
    // higher position means a smaller margin.
    placement_.SetRightMargin(-position);
}

}  // namespace quillmere
