/*
 * Drives the capture that follows a press on a slot's register button: it waits for a browser
 * window to come to the front and puts that browser into the slot. A test presses the button, puts
 * a fake window in front and runs a tick, in which the tracker reads the front window and the
 * capture judges it. The outcome is read from the slot, its image, the files and the messages
 * shown. Time moves only when a test advances the fake clock. Most tests run the capture with just
 * a tracker; the last ones run it inside the program's own tick.
 */
#include "engine/registration_capture.h"

#include <gtest/gtest.h>

#include "component_fixture.h"
#include "engine/slot_image_list.h"
#include "engine/tracker.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kVivaldi[] = u"C:\\Browsers\\v\\vivaldi.exe";
// Tests compare an icon's first pixel with this colour to tell whose icon a slot has been given.
constexpr std::uint32_t kVivaldiColour = 0xFF10E010;

// Slot 0 browser A, slot 1 browser B, slot 2 the Edge app, slot 3 empty; a third browser is
// installed but not registered. `Base` holds the slots: the part alone or the whole program.
template <typename Base>
class RegistrationFixture : public Base {
  protected:
    // The members are reached through `this->` because the base is a template parameter, and the
    // compiler does not look up bare names in such a base.
    RegistrationFixture() {
        this->InstallBrowser(kVivaldi, kVivaldiColour);
        this->desktop.RemoveFile(this->ConfigPath());  // nothing here writes the file
        this->desktop.shownMessages.clear();
    }
    WindowHandle AddForeground(fakes::FakeWindow window) {
        const WindowHandle handle = this->desktop.AddWindow(std::move(window));
        this->desktop.SetForeground(handle);
        return handle;
    }
    // Each call starts a process of its own, so two windows made here never share one. A test that
    // needs a shared process has to copy the process id from the first window.
    fakes::FakeWindow WindowOf(const std::u16string& exe, std::u16string title = u"page") {
        fakes::FakeWindow window;
        window.title = std::move(title);
        window.rect = {100, 100, 900, 700};
        window.process = this->desktop.AddProcess({exe});
        return window;
    }
};

// The capture alone, with the tracker that tells it the window in front and an image list that
// follows the slots as the browser list's does.
class Registration : public RegistrationFixture<ComponentFixture> {
  protected:
    Registration() {
        // Fill takes in the slots that the base set up before this list was an observer; later
        // changes reach it as notices. Without the fill it would miss the first browsers.
        images.Fill(slots);
        slots.AddObserver(&images);
    }
    RegistrationCapture& Capture() { return capture; }
    // The capture's share of a tick: the window in front as the tracker saw it.
    void Tick() {
        (void)tracker.Tick();
        if (capture.IsOpen()) (void)capture.Step(tracker.Foreground());
    }

    Tracker tracker{desktop, slots, identity, placement, iconWindow, listWindow};
    // Declared after the tracker, which it is built with.
    RegistrationCapture capture{desktop, view, listWindow, slots, identity, options, tracker};
    SlotImageList images;
};

// The capture inside the program's tick and beside the other parts.
class RegistrationInTheProgram : public RegistrationFixture<RegisteredBrowsersFixture> {
  protected:
    RegistrationCapture& Capture() { return parts.registrationCapture; }
};

TEST_F(Registration, BrowserBroughtToTheFrontFillsTheSlotWithItsPathNameAndIcon) {
    // Set by hand so that the check below can see the button take it away.
    desktop.Window(view.Handle()).topmost = true;
    Capture().OnRegisterButton(3);
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::RegisterCapturePrompt));
    EXPECT_EQ(desktop.shownMessages[0].flags, mb::kIconInformation);
    EXPECT_FALSE(desktop.Window(view.Handle()).topmost);  // the browser can come in front
    ASSERT_TRUE(Capture().IsOpen());

    // The title differs from the file name, which shows where the slot's name comes from:
    // `vivaldi` is the executable's name without its extension.
    AddForeground(WindowOf(kVivaldi, u"Start - Vivaldi"));
    Tick();

    EXPECT_FALSE(Capture().IsOpen());
    const BrowserSlot& slot = Slots().At(3);
    EXPECT_EQ(slot.exeName, kVivaldi);
    EXPECT_EQ(slot.name, u"vivaldi");
    EXPECT_EQ(view.fallbackChoices[3], u"vivaldi");
    ASSERT_TRUE(slot.icon.has_value());
    EXPECT_EQ(slot.icon->bgra.front(), kVivaldiColour);
    // The image list is told of the new icon through its observer, without being filled again.
    ASSERT_TRUE(images.At(3).has_value());
    EXPECT_EQ(images.At(3)->bgra.front(), kVivaldiColour);
    EXPECT_TRUE(desktop.FileExists(DataPath(u"Browser3.ico")));
    // Still the prompt alone: a successful capture shows no message of its own.
    EXPECT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_FALSE(desktop.FileExists(ConfigPath()));  // saved with the settings window
}

