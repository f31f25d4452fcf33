#pragma once

// The copy gesture's road as a user walks it: three registered browsers, Quillmere minimised,
// browser A in front showing a page. Shared by the end-to-end tests and the latency harness.

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "driver.h"
#include "link_rules_config.h"
#include "quillmere_session.h"

namespace quillmere::testing {

struct WholeRoadOptions {
    bool clearUrlAfterHandOff = false;  // the icon menu's option, as Config.ini stores it
    // A link in A's page that can be dragged out (the fake browser's --link and --link-title).
    std::wstring linkInA;
    std::wstring linkTitleInA;
    // Where A's window is placed, in screen pixels.
    RECT windowA{150, 80, 950, 580};
    // The settings window's choice, as Config.ini stores it: 0 inside, 1 outside left, 2 right.
    int iconPlacement = 0;
    // The Quillmere.exe run, when not the build's own: the release's, for a timing.
    std::filesystem::path exe;
    // The user's link rules, each naming the browser of a slot of the road.
    std::vector<SlotRule> rules;
};

// A, B, C are slots 0, 1, 2 with F1, F2, F3; B is the browser used when no hotkey is held.
class WholeRoad {
  public:
    static constexpr wchar_t kPage[] = L"https://example.com/road?a=1&b=%22x%22";
    static constexpr int kSlotA = 0;
    static constexpr int kSlotB = 1;
    static constexpr int kSlotC = 2;

    explicit WholeRoad(WholeRoadOptions options = {});
    ~WholeRoad();
    WholeRoad(const WholeRoad&) = delete;
    WholeRoad& operator=(const WholeRoad&) = delete;

    // Config.ini was written, Quillmere is up and A has been started and brought to the front.
    bool Open();
    bool BringAToFront();
    bool IsAMinimised() const;
    HWND WindowA() const { return browserA_ ? browserA_->window : nullptr; }
    // The centre of the link in A's page, in screen pixels.
    std::optional<POINT> LinkInA() const;
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    std::optional<IniDocument> ReadConfig() const { return folder_.ReadConfig(); }

    // Holds NonConvert, presses the left button inside A for 700 ms (several ticks), then lets
    // go of the key and the button. Returns when both were up, or nullopt when the key could not
    // be pressed.
    std::optional<std::chrono::steady_clock::time_point> CopyGestureInA();

    const std::filesystem::path& Browser(int slot) const {
        return browsers_[static_cast<std::size_t>(slot)];
    }
    std::vector<LaunchRecord> Launches(int slot) const;
    bool WaitForLaunches(int slot, std::size_t count, Milliseconds timeout) const;
    // Ends every started copy of B and C, so a following round begins from A alone.
    void CloseStartedBrowsers();

    QuillmereRun& Run() { return *run_; }

  private:
    ProgramFolder folder_;
    WholeRoadOptions options_;
    std::vector<std::filesystem::path> browsers_;
    std::optional<QuillmereRun> run_;
    std::optional<BrowserInFront> browserA_;
};

}  // namespace quillmere::testing
