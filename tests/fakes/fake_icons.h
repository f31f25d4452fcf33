#pragma once

// The fake's icons: images known by handle, executables that list their icons, windows that
// answer with theirs (or hang and cost the caller's wait), and a record of what was released.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_clock.h"
#include "fakes/fake_windows.h"
#include "platform/desktop_icons.h"

namespace quillmere::fakes {

class FakeIcons : public virtual DesktopIcons {
  public:
    FakeIcons(FakeClock& clock, FakeWindows& windows) : clock_(clock), windows_(windows) {}

    IconHandle AddIcon(IconImage image);
    void SetExecutableIcons(std::u16string executable, std::vector<IconImage> icons) {
        executableIcons_[std::move(executable)] = std::move(icons);
    }
    std::size_t LiveExtractedIcons() const { return extractedIcons_.size(); }
    std::vector<IconHandle> destroyedIcons;

    // --- DesktopIcons ------------------------------------------------------------------------
    IconHandle ExtractExecutableIcon(const std::u16string& executable,
                                     std::uint32_t index) override;
    IconHandle GetWindowIcon(WindowHandle window, IconSize size, std::uint32_t timeoutMs) override;
    IconHandle GetClassSmallIcon(WindowHandle window) override;
    std::optional<IconImage> ReadIconImage(IconHandle icon) override;
    void DestroyIcon(IconHandle icon) override;

  private:
    FakeClock& clock_;
    FakeWindows& windows_;
    std::map<IconHandle, IconImage> icons_;
    std::set<IconHandle> extractedIcons_;
    std::map<std::u16string, std::vector<IconImage>> executableIcons_;
    IconHandle nextIcon_ = 0x30000;
};

}  // namespace quillmere::fakes