TEST_F(Registration, RegisterButtonMinimisesTheBrowserLastInFront) {
    const WindowHandle a = OpenBrowser(kBrowserA, {0, 0, 800, 600});
    // Lets the tracker note the browser while it is in front. After the next line the settings
    // window is there, and the button could not learn from the front window which browser to
    // minimise.
    Tick();
    desktop.SetForeground(view.Handle());
    Capture().OnRegisterButton(3);
    EXPECT_TRUE(desktop.IsIconic(a));
}

struct RejectedCase {
    std::string name;
    // A function and not a finished window, because the window needs a process on the fake
    // desktop, and that desktop exists only once the case runs.
    std::function<fakes::FakeWindow(fakes::FakeDesktop&)> window;  // none: a special window
    enum class Special { None, Nothing, SettingsWindow, DesktopWindow, ListWindow, IconWindow };
    Special special = Special::None;
};

// A window titled `title`, of a process started from what `process` names, made as the case runs.
std::function<fakes::FakeWindow(fakes::FakeDesktop&)> RejectedWindow(std::u16string title,
                                                                     fakes::FakeProcess process) {
    // The returned function owns its title and process, since it is called long after this one has
    // returned.
    return [title = std::move(title), process = std::move(process)](fakes::FakeDesktop& d) {
        fakes::FakeWindow w;
        w.title = title;
        w.process = d.AddProcess(process);
        return w;
    };
}

class NotRegistered : public Registration, public ::testing::WithParamInterface<RejectedCase> {};

TEST_P(NotRegistered, TheCaptureGoesOnUntilTheTimeIsOver) {
    const RejectedCase& c = GetParam();
    Capture().OnRegisterButton(3);
    // Removes the prompt, so that the check for no messages at the end is about the wait and the
    // time-out.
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
    // 149 steps of 200 ms make 29,800 ms, with the last tick at 29,600. The 201 ms added below
    // bring the clock to 30,001, just past the limit of 30 seconds, and the next tick closes the
    // capture.
    for (int tick = 0; tick < 149; ++tick) {
        Tick();
        desktop.AdvanceTime(200);
    }
    EXPECT_TRUE(Capture().IsOpen());  // 29.8 s
    EXPECT_EQ(Slots().At(3).exeName, u"");
    EXPECT_FALSE(Slots().At(3).icon.has_value());
    desktop.AdvanceTime(201);
    Tick();
    EXPECT_FALSE(Capture().IsOpen());
    EXPECT_TRUE(desktop.shownMessages.empty());  // the time-out says nothing
    EXPECT_EQ(Slots().At(3).exeName, u"");
}

