#pragma once

#include <string>

#include "core/browser_rules.h"
#include "engine/fallback_choices.h"
#include "engine/hand_off_options.h"
#include "engine/icon_placement.h"
#include "engine/program_phase.h"
#include "settings/browser_identity.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"
#include "start_up_fixture.h"

namespace quillmere::testing {

// One part of the program against the fakes, without the program: the state the parts share as
// a running program holds it. Slot 0 browser A (F1), slot 1 browser B (F2, the fallback
// browser), slot 2 the Edge app (F3), slot 3 empty (F4), slots 4 and 5 empty (F5, F6), and
// Config.ini naming the three, as RegisteredBrowsersFixture starts with.
class PartFixture : public DesktopFixture {
  protected:
    PartFixture()
        : view(desktop, journal),
          iconWindow(desktop),
          listWindow(desktop),
          store(desktop, desktop.ProgramFolder()),
          identity(desktop, slots, store.ProgramFolder()) {
        InstallBrowser(kBrowserA);
        InstallBrowser(kBrowserB);
        WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kBrowserA +
                    u"\r\n[ToBrowser1]\r\nExeName=" + kBrowserB +
                    u"\r\n[ToBrowser2]\r\nExeName=Microsoft Edge\r\n");
        desktop.CreateDirectories(identity.DataFolder());
        slots.Resize(config::kDefaultCount);
        for (int slot = 0; slot < config::kDefaultCount; ++slot)
            slots.SetHotkey(slot, vk::kF1 + slot, FunctionKeyLabel(slot));
        slots.SetExeName(0, kBrowserA);
        slots.SetExeName(1, kBrowserB);
        slots.SetExeName(2, kEdgeMarker);
        (void)identity.SaveIconFromExe(0, kBrowserA);
        (void)identity.SaveIconFromExe(1, kBrowserB);
        options.SetFallbackSlot(1);
        ShowFallbackChoices(view, slots, options);
        phase.SettingsWindowStarted();
        phase.AllSettingsLoaded();
        phase.StartFinished();
    }

    SlotModel& Slots() { return slots; }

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

}  // namespace quillmere::testing
