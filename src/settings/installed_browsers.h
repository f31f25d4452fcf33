#pragma once

#include <string>
#include <vector>

#include "core/launch_options.h"
#include "core/open_command.h"
#include "core/profile_lists.h"
#include "platform/desktop_files.h"
#include "platform/desktop_registry.h"
#include "platform/desktop_roles.h"
#include "platform/desktop_shell.h"

namespace quillmere {

// A browser as Windows lists it for its default-browser choice, with its own profiles.
struct InstalledBrowser {
    std::u16string name;  // the key's default value, else the key's name
    std::u16string executable;
    IconLocation icon;  // DefaultIcon, else the executable's first icon
    BrowserFamily family = BrowserFamily::Other;
    std::vector<BrowserProfile> profiles;
};

// Reads Software\Clients\StartMenuInternet of the user, then of the machine, one browser per
// executable (the user's entry wins), and each browser's profile list: the Chromium family's
// "Local State", the Firefox family's profiles.ini. Everything read is bounded; what cannot be
// read is left out and the rest is still listed. The program itself is never one of them.
class InstalledBrowsers {
  public:
    // Entries that are no browser (no command, a missing program) do not use up the browsers'
    // bound, so a browser whose key sorts after many others is still listed.
    static constexpr std::size_t kMaxRegistryEntriesPerRoot = 1024;
    static constexpr std::size_t kMaxBrowsers = 256;
    static constexpr std::size_t kMaxRegistryText = 2048;
    // A Local State of many profiles and extensions stays well below this.
    static constexpr std::size_t kMaxLocalStateBytes = 8u << 20;
    static constexpr std::size_t kMaxProfilesIniBytes = 1u << 20;

    using Roles = DesktopRoles<DesktopRegistry, DesktopFiles, DesktopShell>;
    explicit InstalledBrowsers(Roles desktop)
        : registry_(desktop), files_(desktop), shell_(desktop) {}

    std::vector<InstalledBrowser> Read();

  private:
    void ReadRoot(RegistryRoot root, std::vector<InstalledBrowser>& browsers);
    std::vector<BrowserProfile> ChromiumProfiles(const std::u16string& executable);
    std::vector<BrowserProfile> FirefoxProfiles(const std::u16string& executable);

    DesktopRegistry& registry_;
    DesktopFiles& files_;
    DesktopShell& shell_;
};

}  // namespace quillmere