// The cases cover the program's own windows, the shell's, a process that can't be read, and
// windows of a browser that would be accepted if the window itself were an ordinary one. Paths to
// the program and to Explorer also come in other spellings, so a plain comparison of text would
// let them through.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotRegistered,
    ::testing::Values(
        RejectedCase{"NoWindowInFront", {}, RejectedCase::Special::Nothing},
        RejectedCase{"SettingsWindow", {}, RejectedCase::Special::SettingsWindow},
        RejectedCase{"Desktop", {}, RejectedCase::Special::DesktopWindow},
        RejectedCase{"ListWindow", {}, RejectedCase::Special::ListWindow},
        RejectedCase{"ProgramsOwnIconWindow", {}, RejectedCase::Special::IconWindow},
        RejectedCase{"ProgramsOwnMessageBox",
                     RejectedWindow(Text(TextId::ProductName), {u"C:\\QUILLMERE\\quillmere.exe"})},
        RejectedCase{"ProgramsOwnWindowOnAPathSpeltOtherwise",
                     RejectedWindow(u"Quillmere", {u"\\\\?\\C:\\Quillmere\\.\\QUILLMERE.EXE"})},
        RejectedCase{"UnreadableProcess",
                     RejectedWindow(u"admin tool", {u"C:\\x\\tool.exe", false, true})},
        RejectedCase{"ExplorerInAnyCase",
                     RejectedWindow(u"Documents", {u"C:\\Windows\\EXPLORER.EXE"})},
        RejectedCase{"StartMenu",
                     RejectedWindow(u"Start", {u"C:\\Windows\\SystemApps\\Microsoft.Windows."
                                               u"StartMenuExperienceHost_cw5n1h2txyewy\\"
                                               u"StartMenuExperienceHost.exe"})},
        RejectedCase{"Search",
                     RejectedWindow(u"Search", {u"C:\\Windows\\SystemApps\\MicrosoftWindows."
                                                u"Client.CBS_cw5n1h2txyewy\\SearchHost.exe"})},
        RejectedCase{"OwnedDialogOfAnUnregisteredBrowser",
                     [](fakes::FakeDesktop& d) {
                         fakes::FakeWindow w;
                         w.title = u"Save as";
                         w.process = d.AddProcess({kVivaldi});
                         // The owner is a blank window. Having one is what sets this dialog apart
                         // from a browser's main window.
                         w.owner = d.AddWindow(fakes::FakeWindow{});
                         return w;
                     }},
        RejectedCase{"ToolWindowOfAnUnregisteredBrowser",
                     [](fakes::FakeDesktop& d) {
                         fakes::FakeWindow w;
                         w.process = d.AddProcess({kVivaldi});
                         // The executable is one that other tests register, so the window's kind
                         // has to be what turns it down.
                         w.toolWindow = true;
                         return w;
                     }},
        RejectedCase{"CloakedWindowOfAnUnregisteredBrowser",
                     [](fakes::FakeDesktop& d) {
                         fakes::FakeWindow w;
                         w.title = u"page";
                         w.process = d.AddProcess({kVivaldi});
                         // A cloaked window exists but is not shown on the screen, so it can't be
                         // the one the user brought forward.
                         w.cloaked = true;
                         return w;
                     }},
        RejectedCase{"StoreAppFrameWithoutItsAppYet",
                     RejectedWindow(u"app", {u"C:\\Windows\\System32\\ApplicationFrameHost.exe"})}),
    [](const auto& info) { return info.param.name; });

TEST_F(Registration, ExplorerIsPassedOverForTheBrowserThatComesNext) {
    Capture().OnRegisterButton(3);
    AddForeground(WindowOf(u"C:\\Windows\\explorer.exe", u"Documents"));
    Tick();
    // A window that is turned down leaves the capture waiting; only a fitting browser, a refusal,
    // the time-out or the loss of the slot ends it in these tests.
    ASSERT_TRUE(Capture().IsOpen());
    AddForeground(WindowOf(kVivaldi));
    Tick();
    EXPECT_EQ(Slots().At(3).exeName, kVivaldi);
}

TEST_F(Registration, StoreAppIsRegisteredByTheProcessOfItsWindowInsideTheFrame) {
    Capture().OnRegisterButton(3);
    const WindowHandle frame =
        AddForeground(WindowOf(u"C:\\Windows\\System32\\ApplicationFrameHost.exe", u"app"));
    Tick();
    ASSERT_TRUE(Capture().IsOpen());  // the app's window is not in its frame yet

    // The frame's own children come first; the app's window belongs to another process.
    fakes::FakeWindow titleBar;
    titleBar.parent = frame;
    // Has the frame's own process, so a search that stopped at the first child would find the
    // frame host again and not the app.
    titleBar.process = desktop.GetWindowProcessId(frame);
    desktop.AddWindow(titleBar);
    fakes::FakeWindow app;
    app.parent = frame;
    app.process = desktop.AddProcess({kVivaldi});
    desktop.AddWindow(app);
    // The front window is the same as in the tick before. The capture has to look into the frame
    // again and can't skip a window it has already turned down.
    Tick();

    EXPECT_FALSE(Capture().IsOpen());
    EXPECT_EQ(Slots().At(3).exeName, kVivaldi);
}

