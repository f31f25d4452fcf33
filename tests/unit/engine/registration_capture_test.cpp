#include <gtest/gtest.h>

#include "start_up_fixture.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kVivaldi[] = u"C:\\Browsers\\v\\vivaldi.exe";
constexpr std::uint32_t kVivaldiColour = 0xFF10E010;

// Slot 0 browser A, slot 1 browser B, slot 2 the Edge app, slot 3 empty; a third browser is
// installed but not registered.
class Registration : public RegisteredBrowsersFixture {
  protected:
    Registration() {
        InstallBrowser(kVivaldi, kVivaldiColour);
        desktop.RemoveFile(ConfigPath());  // nothing here writes the file
        desktop.shownMessages.clear();
    }
    RegistrationCapture& Capture() { return parts.registrationCapture; }
    WindowHandle AddForeground(fakes::FakeWindow window) {
        const WindowHandle handle = desktop.AddWindow(std::move(window));
        desktop.SetForeground(handle);
        return handle;
    }
    fakes::FakeWindow WindowOf(const std::u16string& exe, std::u16string title = u"page") {
        fakes::FakeWindow window;
        window.title = std::move(title);
        window.rect = {100, 100, 900, 700};
        window.process = desktop.AddProcess({exe});
        return window;
    }
};

TEST_F(Registration, BrowserBroughtToTheFrontFillsTheSlotWithItsPathNameAndIcon) {
    desktop.Window(view.Handle()).topmost = true;
    program.OnRegisterButton(3);
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::RegisterCapturePrompt));
    EXPECT_EQ(desktop.shownMessages[0].flags, mb::kIconInformation);
    EXPECT_FALSE(desktop.Window(view.Handle()).topmost);  // the browser can come in front
    ASSERT_TRUE(Capture().IsOpen());

    AddForeground(WindowOf(kVivaldi, u"Start - Vivaldi"));
    program.OnTick();

    EXPECT_FALSE(Capture().IsOpen());
    const BrowserSlot& slot = Slots().At(3);
    EXPECT_EQ(slot.exeName, kVivaldi);
    EXPECT_EQ(slot.name, u"vivaldi");
    EXPECT_EQ(view.fallbackChoices[3], u"vivaldi");
    ASSERT_TRUE(slot.icon.has_value());
    EXPECT_EQ(slot.icon->bgra.front(), kVivaldiColour);
    ASSERT_TRUE(parts.images.At(3).has_value());
    EXPECT_EQ(parts.images.At(3)->bgra.front(), kVivaldiColour);
    EXPECT_TRUE(desktop.FileExists(DataPath(u"Browser3.ico")));
    EXPECT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_FALSE(desktop.FileExists(ConfigPath()));  // saved with the settings window
}

TEST_F(Registration, RegisterButtonMinimisesTheBrowserLastInFront) {
    const WindowHandle a = OpenBrowser(kBrowserA, {0, 0, 800, 600});
    program.OnTick();
    desktop.SetForeground(view.Handle());
    program.OnRegisterButton(3);
    EXPECT_TRUE(desktop.IsIconic(a));
}

struct RejectedCase {
    std::string name;
    std::function<fakes::FakeWindow(fakes::FakeDesktop&)> window;  // none: a special window
    enum class Special { None, Nothing, SettingsWindow, DesktopWindow, ListWindow, IconWindow };
    Special special = Special::None;
};

