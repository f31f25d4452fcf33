#pragma once

// A link clicked in another program, as Windows hands it to the default browser: the prefix's
// http/https commands point at Quillmere.exe (the user's choice in Default apps, played in the
// machine's classes, where Wine's shell reads it), and a driver process opens the address with
// ShellExecuteW as a mail program does. Three fake browsers are registered, A, B and C in slots
// 1-3 with F1-F3; B is the no-hotkey browser.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "icon_and_list.h"
#include "link_handler.h"
#include "link_rules_config.h"
#include "quillmere_session.h"

namespace quillmere::testing {

inline constexpr int kSlotA = 0;
inline constexpr int kSlotB = 1;
inline constexpr int kSlotC = 2;
inline constexpr int kNoSlot = -1;
// Where the pointer rests when a link arrives: the list opens there.
inline constexpr POINT kPointerRest{520, 360};

struct DeskOptions {
    // A slot whose browser passes every link it is started with back to the shell.
    int handBackSlot = kNoSlot;
    std::vector<SlotRule> rules;
    // [LinkCleaning], written only when either is on.
    bool cleanTrackingParameters = false;
    bool cleanRedirectWrappers = false;
};

class LinkRoad : public ::testing::Test {
  protected:
    void SetUp() override { Prepare({}); }
    void Prepare(const DeskOptions& options);
    void TearDown() override;

    std::filesystem::path Exe() const { return folder_.Path() / L"Quillmere.exe"; }
    const std::filesystem::path& Browser(int slot) const {
        return browsers_[static_cast<std::size_t>(slot)];
    }
    std::vector<LaunchRecord> Launches(int slot) const {
        return ReadLaunchLog(LaunchLogOf(Browser(slot)));
    }
    bool NoBrowserStarted() const {
        return Launches(kSlotA).empty() && Launches(kSlotB).empty() && Launches(kSlotC).empty();
    }
    // The newest start of the slot's browser with `address` as its last argument.
    std::optional<LaunchRecord> WaitForAddressIn(int slot, const std::wstring& address) const;

    // Quillmere started by the test, up with its settings window, the desk's browsers in none.
    bool StartQuillmere();
    // The one Quillmere the shell started for a link, once it runs: its windows are the test's.
    std::optional<DWORD> AdoptTheQuillmereTheShellStarted();

    // What a mail program does with a clicked link, in a process of its own: the driver's
    // ShellExecuteW. `command` is "open" (each address handed to the shell at once) or
    // "open-and-wait" (each once the program started for the one before has ended).
    static std::optional<Process> OpenThroughTheShell(const std::vector<std::wstring>& addresses,
                                                      const wchar_t* command = L"open");
    static bool OpenLink(const std::wstring& address);

    // Every text the list shows: its rows and its other controls.
    std::wstring ListTexts() const;
    // What a failure shows of the list: whether it is open, what is in front, and its texts.
    std::string ListState() const;
    // The list is open in front, has the keyboard and shows `shown` (a part of the address).
    bool WaitForListShowing(const std::wstring& shown,
                            Milliseconds timeout = Milliseconds{20000}) const;
    bool WaitForListClosed() const;

    ProgramFolder folder_;
    std::vector<std::filesystem::path> browsers_;
    std::optional<LinkHandler> association_;
    std::optional<QuillmereRun> run_;
    std::optional<IconAndList> windows_;
};

}  // namespace quillmere::testing
