#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/own_executable.h"
#include "engine/program_phase.h"
#include "engine/settings_view.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_registry.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"

namespace quillmere {

// One value the registration writes in the user's hive; an empty name is the key's default.
struct RegistryEntry {
    std::u16string key;
    std::u16string name;
    std::u16string value;
    friend bool operator==(const RegistryEntry&, const RegistryEntry&) = default;
};

// Every value that makes the program at `executable` a browser Windows can choose, in the order
// they are written: the ProgID and the browser's keys before the RegisteredApplications value
// that points Windows at them, so a registration cut short is never listed.
std::vector<RegistryEntry> BrowserRegistrationEntries(const std::u16string& executable,
                                                      const std::u16string& displayName,
                                                      const std::u16string& description);
// The keys the registration makes, deepest first: what removing it may take away once empty.
std::vector<std::u16string> BrowserRegistrationKeys();

// Whether this Windows opens Default apps at one application's page
// (`ms-settings:defaultapps?registeredAppUser=`): Windows 11 21H2 and 22H2 from their 2023-04
// cumulative updates (builds 22000.1817 and 22621.1555), 23H2 (22631) and later.
bool OpensDefaultAppsAtAnApplication(std::uint32_t build, std::uint32_t revision);

// Quillmere as a browser Windows hands links to, in the user's hive only and only when asked:
// registering (then the user chooses it in Default apps: Windows lets no program make that choice
// itself), removing exactly what it wrote, telling whether it is the chosen handler of https, and
// putting its own command right when the program has moved.
class BrowserRegistration {
  public:
    using Roles = DesktopRoles<DesktopRegistry, DesktopShell, DesktopDialogs>;
    BrowserRegistration(Roles desktop, const ProgramPhase& phase,
                        const SettingsView& settingsWindow);

    // Its own keys are there, whole or in part.
    bool IsRegistered();
    // The ProgID Windows opens https links with is this program's (the current record first,
    // then the older one that Windows before its 2025 updates keeps).
    bool IsChosenForLinks();

    // The menu item and the settings window's button: unregistered, it registers, tells in one
    // box what to click and opens Default apps; registered, it offers to remove the registration.
    // Boxes are owned by `owner`. Nothing during the start.
    void Toggle(WindowHandle owner);
    // At start: where its keys name another executable (the folder moved, a copy unzipped
    // elsewhere), its own command and icons are made to name this one. Nothing else is touched.
    // A refusal is told over the settings window.
    void CorrectAtStart();

  private:
    std::vector<RegistryEntry> Entries();
    bool Register();
    bool Remove();
    void OfferRemoval(WindowHandle owner);
    void RegisterAndOpenDefaultApps(WindowHandle owner);
    bool DefaultAppsOpenAtAnApplication();

    Roles desktop_;
    DesktopRegistry& registry_;
    DesktopShell& shell_;
    DesktopDialogs& dialogs_;
    const ProgramPhase& phase_;
    const SettingsView& settingsWindow_;
};

}  // namespace quillmere
