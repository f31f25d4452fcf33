#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ico_codec.h"
#include "core/ini_document.h"
#include "core/utf16.h"
#include "engine/icon_form.h"
#include "engine/settings_controller.h"
#include "fakes/fake_desktop.h"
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

// The program's first moments against the fake desktop: the controller, the icon window's
// state, and a settings window that records what it was asked.
class StartUpFixture : public ::testing::Test {
protected:
    StartUpFixture() : view(desktop, journal), form1(desktop, view), iconForm(desktop, form1) {
        desktop.CreateDirectories(desktop.ProgramFolder());
        view.onMessage = [this](std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) -> std::intptr_t {
            if (message == wm::kDrawClipboard) {
                journal.push_back("draw clipboard");
                form1.WMDrawClipboard();
            } else if (message == wm::kChangeCbChain) {
                return form1.WMChangeCBChain(wParam, static_cast<WindowHandle>(lParam));
            }
            return 0;
        };
        desktop.onMessageBox = [this](const fakes::ShownMessage& shown) {
            journal.push_back("message: " + Utf16ToUtf8(shown.text));
        };
    }

    std::u16string Folder() const { return desktop.ProgramFolder(); }
    std::u16string ConfigPath() const { return Folder() + u"Config.ini"; }
    std::u16string DataPath(const std::u16string& name) const { return Folder() + u"Data\\" + name; }

    void WriteConfig(const std::u16string& text) {
        desktop.WriteHostFile(ConfigPath(), EncodeIniText(text));
    }
    IniDocument ReadConfig() {
        const auto bytes = desktop.ReadFileBytes(ConfigPath());
        EXPECT_TRUE(bytes.has_value()) << "Config.ini was not written";
        return IniDocument::Parse(
            DecodeIniBytes(bytes.value_or(""), [](const std::string& s) { return Utf8ToUtf16(s); }));
    }

    // An installed browser: an executable file with an icon.
    std::u16string InstallBrowser(const std::u16string& path, std::uint32_t colour = 0xFF2040C0) {
        desktop.WriteHostFile(path, "MZ");
        desktop.SetExecutableIcons(path, {SolidIcon(colour)});
        return path;
    }

    // Creation of the windows in order and the first idle pass.
    void Start() {
        form1.FormCreate();
        iconForm.FormCreate();
        form1.FormShow();
        form1.ApplicationEvents1Idle(true);
    }

    std::vector<std::string> journal;
    fakes::FakeDesktop desktop;
    fakes::FakeSettingsView view;
    TForm1 form1;
    TIconForm iconForm;
};

inline constexpr char16_t kBrowserA[] = u"C:\\Browsers\\a\\browser.exe";
inline constexpr char16_t kBrowserB[] = u"C:\\Browsers\\b\\other.exe";

// Running after start-up with slot 0 browser A (F1), slot 1 browser B (F2, the no-hotkey
// browser), slot 2 the Edge app (F3), slot 3 empty (F4), and the icon and list windows attached.
class RegisteredBrowsersFixture : public StartUpFixture {
protected:
    RegisteredBrowsersFixture() : iconWindow(desktop), listWindow(desktop) {
        InstallBrowser(kBrowserA);
        InstallBrowser(kBrowserB);
        WriteConfig(std::u16string(u"[ToBrowser0]\r\nExeName=") + kBrowserA +
                    u"\r\n[ToBrowser1]\r\nExeName=" + kBrowserB +
                    u"\r\n[ToBrowser2]\r\nExeName=Microsoft Edge\r\n");
        Start();
        form1.AttachWindows(iconForm, iconWindow, listWindow);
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

    fakes::FakeIconWindow iconWindow;
    fakes::FakeListWindow listWindow;
};

}  // namespace quillmere::testing
