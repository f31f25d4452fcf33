#pragma once

#include <string>
#include <utility>

#include "engine/about_window_handlers.h"
#include "engine/about_window_view.h"
#include "engine/browser_list.h"
#include "engine/browser_picker.h"
#include "engine/browser_registration.h"
#include "engine/clipboard_watcher.h"
#include "engine/copy_gesture.h"
#include "engine/exit_save.h"
#include "engine/floating_icon.h"
#include "engine/hand_off.h"
#include "engine/hand_off_options.h"
#include "engine/held_list_window.h"
#include "engine/hotkey_capture.h"
#include "engine/icon_hint.h"
#include "engine/icon_menu.h"
#include "engine/icon_placement.h"
#include "engine/link_router.h"
#include "engine/link_rules.h"
#include "engine/missing_executable_check.h"
#include "engine/pending_address.h"
#include "engine/program_end.h"
#include "engine/program_phase.h"
#include "engine/registration_capture.h"
#include "engine/rules_window_handlers.h"
#include "engine/rules_window_view.h"
#include "engine/settings_events.h"
#include "engine/settings_handlers.h"
#include "engine/settings_loader.h"
#include "engine/settings_view.h"
#include "engine/slot_image_list.h"
#include "engine/slot_roster.h"
#include "engine/start_sequence.h"
#include "engine/tracker.h"
#include "engine/window_events.h"
#include "engine/window_views.h"
#include "engine/work_queue.h"
#include "platform/desktop.h"
#include "settings/browser_identity.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// The whole behaviour of the program, its parts built in dependency order, behind the windows
// that show it. The program window passes on its timers, the clipboard's changes, the tray icon
// and the end of the session; the settings window its controls, to the settings handlers; the
// icon window its pointer; the list window its rows; another program the links it hands over.
// What the user asks for while a step waits (the copy gesture, the hand-off's hold, the list open
// for a link) waits its turn in the one queue of work, carried out after each message.
class Program final : public ProgramWindowEvents {
  public:
    Program(Desktop& desktop, ProgramWindowView& programWindow, SettingsView& settingsWindow,
            IconWindowView& iconWindow, ListWindowView& listWindow, AboutWindowView& aboutWindow,
            MenuView& menuView, RulesWindowView& rulesWindow);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start, one part per window in the order the windows are created.
    void StartSettingsWindow();
    // Needs the settings window's part, which has loaded the settings; made first, it waits for
    // that part's end.
    void StartIconWindow();
    void StartListWindow() { browserList_.Start(); }
    // The first idle moment of the message loop ends the start, and the tick begins.
    void OnIdle();
    void OnShow() { start_.OnShow(); }

    // What each window tells the program.
    SettingsEvents& SettingsWindowEvents() { return settingsHandlers_; }
    IconWindowEvents& IconEvents() { return floatingIcon_; }
    ListWindowEvents& ListEvents() { return browserList_; }
    AboutWindowEvents& AboutEvents() { return aboutHandlers_; }
    RulesWindowEvents& RulesEvents() { return rulesWindowHandlers_; }
    // The settings window renders the slots and follows their changes.
    SlotModel& Slots() { return slots_; }
    const SlotImageList& Images() const { return images_; }

    // ProgramWindowEvents
    void OnTick() override;
    void OnStepTimer(StepTimer timer) override;
    void OnClipboardUpdate() override;
    void OnTrayClick() override { menu_.OnTrayClick(); }
    bool OnTrayMenu(Point screen) override { return menu_.PopUp(screen); }
    void OnSessionEnding() override { end_.OnSessionEnding(); }
    void OnSessionEnded() override { end_.OnSessionEnded(); }
    void OnSessionEndCancelled() override { end_.OnSessionEndCancelled(); }
    void OnProgramWindowDestroyed() override;
    void OnLinkArrived(std::u16string address) override { links_.Arrive(std::move(address)); }

    // The parts by name, for a test that drives one of them inside the whole program; the
    // windows reach what they render through the doors above.
    struct Parts {
        SlotModel& slots;
        BrowserIdentity& identity;
        const ProgramPhase& phase;
        IconPlacementSettings& placement;
        HandOffOptions& options;
        PendingAddress& address;
        const SlotImageList& images;
        ClipboardWatcher& clipboardWatcher;
        WorkQueue& queue;
        Tracker& tracker;
        HandOff& handOff;
        CopyGesture& copyGesture;
        HotkeyCapture& hotkeyCapture;
        MissingExecutableCheck& executableCheck;
        IconHint& iconHint;
        BrowserList& browserList;
        FloatingIcon& floatingIcon;
        StartSequence& start;
        ExitSave& exitSave;
        SettingsHandlers& settingsHandlers;
        SlotRoster& roster;
        RegistrationCapture& registrationCapture;
        BrowserPicker& picker;
        ProgramEnd& end;
        IconMenu& menu;
        LinkRouter& links;
        BrowserRegistration& browserRegistration;
        LinkRules& linkRules;
        RulesWindowHandlers& rulesWindow;
    };
    Parts PartsForTests() {
        return {slots_,
                identity_,
                phase_,
                placement_,
                options_,
                address_,
                images_,
                clipboardWatcher_,
                queue_,
                tracker_,
                handOff_,
                copyGesture_,
                hotkeyCapture_,
                executableCheck_,
                iconHint_,
                browserList_,
                floatingIcon_,
                start_,
                exitSave_,
                settingsHandlers_,
                roster_,
                registrationCapture_,
                picker_,
                end_,
                menu_,
                links_,
                browserRegistration_,
                linkRules_,
                rulesWindowHandlers_};
    }

  private:
    ProgramWindowView& programWindow_;
    // What closes the list when something else takes over goes through this, so that a list
    // open for a link stays the link's.
    HeldListWindow listWindow_;
    SettingsStore store_;
    SlotModel slots_;
    BrowserIdentity identity_;
    ProgramPhase phase_;
    IconPlacementSettings placement_;
    HandOffOptions options_;
    LinkRules linkRules_;
    SlotImageList images_;
    PendingAddress address_;
    WorkQueue queue_;
    ClipboardWatcher clipboardWatcher_;
    Tracker tracker_;
    HandOff handOff_;
    CopyGesture copyGesture_;
    HotkeyCapture hotkeyCapture_;
    MissingExecutableCheck executableCheck_;
    IconHint iconHint_;
    BrowserList browserList_;
    SettingsLoader loader_;
    SlotRoster roster_;
    ExitSave exitSave_;
    StartSequence start_;
    RegistrationCapture registrationCapture_;
    BrowserPicker picker_;
    BrowserRegistration browserRegistration_;
    RulesWindowHandlers rulesWindowHandlers_;
    SettingsHandlers settingsHandlers_;
    ProgramEnd end_;
    IconMenu menu_;
    AboutWindowHandlers aboutHandlers_;
    // After the menu, which its right press opens.
    FloatingIcon floatingIcon_;
    LinkRouter links_;
    bool iconWindowAwaitsSettings_ = false;
};

}  // namespace quillmere
