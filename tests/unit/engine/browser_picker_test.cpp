/*
 * Runs the browser picker against a fake desktop and view. The fixture lists browsers in the fake
 * registry and puts their profile files on the fake disk; a test then opens the picker, picks an
 * entry and compares the slots, the stored configuration and the messages. A pick is passed back
 * as a position in the shown list, so the tests look positions up by name once the picker is open.
 * Slots 0 to 2 are already taken, which makes slot 3 the first that a pick can fill.
 */
#include "engine/browser_picker.h"

#include <gtest/gtest.h>

#include "component_fixture.h"
#include "engine/settings_loader.h"
#include "engine/slot_roster.h"

namespace quillmere::testing {
namespace {

constexpr char16_t kClients[] = u"Software\\Clients\\StartMenuInternet\\";
constexpr char16_t kChrome[] = u"C:\\Apps\\Chrome\\chrome.exe";
constexpr char16_t kFirefox[] = u"C:\\Apps\\Firefox\\firefox.exe";
constexpr char16_t kOther[] = u"C:\\Apps\\Other\\other.exe";
constexpr std::uint32_t kChromeColour = 0xFF4080F0;

// Slot 0 browser A, slot 1 browser B, slot 2 the Edge app, slot 3 empty; Windows lists a Chrome
// with two profiles, a Firefox with one and a browser of no known family.
// The picker with the roster it adds slots through.
class PickerFixture : public ComponentFixture {
  protected:
    // The order of these three matters: members are constructed as declared, the roster takes the
    // loader by reference and the picker takes the roster.
    SettingsLoader loader{desktop, view, slots, identity, store, placement};
    SlotRoster roster{desktop, view, slots, identity, store, options, loader};
    BrowserPicker picker{desktop, view, slots, identity, store, options, roster};
};

class Picker : public PickerFixture {
  protected:
    Picker() {
        InstallBrowser(kChrome, kChromeColour);
        InstallBrowser(kFirefox);
        InstallBrowser(kOther);
        ListBrowser(RegistryRoot::CurrentUser, u"Google Chrome", u"Google Chrome", kChrome);
        ListBrowser(RegistryRoot::LocalMachine, u"Firefox", u"Mozilla Firefox", kFirefox);
        // The empty name leaves this key without a default value, yet the list is still expected
        // to show the browser as "Other".
        ListBrowser(RegistryRoot::LocalMachine, u"Other", u"", kOther);
        // A Chrome profile has two names here: the key ("Profile 1") and the name the user sees
        // (家). The entry shows the second, while its options must carry the first.
        desktop.WriteHostFile(
            u"C:\\Apps\\Chrome\\User Data\\Local State",
            R"({"profile":{"info_cache":{"Default":{"name":"仕事"},"Profile 1":{"name":"家"}}}})");
        (void)desktop.WriteEnvironment(u"APPDATA", std::u16string(u"C:\\Users\\u\\Roaming"));
        // This path follows from the APPDATA value set just above, so the two have to change
        // together.
        desktop.WriteHostFile(u"C:\\Users\\u\\Roaming\\Mozilla\\Firefox\\profiles.ini",
                              "[Profile0]\r\nName=dev edition\r\n");
        // With no configuration file left from the set-up, a file found later was written by the
        // pick itself. The messages are emptied for the same reason: tests count them from zero.
        desktop.RemoveFile(ConfigPath());
        desktop.shownMessages.clear();
    }
    void ListBrowser(RegistryRoot root, const std::u16string& key, const std::u16string& name,
                     const std::u16string& exe) {
        // No value is written for an empty name, which differs from writing an empty one.
        if (!name.empty()) desktop.SetRegistryString(root, kClients + key, u"", name);
        // The command has the quoted program followed by arguments, as in
        // "C:\Apps\Other\other.exe" -- "%1", so the picker has to cut the bare path out of it.
        desktop.SetRegistryString(root, kClients + key + u"\\shell\\open\\command", u"",
                                  u"\"" + exe + u"\" -- \"%1\"");
    }
    // The entry of the shown list with this name.
    std::size_t EntryNamed(const std::u16string& name) {
        const std::vector<PickerEntry>& entries = picker.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name == name) return i;
        // ADD_FAILURE marks the test as failed but does not leave the function, so a value is
        // still needed; the size is a position that no entry has.
        ADD_FAILURE() << "no entry " << Utf16ToUtf8(name);
        return entries.size();
    }
};

TEST_F(Picker, ListsEachBrowserItsProfilesAndItsPrivateWindow) {
    picker.Open();
    // An ASSERT, because the loop below reads through the optional.
    ASSERT_TRUE(view.pickerEntries.has_value());
    // Each entry becomes one line of name, executable and profile, so a single comparison covers
    // content and order. A private window has no profile, hence the two bars in
    // "chrome.exe||private".
    std::vector<std::string> shown;
    for (const PickerEntry& e : *view.pickerEntries) {
        shown.push_back(Utf16ToUtf8(e.name) + "|" + Utf16ToUtf8(e.executable) + "|" +
                        Utf16ToUtf8(e.options.profile) +
                        (e.options.privateWindow ? "|private" : ""));
    }
    // Within a browser the order is the plain entry, its profiles, then the private window: 1+2+1
    // lines for Chrome and 1+1+1 for Firefox. The browser of no known family gets its plain entry
    // alone, which makes eight.
    EXPECT_EQ(
        shown,
        (std::vector<std::string>{
            "Google Chrome|C:\\Apps\\Chrome\\chrome.exe|",
            "Google Chrome (仕事)|C:\\Apps\\Chrome\\chrome.exe|Default",
            "Google Chrome (家)|C:\\Apps\\Chrome\\chrome.exe|Profile 1",
            "Google Chrome (プライベートウィンドウ)|C:\\Apps\\Chrome\\chrome.exe||private",
            "Mozilla Firefox|C:\\Apps\\Firefox\\firefox.exe|",
            "Mozilla Firefox (dev edition)|C:\\Apps\\Firefox\\firefox.exe|dev edition",
            "Mozilla Firefox (プライベートウィンドウ)|C:\\Apps\\Firefox\\firefox.exe||private",
            "Other|C:\\Apps\\Other\\other.exe|"}));
    EXPECT_TRUE(desktop.shownMessages.empty());
}

TEST_F(Picker, PickingFillsTheFirstEmptySlotAndStoresItAtOnce) {
    picker.Open();
    picker.OnPicked(EntryNamed(u"Google Chrome (家)"));

    EXPECT_FALSE(view.pickerEntries.has_value());  // the picker closes with the pick
    const BrowserSlot& slot = Slots().At(3);
    EXPECT_EQ(slot.exeName, kChrome);
    EXPECT_EQ(slot.name, u"Google Chrome (家)");
    EXPECT_EQ(slot.options.profile, u"Profile 1");
    EXPECT_FALSE(slot.options.privateWindow);
    EXPECT_EQ(view.fallbackChoices[3], u"Google Chrome (家)");
    ASSERT_TRUE(slot.icon.has_value());
    // The colour was given to Chrome's executable in the set-up, so finding it here shows that the
    // icon was taken from the picked program.
    EXPECT_EQ(slot.icon->bgra.front(), kChromeColour);
    EXPECT_TRUE(desktop.FileExists(DataPath(u"Browser3.ico")));
    // The file is read back with no save or close in between: the pick has to store the slot by
    // itself.
    const IniDocument ini = ReadConfig();
    EXPECT_EQ(ini.ReadString(u"ToBrowser3", u"ExeName", u""), kChrome);
    EXPECT_EQ(ini.ReadString(u"ToBrowser3", u"BrowserName", u""), u"Google Chrome (家)");
    EXPECT_EQ(ini.ReadString(u"ToBrowser3", u"Profile", u""), u"Profile 1");
    EXPECT_TRUE(desktop.shownMessages.empty());
}

TEST_F(Picker, AnotherProfileOfARegisteredExecutableIsTakenTheSameOneRefused) {
    picker.Open();
    picker.OnPicked(EntryNamed(u"Google Chrome (仕事)"));
    picker.Open();
    // An entry counts as registered by executable and options together. All the Chrome entries
    // share one executable, but only the one with profile "Default" is in a slot.
    EXPECT_TRUE((*view.pickerEntries)[EntryNamed(u"Google Chrome (仕事)")].registered);
    EXPECT_FALSE((*view.pickerEntries)[EntryNamed(u"Google Chrome")].registered);

    picker.OnPicked(EntryNamed(u"Google Chrome (仕事)"));
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::BrowserAlreadyRegistered));
    EXPECT_TRUE(view.pickerEntries.has_value());  // the user may pick another
    // The refused pick neither adds slots nor uses slot 4, the next empty one after slot 3 took
    // the first pick.
    EXPECT_EQ(Slots().Count(), 6);
    EXPECT_FALSE(Slots().IsRegistered(4));

    // There is no new Open before this pick: it relies on the refusal having left the picker open.
    picker.OnPicked(EntryNamed(u"Google Chrome (プライベートウィンドウ)"));
    EXPECT_EQ(Slots().At(4).exeName, kChrome);
    EXPECT_TRUE(Slots().At(4).options.privateWindow);
}

