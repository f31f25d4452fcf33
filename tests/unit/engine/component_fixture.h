#pragma once

#include <string>

#include "core/browser_rules.h"
#include "engine/browser_picker.h"
#include "engine/fallback_choices.h"
#include "engine/hand_off_options.h"
#include "engine/hotkey_capture.h"
#include "engine/icon_placement.h"
#include "engine/program_phase.h"
#include "engine/registration_capture.h"
#include "engine/rules_window_handlers.h"
#include "engine/settings_handlers.h"
#include "engine/settings_loader.h"
#include "engine/slot_image_list.h"
#include "engine/slot_roster.h"
#include "engine/tracker.h"
#include "fakes/fake_rules_window.h"
#include "settings/browser_identity.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"
#include "start_up_fixture.h"

namespace quillmere::testing {

// One component of the program against the fakes, without the program: the state the
// components share, its slots still empty, and the windows as fakes. The program is running: its
// start is over.
class SharedStateFixture : public DesktopFixture {
  protected:
    SharedStateFixture()
        : view(desktop, journal),
          iconWindow(desktop),
          listWindow(desktop),
          store(desktop, desktop.ProgramFolder()),
          identity(desktop, slots, store.ProgramFolder()) {
        desktop.CreateDirectories(identity.DataFolder());
        phase.SettingsWindowStarted();
        phase.AllSettingsLoaded();
        phase.StartFinished();
    }

    SlotModel& Slots() { return slots; }
    // The six slots of every start, F1 to F6, still empty.
    void PrepareSixSlots() {
        slots.Resize(config::kDefaultCount);
        for (int slot = 0; slot < config::kDefaultCount; ++slot)
            slots.SetHotkey(slot, vk::kF1 + slot, FunctionKeyLabel(slot));
    }

    fakes::FakeSettingsView view;
    fakes::FakeIconWindow iconWindow;
    fakes::FakeListWindow listWindow;
    SettingsStore store;
    SlotModel slots;
    BrowserIdentity identity;
    ProgramPhase phase;
    IconPlacementSettings placement;
    HandOffOptions options;
};

// The slots as RegisteredBrowsersFixture starts with them: slot 0 browser A (F1), slot 1
// browser B (F2, the fallback browser), slot 2 the Edge app (F3), slot 3 empty (F4), slots 4
// and 5 empty (F5, F6), and Config.ini naming the three.
class ComponentFixture : public SharedStateFixture {
  protected:
    ComponentFixture() {
        InstallBrowser(kBrowserA);
        InstallBrowser(kBrowserB);
        WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kBrowserA +
                    u"\r\n[ToBrowser1]\r\nExeName=" + kBrowserB +
                    u"\r\n[ToBrowser2]\r\nExeName=Microsoft Edge\r\n");
        PrepareSixSlots();
        slots.SetExeName(0, kBrowserA);
        slots.SetExeName(1, kBrowserB);
        slots.SetExeName(2, kEdgeMarker);
        (void)identity.SaveIconFromExe(0, kBrowserA);
        (void)identity.SaveIconFromExe(1, kBrowserB);
        options.SetFallbackSlot(1);
        ShowFallbackChoices(view, slots, options);
    }
};

// The settings window's handlers with the components they pass the buttons on to, and an image list
// that follows the slots as the browser list's does.
class SettingsWindowComponents : public SharedStateFixture {
  protected:
    SettingsWindowComponents() { slots.AddObserver(&images); }

    // The state as the start leaves it after reading `config` (none: the file as it is).
    void LoadAsTheStartDoes(const std::optional<std::u16string>& config = std::nullopt) {
        if (config) WriteConfig(*config);
        loader.PrepareDefaultSlots();
        const ConfigRead read = store.TryRead();
        if (read.state == ConfigRead::State::Read) {
            loader.LoadStoredSettings(read.ini);
            options.Load(read.ini, slots);
        }
        ShowFallbackChoices(view, slots, options);
        images.Fill(slots);
        roster.ShowWhetherAddingIsAllowed();
    }

    SlotImageList images;
    SettingsLoader loader{desktop, view, slots, identity, store, placement};
    SlotRoster roster{desktop, view, slots, identity, store, options, loader};
    quillmere::Tracker tracker{desktop, slots, identity, placement, iconWindow, listWindow};
    RegistrationCapture registration{desktop, view, listWindow, slots, identity, options, tracker};
    BrowserPicker picker{desktop, view, slots, identity, store, options, roster};
    HotkeyCapture hotkeyCapture{desktop, slots, store, view};
    BrowserRegistration browserRegistration{desktop, phase, view};
    LinkRules linkRules{slots};
    fakes::FakeRulesWindow rulesWindow{desktop};
    RulesWindowHandlers rulesWindowHandlers{desktop, rulesWindow, linkRules, slots, options, store};
    SettingsHandlers handlers{desktop,
                              view,
                              iconWindow,
                              listWindow,
                              slots,
                              store,
                              phase,
                              placement,
                              options,
                              tracker,
                              roster,
                              registration,
                              picker,
                              hotkeyCapture,
                              browserRegistration,
                              rulesWindowHandlers};
};

}  // namespace quillmere::testing
