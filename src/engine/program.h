#pragma once

#include <string>

#include "engine/about_window_view.h"
#include "engine/browser_list.h"
#include "engine/browser_picker.h"
#include "engine/clipboard_watcher.h"
#include "engine/copy_gesture.h"
#include "engine/floating_icon.h"
#include "engine/hand_off.h"
#include "engine/hand_off_options.h"
#include "engine/hotkey_capture.h"
#include "engine/icon_hint.h"
#include "engine/icon_menu.h"
#include "engine/icon_placement.h"
#include "engine/missing_executable_check.h"
#include "engine/program_end.h"
#include "engine/program_phase.h"
#include "engine/program_state.h"
#include "engine/program_views.h"
#include "engine/registration_capture.h"
#include "engine/settings_controller.h"
#include "engine/settings_events.h"
#include "engine/settings_view.h"
#include "engine/slot_image_list.h"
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
// and the end of the session; the settings window its controls; the icon window its pointer; the
// list window its rows. What the user asks for while a step waits (the copy gesture, the
// hand-off's hold) waits its turn in the one queue of work, carried out after each message.
class Program final : public ProgramWindowEvents, public SettingsEvents {
  public:
    Program(Desktop& desktop, const ProgramViews& views);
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
    void OnShow() { controller_.OnShow(); }

    // What each window tells the program.
    IconWindowEvents& IconEvents() { return floatingIcon_; }
    ListWindowEvents& ListEvents() { return browserList_; }
    IconMenu& Menu() { return menu_; }
    // The settings window renders the slots and follows their changes.
    SlotModel& Slots() { return slots_; }
    const SlotImageList& Images() const { return images_; }

    // ProgramWindowEvents
    void OnTick() override;
    void OnStepTimer(StepTimer timer) override;
    void OnClipboardUpdate() override;
    void OnTrayClick() override { menu_.OnTrayClick(); }
    void OnTrayMenu(Point screen) override { programWindow_.PopUpMenu(screen); }
    void OnSessionEnding() override { end_.OnSessionEnding(); }
    void OnSessionEnded() override { end_.OnSessionEnded(); }
    void OnSessionEndCancelled() override { end_.OnSessionEndCancelled(); }
    void OnProgramWindowDestroyed() override;

    // SettingsEvents
    void OnCloseButton() override { controller_.OnCloseButton(); }
    void OnRestored() override { controller_.OnRestored(); }
    void OnBrowserNameChanged(int slot, std::u16string name) override {
        controller_.OnBrowserNameChanged(slot, std::move(name));
    }
    void OnLaunchOptionsTyped(int slot, std::u16string text) override {
        controller_.OnLaunchOptionsTyped(slot, std::move(text));
    }
    void OnPrivateWindowChosen(int slot, bool privateWindow) override {
        controller_.OnPrivateWindowChosen(slot, privateWindow);
    }
    void OnFallbackChosen(int slot) override { controller_.OnFallbackChosen(slot); }
    void OnPlacementChosen(std::optional<IconPlacement> choice) override {
        controller_.OnPlacementChosen(choice);
    }
    void OnMarginSliderMoved(int position) override { controller_.OnMarginSliderMoved(position); }
    void OnAddButton() override { controller_.OnAddButton(); }
    void OnDeleteButton(int slot) override { controller_.OnDeleteButton(slot); }
    void OnRegisterButton(int slot) override { registrationCapture_.OnRegisterButton(slot); }
    void OnFindBrowsersButton() override { picker_.Open(); }
    void OnBrowserPicked(std::size_t entry) override { picker_.OnPicked(entry); }
    void OnChangeHotkeyButton(int slot) override { hotkeyCapture_.OnChangeButton(slot); }
    void OnHotkeyKeyDown(int slot, std::int32_t virtualKey) override {
        hotkeyCapture_.OnKey(slot, virtualKey);
    }
    void OnApplicationDeactivated() override { listWindow_.Hide(); }
    const std::u16string& ProgramFolder() const override { return store_.ProgramFolder(); }

    // The parts by name, for a test that drives one of them inside the whole program; the
    // windows reach what they render through the doors above.
    struct Parts {
        SlotModel& slots;
        BrowserIdentity& identity;
        const ProgramPhase& phase;
        IconPlacementSettings& placement;
        HandOffOptions& options;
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
        SettingsController& controller;
        RegistrationCapture& registrationCapture;
        BrowserPicker& picker;
        ProgramEnd& end;
        IconMenu& menu;
    };
    Parts PartsForTests() {
        return {slots_,
                identity_,
                phase_,
                placement_,
                options_,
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
                controller_,
                registrationCapture_,
                picker_,
                end_,
                menu_};
    }

  private:
    Desktop& desktop_;
    ProgramWindowView& programWindow_;
    SettingsStore store_;
    SlotModel slots_;
    BrowserIdentity identity_;
    ProgramPhase phase_;
    IconPlacementSettings placement_;
    HandOffOptions options_;
    SlotImageList images_;
    ProgramState state_;
    ProgramViews views_;
    WorkQueue queue_;
    ClipboardWatcher clipboardWatcher_;
    Tracker tracker_;
    HandOff handOff_;
    CopyGesture copyGesture_;
    HotkeyCapture hotkeyCapture_;
    MissingExecutableCheck executableCheck_;
    IconHint iconHint_;
    BrowserList browserList_;
    FloatingIcon floatingIcon_;
    SettingsController controller_;
    ListWindowView& listWindow_;
    RegistrationCapture registrationCapture_;
    BrowserPicker picker_;
    ProgramEnd end_;
    IconMenu menu_;
    bool iconWindowAwaitsSettings_ = false;
};

}  // namespace quillmere