TEST_F(Picker, WithEverySlotTakenTwoSlotsAreAddedAndTheFirstNewOneFilled) {
    // Fills slots 3 to 5 of the six with distinct made-up programs, C:\x\3.exe and so on, so that
    // no empty slot is left.
    for (int slot = 3; slot < Slots().Count(); ++slot)
        Slots().SetExeName(slot, u"C:\\x\\" + Utf8ToUtf16(std::to_string(slot)) + u".exe");
    picker.Open();
    picker.OnPicked(EntryNamed(u"Mozilla Firefox (dev edition)"));
    ASSERT_EQ(Slots().Count(), 8);
    // Six slots become eight, numbered 0 to 7: the pick goes into 6 and 7 stays empty for the next
    // one.
    EXPECT_EQ(Slots().At(6).exeName, kFirefox);
    EXPECT_EQ(Slots().At(6).options.profile, u"dev edition");
    EXPECT_FALSE(Slots().IsRegistered(7));
    EXPECT_EQ(ReadConfig().ReadInteger(u"ToBrowser", u"Count", 0), 8);
}

TEST_F(Picker, WithNoRoomLeftNothingChangesAndTheUserIsTold) {
    // At the largest count the roster cannot grow, so once the loop has filled the rest there is
    // nowhere to put a pick.
    Slots().Resize(config::kMaxSlotCount);
    for (int slot = 3; slot < Slots().Count(); ++slot)
        Slots().SetExeName(slot, u"C:\\x\\" + Utf8ToUtf16(std::to_string(slot)) + u".exe");
    picker.Open();
    picker.OnPicked(EntryNamed(u"Other"));
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::NoSlotForPickedBrowser));
    EXPECT_EQ(Slots().Count(), config::kMaxSlotCount);
    // The set-up removed the file, so its absence shows that a pick without room stores nothing.
    EXPECT_FALSE(desktop.FileExists(ConfigPath()));
}

using NoListedBrowser = PickerFixture;

// Uses the bare fixture, without the three listed browsers, so the one broken key below is all
// that the test adds.
TEST_F(NoListedBrowser, IsSaidAndNoPickerShown) {
    desktop.shownMessages.clear();
    // A listed key whose command names no program lists nothing either.
    desktop.SetRegistryString(RegistryRoot::LocalMachine,
                              std::u16string(kClients) + u"Broken\\shell\\open\\command", u"",
                              u"\"\"");
    picker.Open();
    EXPECT_FALSE(view.pickerEntries.has_value());
    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::NoInstalledBrowsers));
}

}  // namespace
}  // namespace quillmere::testing