TEST_F(Registration, EdgeIsKnownByItsTitleAndTakesTheSuppliedIcon) {
    // Two files in different colours: the supplied Edge icon, and one left from an earlier browser
    // in slot 3. The colour found later tells which was used.
    desktop.WriteHostFile(DataPath(u"Edge.ico"), EncodeIco(SolidIcon(0xFF00A0A0)));
    desktop.WriteHostFile(DataPath(u"Browser3.ico"), EncodeIco(SolidIcon(0xFF123456)));
    Slots().SetExeName(2, u"");  // the Edge app is not registered elsewhere
    Capture().OnRegisterButton(3);
    AddForeground(
        WindowOf(u"C:\\Windows\\SystemApps\\edge\\msedge_host.exe", u"New tab - Microsoft Edge"));
    Tick();

    // The slot gets this fixed name and not the path. The executable here is `msedge_host.exe`, so
    // the title is what gave Edge away.
    EXPECT_EQ(Slots().At(3).exeName, u"Microsoft Edge");
    EXPECT_EQ(Slots().At(3).name, u"Microsoft Edge");
    // The earlier browser's icon file goes, so slot 3 is not left with a picture that belongs to
    // another browser.
    EXPECT_FALSE(desktop.FileExists(DataPath(u"Browser3.ico")));
    ASSERT_TRUE(Slots().At(3).icon.has_value());
    EXPECT_EQ(Slots().At(3).icon->bgra.front(), 0xFF00A0A0u);
    ASSERT_TRUE(images.At(3).has_value());
    EXPECT_EQ(images.At(3)->bgra.front(), 0xFF00A0A0u);
}

TEST_F(Registration, EdgeWithoutItsIconFileShowsTheApplicationsIcon) {
    Slots().SetExeName(2, u"");
    Slots().SetIcon(3, SolidIcon(0xFF123456));  // left from the slot's former browser
    Capture().OnRegisterButton(3);
    AddForeground(WindowOf(u"C:\\x\\msedge.exe", u"Microsoft Edge"));
    Tick();
    EXPECT_EQ(Slots().At(3).exeName, u"Microsoft Edge");
    // With no `Edge.ico` to read, the former icon is cleared and not kept, in the slot as in the
    // image list. A browser known by its path keeps the former one instead.
    EXPECT_FALSE(Slots().At(3).icon.has_value());
    EXPECT_FALSE(images.At(3).has_value());
}

TEST_F(Registration, EdgeTitleWithInvisibleCharactersIsEdge) {
    Slots().SetExeName(2, u"");
    Capture().OnRegisterButton(3);
    // A zero-width space stands between the two words. It can't be seen in the title, but would
    // defeat a direct comparison with the name.
    AddForeground(WindowOf(u"C:\\x\\msedge.exe", u"New tab - Microsoft\u200B Edge"));
    Tick();
    EXPECT_EQ(Slots().At(3).exeName, u"Microsoft Edge");
}

TEST_F(Registration, IconComesFromTheWindowWhenTheExecutableHasNone) {
    const std::u16string bare = u"C:\\b\\bare.exe";
    // The file exists but holds just two bytes, so no icon can be read from it and the window's
    // own is the next source.
    desktop.WriteHostFile(bare, "MZ");
    fakes::FakeWindow window = WindowOf(bare);
    window.bigIcon = desktop.AddIcon(SolidIcon(0xFF0000FF));
    Capture().OnRegisterButton(3);
    AddForeground(window);
    Tick();
    ASSERT_TRUE(Slots().At(3).icon.has_value());
    EXPECT_EQ(Slots().At(3).icon->bgra.front(), 0xFF0000FFu);
    // An icon taken from the window is written to the slot's file as one from an executable is.
    EXPECT_TRUE(desktop.FileExists(DataPath(u"Browser3.ico")));
    EXPECT_EQ(images.At(3)->bgra.front(), 0xFF0000FFu);
}