class NotRegistered : public Registration, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(NotRegistered, TheCaptureGoesOnUntilTheTimeIsOver) {
    const RejectedCase& c = GetParam();
    program.OnRegisterButton(3);
    desktop.shownMessages.clear();
    using Special = RejectedCase::Special;
    switch (c.special) {
        case Special::None:
            AddForeground(c.window(desktop));
            break;
        case Special::Nothing:
            desktop.SetForeground(0);
            break;
        case Special::SettingsWindow:
            desktop.SetForeground(view.Handle());
            break;
        case Special::DesktopWindow:
            desktop.SetForeground(fakes::FakeDesktop::kDesktopWindow);
            break;
        case Special::ListWindow:
            desktop.SetForeground(listWindow.Handle());
            break;
        case Special::IconWindow:
            // The program's own windows belong to its own executable.
            desktop.Window(iconWindow.Handle()).process =
                desktop.AddProcess({desktop.ExecutablePath()});
            desktop.SetForeground(iconWindow.Handle());
            break;
    }
    for (int tick = 0; tick < 149; ++tick) {
        program.OnTick();
        desktop.AdvanceTime(200);
    }
    EXPECT_TRUE(Capture().IsOpen());  // 29.8 s
    EXPECT_EQ(Slots().At(3).exeName, u"");
    EXPECT_FALSE(Slots().At(3).icon.has_value());
    desktop.AdvanceTime(201);
    program.OnTick();
    EXPECT_FALSE(Capture().IsOpen());
    EXPECT_TRUE(desktop.shownMessages.empty());  // the time-out says nothing
    EXPECT_EQ(Slots().At(3).exeName, u"");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotRegistered,
    ::testing::Values(RejectedCase{"NoWindowInFront", {}, RejectedCase::Special::Nothing},
                      RejectedCase{"SettingsWindow", {}, RejectedCase::Special::SettingsWindow},
                      RejectedCase{"Desktop", {}, RejectedCase::Special::DesktopWindow},
                      RejectedCase{"ListWindow", {}, RejectedCase::Special::ListWindow},
                      RejectedCase{"ProgramsOwnIconWindow", {}, RejectedCase::Special::IconWindow},
                      RejectedCase{"ProgramsOwnMessageBox",
                                   [](fakes::FakeDesktop& d) {
                                       fakes::FakeWindow w;
                                       w.title = Text(TextId::ProductName);
                                       w.process = d.AddProcess({u"C:\\QUILLMERE\\quillmere.exe"});
                                       return w;
                                   }},
                      RejectedCase{"UnreadableProcess",
                                   [](fakes::FakeDesktop& d) {
                                       fakes::FakeWindow w;
                                       w.title = u"admin tool";
                                       w.process = d.AddProcess({u"C:\\x\\tool.exe", false, true});
                                       return w;
                                   }},
                      RejectedCase{"ExplorerInAnyCase",
                                   [](fakes::FakeDesktop& d) {
                                       fakes::FakeWindow w;
                                       w.title = u"Documents";
                                       w.process = d.AddProcess({u"C:\\Windows\\EXPLORER.EXE"});
                                       return w;
                                   }},
                      RejectedCase{"StartMenu",
                                   [](fakes::FakeDesktop& d) {
                                       fakes::FakeWindow w;
                                       w.title = u"Start";
                                       w.process = d.AddProcess(
                                           {u"C:\\Windows\\SystemApps\\Microsoft.Windows."
                                            u"StartMenuExperienceHost_cw5n1h2txyewy\\"
                                            u"StartMenuExperienceHost.exe"});
                                       return w;
                                   }},
                      RejectedCase{"Search",
                                   [](fakes::FakeDesktop& d) {
                                       fakes::FakeWindow w;
                                       w.title = u"Search";
                                       w.process = d.AddProcess(
                                           {u"C:\\Windows\\SystemApps\\MicrosoftWindows."
                                            u"Client.CBS_cw5n1h2txyewy\\SearchHost.exe"});
                                       return w;
                                   }},
                      RejectedCase{"OwnedDialogOfAnUnregisteredBrowser",
                                   [](fakes::FakeDesktop& d) {
                                       fakes::FakeWindow w;
                                       w.title = u"Save as";
                                       w.process = d.AddProcess({kVivaldi});
                                       w.owner = d.AddWindow(fakes::FakeWindow{});
                                       return w;
                                   }},
                      RejectedCase{"ToolWindowOfAnUnregisteredBrowser",
                                   [](fakes::FakeDesktop& d) {
                                       fakes::FakeWindow w;
                                       w.process = d.AddProcess({kVivaldi});
                                       w.toolWindow = true;
                                       return w;
                                   }},
                      RejectedCase{"CloakedWindowOfAnUnregisteredBrowser",
                                   [](fakes::FakeDesktop& d) {
                                       fakes::FakeWindow w;
                                       w.title = u"page";
                                       w.process = d.AddProcess({kVivaldi});
                                       w.cloaked = true;
                                       return w;
                                   }},
                      RejectedCase{"StoreAppFrameWithoutItsAppYet",
                                   [](fakes::FakeDesktop& d) {
                                       fakes::FakeWindow w;
                                       w.title = u"app";
                                       w.process = d.AddProcess(
                                           {u"C:\\Windows\\System32\\ApplicationFrameHost.exe"});
                                       return w;
                                   }}),
    [](const auto& info) { return info.param.name; });

