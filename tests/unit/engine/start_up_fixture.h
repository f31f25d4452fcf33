#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ico_codec.h"
#include "core/ini_document.h"
#include "core/utf16.h"
#include "engine/program.h"
#include "fakes/fake_desktop.h"
#include "fakes/fake_menu_view.h"
#include "fakes/fake_program_window.h"
#include "fakes/fake_rules_window.h"
#include "fakes/fake_secondary_windows.h"
#include "fakes/fake_settings_view.h"

namespace quillmere::testing {

inline IconImage SolidIcon(std::uint32_t bgra, int size = 16) {
    IconImage image;
    image.width = image.height = size;
    image.bgra.assign(static_cast<std::size_t>(size * size), bgra);
    image.transparentMask.assign(static_cast<std::size_t>(size * size), 0);
    return image;
}

// The fake desktop with the program's folder, and what a test reads and writes in it.
class DesktopFixture : public ::testing::Test {
  protected:
    DesktopFixture() {
        desktop.CreateDirectories(desktop.ProgramFolder());
        desktop.onMessageBox = [this](const fakes::ShownMessage& shown) {
            journal.push_back("message: " + Utf16ToUtf8(shown.text));
        };
    }

    std::u16string Folder() const { return desktop.ProgramFolder(); }
    std::u16string ConfigPath() const { return Folder() + u"Config.ini"; }
    std::u16string DataPath(const std::u16string& name) const {
        return Folder() + u"Data\\" + name;
    }

    void WriteConfig(const std::u16string& text) {
        desktop.WriteHostFile(ConfigPath(), EncodeIniText(text));
    }
    IniDocument ReadConfig() {
        const auto bytes = desktop.ReadFileBytes(ConfigPath());
        EXPECT_TRUE(bytes.has_value()) << "Config.ini was not written";
        return IniDocument::Parse(DecodeIniBytes(
            bytes.value_or(""), [](const std::string& s) { return Utf8ToUtf16(s); }));
    }

    // An installed browser: an executable file with an icon.
    std::u16string InstallBrowser(const std::u16string& path, std::uint32_t colour = 0xFF2040C0) {
        desktop.WriteHostFile(path, "MZ");
        desktop.SetExecutableIcons(path, {SolidIcon(colour)});
        return path;
    }

    // A browser window of `exe` brought to the front.
    WindowHandle OpenBrowser(const std::u16string& exe, Rect rect, std::u16string title = u"page") {
        fakes::FakeWindow window;
        window.title = std::move(title);
        window.rect = rect;
        window.process = desktop.AddProcess({exe});
        const WindowHandle handle = desktop.AddWindow(window);
        desktop.SetForeground(handle);
        return handle;
    }

    std::vector<std::string> journal;
    fakes::FakeDesktop desktop;
};

// The program's first moments against the fake desktop: the whole program, with a settings
// window that records what it was asked and the icon and list windows as fake windows.
class StartUpFixture : public DesktopFixture {
  protected:
    StartUpFixture()
        : programWindow(desktop, journal),
          view(desktop, journal),
          iconWindow(desktop),
          listWindow(desktop),
          aboutWindow(desktop),
          menuView(desktop, programWindow.Handle()),
          rulesWindow(desktop),
          program(desktop, programWindow, view, iconWindow, listWindow, aboutWindow, menuView,
                  rulesWindow) {
        programWindow.events = &program;
        iconWindow.events = &program.IconEvents();
        listWindow.events = &program.ListEvents();
        aboutWindow.events = &program.AboutEvents();
    }

    // Creation of the windows in order, the first show and the first idle pass.
    void Start() {
        program.StartSettingsWindow();
        program.StartIconWindow();
        program.StartListWindow();
        program.OnShow();
        program.OnIdle();
    }

    SlotModel& Slots() { return parts.slots; }
    // The browser window the icon was last put on; 0 for none yet.
    WindowHandle LastBrowserWindow() {
        const std::optional<TrackedBrowser>& browser = parts.tracker.LastBrowser();
        return browser ? browser->window : 0;
    }
    std::optional<int> LastBrowserSlot() {
        const std::optional<TrackedBrowser>& browser = parts.tracker.LastBrowser();
        return browser ? std::optional<int>(browser->slot) : std::nullopt;
    }

    // Lets virtual time pass, each message at its time, until nothing waits: no step under way
    // (the copy gesture, a hand-off's hold) and no work in the queue. At most `limit` ms; whether
    // the program came to rest.
    bool Settle(std::uint32_t limit = 120'000) {
        return desktop.RunUntil(
            [this] { return !parts.queue.IsBusy() && parts.queue.WaitingCount() == 0; }, limit);
    }

    // The save at the program's end, as the menu's exit runs it.
    void SaveAllOnExit() {
        parts.exitSave.SaveAllOnExit(ExitCause::ProgramExit, programWindow.Handle());
    }

    fakes::FakeProgramWindow programWindow;
    fakes::FakeSettingsView view;
    fakes::FakeIconWindow iconWindow;
    fakes::FakeListWindow listWindow;
    fakes::FakeAboutWindow aboutWindow;  // before the program, which holds it
    fakes::FakeMenuView menuView;
    fakes::FakeRulesWindow rulesWindow;
    Program program;
    Program::Parts parts = program.PartsForTests();  // the parts the tests drive, by name
    SettingsEvents& settingsEvents = program.SettingsWindowEvents();  // the settings window's
};

inline constexpr char16_t kBrowserA[] = u"C:\\Browsers\\a\\browser.exe";
inline constexpr char16_t kBrowserB[] = u"C:\\Browsers\\b\\other.exe";

// Running after start-up with slot 0 browser A (F1), slot 1 browser B (F2, the fallback
// browser), slot 2 the Edge app (F3), slot 3 empty (F4).
class RegisteredBrowsersFixture : public StartUpFixture {
  protected:
    RegisteredBrowsersFixture() {
        InstallBrowser(kBrowserA);
        InstallBrowser(kBrowserB);
        WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kBrowserA +
                    u"\r\n[ToBrowser1]\r\nExeName=" + kBrowserB +
                    u"\r\n[ToBrowser2]\r\nExeName=Microsoft Edge\r\n");
        Start();
        // The tests count from here: the first tick at the end of the start is behind them.
        iconWindow.hides = iconWindow.hintHides = listWindow.hides = 0;
        desktop.processImagePathQueries = 0;
    }

    // The list as the menu's "show browsers" opens it: the user's click on the item went to the
    // program, which may then take the foreground.
    void OpenListFromTheMenu() {
        desktop.InputDirectedAt(fakes::FakeShell::kThisProgram);
        parts.browserList.Open();
    }
};

}  // namespace quillmere::testing