TEST_F(Registration, WithoutAnyIconTheSlotKeepsItsFormerOne) {
    const std::u16string bare = u"C:\\b\\bare.exe";
    desktop.WriteHostFile(bare, "MZ");
    Slots().SetIcon(3, SolidIcon(0xFF123456));
    Capture().OnRegisterButton(3);
    AddForeground(WindowOf(bare));
    Tick();
    EXPECT_EQ(Slots().At(3).exeName, bare);
    ASSERT_TRUE(Slots().At(3).icon.has_value());
    EXPECT_EQ(Slots().At(3).icon->bgra.front(), 0xFF123456u);
    // No new icon was found, so there is nothing to write, although the slot shows its former one.
    EXPECT_FALSE(desktop.FileExists(DataPath(u"Browser3.ico")));
}

TEST_F(Registration, SecondButtonRestartsTheTimeForItsOwnSlot) {
    Slots().Resize(8);
    Capture().OnRegisterButton(3);
    desktop.AdvanceTime(20000);
    Capture().OnRegisterButton(5);
    // 40 seconds after the first press but 20 after the second. With the limit at 30, the capture
    // is open only because the second press began the time anew.
    desktop.AdvanceTime(20000);
    Tick();
    ASSERT_TRUE(Capture().IsOpen());
    AddForeground(WindowOf(kVivaldi));
    Tick();
    EXPECT_EQ(Slots().At(5).exeName, kVivaldi);
    // There is one capture at a time: the second press took it over, and slot 3 gets nothing.
    EXPECT_EQ(Slots().At(3).exeName, u"");
}

TEST_F(RegistrationInTheProgram, RegisteredBrowserIsRefusedInAnySlotAndTheTickEndsThere) {
    for (int slot : {3, 1}) {  // another slot's browser, and the one the slot holds already
        settingsEvents.OnRegisterButton(slot);
        // Drops the prompt that the button has just shown, leaving the refusal as the only message
        // to count.
        desktop.shownMessages.clear();
        parts.hotkeyCapture.Open();
        // Long enough for the hotkey capture to be due to close, yet well within the 30 seconds of
        // the registration. That makes the hotkey capture a sign of how far the tick got.
        desktop.AdvanceTime(10001);
        AddForeground(WindowOf(kBrowserB));

        program.OnTick();

        ASSERT_EQ(desktop.shownMessages.size(), 1u);
        EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::BrowserAlreadyRegistered));
        EXPECT_EQ(desktop.shownMessages[0].flags, mb::kTopmost | mb::kIconInformation);
        EXPECT_EQ(desktop.shownMessages[0].owner, view.Handle());
        EXPECT_FALSE(Capture().IsOpen());
        // Neither round changes a slot: the empty one stays empty, and slot 1 keeps the browser it
        // already had.
        EXPECT_EQ(Slots().At(3).exeName, u"");
        EXPECT_EQ(Slots().At(1).exeName, kBrowserB);
        // The rest of that tick did not run: the hotkey capture is closed by the next one.
        EXPECT_TRUE(parts.hotkeyCapture.IsOpen());
        // The browser is still in front, but with the registration over this tick runs to its end
        // and closes the overdue hotkey capture.
        program.OnTick();
        EXPECT_FALSE(parts.hotkeyCapture.IsOpen());
        EXPECT_EQ(desktop.shownMessages.size(), 1u);  // the capture is over: no second message
    }
}

TEST_F(RegistrationInTheProgram, SlotRemovedDuringTheCaptureEndsIt) {
    settingsEvents.OnAddButton();
    // Adding has made eight slots out of six, so 7 is the last. Deleting at 6 takes both new ones
    // away and leaves the capture with a slot that no longer exists.
    settingsEvents.OnRegisterButton(7);
    settingsEvents.OnDeleteButton(6);  // the empty pair at the end goes
    ASSERT_EQ(Slots().Count(), 6);
    AddForeground(WindowOf(kVivaldi));
    program.OnTick();
    EXPECT_FALSE(Capture().IsOpen());
    // The three browsers from the start. The one in front was not put into some other slot in
    // place of the lost one.
    EXPECT_EQ(Slots().RegisteredCount(), 3);
}

}  // namespace
}  // namespace quillmere::testing