TEST_F(Registration, ExplorerIsPassedOverForTheBrowserThatComesNext) {
    program.OnRegisterButton(3);
    AddForeground(WindowOf(u"C:\\Windows\\explorer.exe", u"Documents"));
    program.OnTick();
    ASSERT_TRUE(Capture().IsOpen());
    AddForeground(WindowOf(kVivaldi));
    program.OnTick();
    EXPECT_EQ(Slots().At(3).exeName, kVivaldi);
}

TEST_F(Registration, StoreAppIsRegisteredByTheProcessOfItsWindowInsideTheFrame) {
    program.OnRegisterButton(3);
    const WindowHandle frame =
        AddForeground(WindowOf(u"C:\\Windows\\System32\\ApplicationFrameHost.exe", u"app"));
    program.OnTick();
    ASSERT_TRUE(Capture().IsOpen());  // the app's window is not in its frame yet

    // The frame's own children come first; the app's window belongs to another process.
    fakes::FakeWindow titleBar;
    titleBar.parent = frame;
    titleBar.process = desktop.GetWindowProcessId(frame);
    desktop.AddWindow(titleBar);
    fakes::FakeWindow app;
    app.parent = frame;
    app.process = desktop.AddProcess({kVivaldi});
    desktop.AddWindow(app);
    program.OnTick();

    EXPECT_FALSE(Capture().IsOpen());
    EXPECT_EQ(Slots().At(3).exeName, kVivaldi);
}

TEST_F(Registration, RegisteredBrowserIsRefusedInAnySlotAndTheTickEndsThere) {
    for (int slot : {3, 1}) {  // another slot's browser, and the one the slot holds already
        program.OnRegisterButton(slot);
        desktop.shownMessages.clear();
        parts.hotkeyCapture.Open();
        desktop.AdvanceTime(10001);
        AddForeground(WindowOf(kBrowserB));

        program.OnTick();

        ASSERT_EQ(desktop.shownMessages.size(), 1u);
        EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::BrowserAlreadyRegistered));
        EXPECT_EQ(desktop.shownMessages[0].flags, mb::kTopmost | mb::kIconInformation);
        EXPECT_EQ(desktop.shownMessages[0].owner, view.Handle());
        EXPECT_FALSE(Capture().IsOpen());
        EXPECT_EQ(Slots().At(3).exeName, u"");
        EXPECT_EQ(Slots().At(1).exeName, kBrowserB);
        // The rest of that tick did not run: the hotkey capture is closed by the next one.
        EXPECT_TRUE(parts.hotkeyCapture.IsOpen());
        program.OnTick();
        EXPECT_FALSE(parts.hotkeyCapture.IsOpen());
        EXPECT_EQ(desktop.shownMessages.size(), 1u);  // the capture is over: no second message
    }
}

TEST_F(Registration, EdgeIsKnownByItsTitleAndTakesTheSuppliedIcon) {
    desktop.WriteHostFile(DataPath(u"Edge.ico"), EncodeIco(SolidIcon(0xFF00A0A0)));
    desktop.WriteHostFile(DataPath(u"Browser3.ico"), EncodeIco(SolidIcon(0xFF123456)));
    Slots().SetExeName(2, u"");  // the Edge app is not registered elsewhere
    program.OnRegisterButton(3);
    AddForeground(
        WindowOf(u"C:\\Windows\\SystemApps\\edge\\msedge_host.exe", u"New tab - Microsoft Edge"));
    program.OnTick();

    EXPECT_EQ(Slots().At(3).exeName, u"Microsoft Edge");
    EXPECT_EQ(Slots().At(3).name, u"Microsoft Edge");
    EXPECT_FALSE(desktop.FileExists(DataPath(u"Browser3.ico")));
    ASSERT_TRUE(Slots().At(3).icon.has_value());
    EXPECT_EQ(Slots().At(3).icon->bgra.front(), 0xFF00A0A0u);
    ASSERT_TRUE(parts.images.At(3).has_value());
    EXPECT_EQ(parts.images.At(3)->bgra.front(), 0xFF00A0A0u);
}

TEST_F(Registration, EdgeWithoutItsIconFileShowsTheApplicationsIcon) {
    Slots().SetExeName(2, u"");
    Slots().SetIcon(3, SolidIcon(0xFF123456));  // left from the slot's former browser
    program.OnRegisterButton(3);
    AddForeground(WindowOf(u"C:\\x\\msedge.exe", u"Microsoft Edge"));
    program.OnTick();
    EXPECT_EQ(Slots().At(3).exeName, u"Microsoft Edge");
    EXPECT_FALSE(Slots().At(3).icon.has_value());
    EXPECT_FALSE(parts.images.At(3).has_value());
}

TEST_F(Registration, EdgeTitleWithInvisibleCharactersIsEdge) {
    Slots().SetExeName(2, u"");
    program.OnRegisterButton(3);
    AddForeground(WindowOf(u"C:\\x\\msedge.exe", u"New tab - Microsoft\u200B Edge"));
    program.OnTick();
    EXPECT_EQ(Slots().At(3).exeName, u"Microsoft Edge");
}

TEST_F(Registration, IconComesFromTheWindowWhenTheExecutableHasNone) {
    const std::u16string bare = u"C:\\b\\bare.exe";
    desktop.WriteHostFile(bare, "MZ");
    fakes::FakeWindow window = WindowOf(bare);
    window.bigIcon = desktop.AddIcon(SolidIcon(0xFF0000FF));
    program.OnRegisterButton(3);
    AddForeground(window);
    program.OnTick();
    ASSERT_TRUE(Slots().At(3).icon.has_value());
    EXPECT_EQ(Slots().At(3).icon->bgra.front(), 0xFF0000FFu);
    EXPECT_TRUE(desktop.FileExists(DataPath(u"Browser3.ico")));
    EXPECT_EQ(parts.images.At(3)->bgra.front(), 0xFF0000FFu);
}

TEST_F(Registration, WithoutAnyIconTheSlotKeepsItsFormerOne) {
    const std::u16string bare = u"C:\\b\\bare.exe";
    desktop.WriteHostFile(bare, "MZ");
    Slots().SetIcon(3, SolidIcon(0xFF123456));
    program.OnRegisterButton(3);
    AddForeground(WindowOf(bare));
    program.OnTick();
    EXPECT_EQ(Slots().At(3).exeName, bare);
    ASSERT_TRUE(Slots().At(3).icon.has_value());
    EXPECT_EQ(Slots().At(3).icon->bgra.front(), 0xFF123456u);
    EXPECT_FALSE(desktop.FileExists(DataPath(u"Browser3.ico")));
}

TEST_F(Registration, SecondButtonRestartsTheTimeForItsOwnSlot) {
    Slots().Resize(8);
    program.OnRegisterButton(3);
    desktop.AdvanceTime(20000);
    program.OnRegisterButton(5);
    desktop.AdvanceTime(20000);
    program.OnTick();
    ASSERT_TRUE(Capture().IsOpen());
    AddForeground(WindowOf(kVivaldi));
    program.OnTick();
    EXPECT_EQ(Slots().At(5).exeName, kVivaldi);
    EXPECT_EQ(Slots().At(3).exeName, u"");
}

TEST_F(Registration, SlotRemovedDuringTheCaptureEndsIt) {
    program.OnAddButton();
    program.OnRegisterButton(7);
    program.OnDeleteButton(6);  // the empty pair at the end goes
    ASSERT_EQ(Slots().Count(), 6);
    AddForeground(WindowOf(kVivaldi));
    program.OnTick();
    EXPECT_FALSE(Capture().IsOpen());
    EXPECT_EQ(Slots().RegisteredCount(), 3);
}

}  // namespace
}  // namespace quillmere::testing
