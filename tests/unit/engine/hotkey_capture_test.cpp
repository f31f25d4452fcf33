#include "engine/hotkey_capture.h"

#include <gtest/gtest.h>

#include "component_fixture.h"

namespace quillmere::testing {
namespace {

constexpr std::int32_t kKeyA = 0x41;
constexpr std::int32_t kShift = 0x10;
// 0x1E << 16 is 0x1E0000, the form in which a Windows key message carries the scan code in its
// lParam and in which GetKeyNameText takes it.
constexpr std::int32_t kNameOfA = 0x1E << 16;  // scan code in bits 16..23, nothing else
constexpr std::int32_t kNameOfShift = 0x2A << 16;
constexpr std::int32_t kNameOfF1 = 0x3B << 16;
constexpr std::int32_t kNameOfF4 = 0x3E << 16;

// Slot 0 browser A (F1), slot 1 browser B (F2), slot 2 the Edge app (F3), slot 3 empty (F4).
class HotkeyKeys : public ComponentFixture {
  protected:
    HotkeyKeys() {
        desktop.SetKeyName(kNameOfA, u"A");
        desktop.SetKeyName(kNameOfShift, u"Shift");
        desktop.SetKeyName(kNameOfF1, u"F1");
        desktop.SetKeyName(kNameOfF4, u"F4");
        desktop.shownMessages.clear();
        journal.clear();
    }
    HotkeyCapture& Capture() { return capture; }

    HotkeyCapture capture{desktop, slots, store, view};
};

TEST_F(HotkeyKeys, ChangeButtonOpensTheCaptureWhenItsBoxIsClosed) {
    desktop.onMessageBox = [this](const fakes::ShownMessage&) {
        EXPECT_FALSE(Capture().IsOpen());
        desktop.AdvanceTime(4000);  // the user reads the box
    };
    Capture().OnChangeButton(3);

    ASSERT_EQ(desktop.shownMessages.size(), 1u);
    EXPECT_EQ(desktop.shownMessages[0].text, Text(TextId::HotkeyCapturePrompt));
    EXPECT_EQ(desktop.shownMessages[0].flags, mb::kIconInformation);
    EXPECT_EQ(desktop.shownMessages[0].owner, view.Handle());
    EXPECT_EQ(journal.back(), "focus hotkey 3");
    // The ten seconds count from the box's closing.
    desktop.AdvanceTime(9000);
    Capture().CloseIfExpired();
    EXPECT_TRUE(Capture().IsOpen());
    desktop.AdvanceTime(1001);
    Capture().CloseIfExpired();
    EXPECT_FALSE(Capture().IsOpen());
}

struct KeyCase {
    std::string name;
    bool open;
    std::int32_t key;
    std::u16string message;  // empty: none
    // True for the box without a title; the others carry the product's name.
    bool plainMessage;
    bool staysOpen;
    std::int32_t hotkeyAfter;  // slot 3's
    std::u16string labelAfter;
};

class PressingAKey : public HotkeyKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PressingAKey, InSlotFourHotkeyEdit) {
    const KeyCase& c = GetParam();
    desktop.RemoveFile(ConfigPath());
    if (c.open) Capture().Open();

    Capture().OnKey(3, c.key);

    if (c.message.empty()) {
        EXPECT_TRUE(desktop.shownMessages.empty());
    } else {
        ASSERT_EQ(desktop.shownMessages.size(), 1u);
        EXPECT_EQ(desktop.shownMessages[0].text, c.message);
        EXPECT_EQ(desktop.shownMessages[0].plain, c.plainMessage);
        EXPECT_EQ(desktop.shownMessages[0].title, c.plainMessage ? u"" : Text(TextId::ProductName));
    }
    EXPECT_EQ(Capture().IsOpen(), c.staysOpen);
    EXPECT_EQ(Slots().At(3).hotkey, c.hotkeyAfter);
    EXPECT_EQ(Slots().At(3).hotkeyLabel, c.labelAfter);
    const bool taken = c.hotkeyAfter != vk::kF1 + 3;
    EXPECT_EQ(desktop.FileExists(ConfigPath()), taken);
    if (taken) {
        const IniDocument ini = ReadConfig();
        EXPECT_EQ(ini.ReadInteger(u"HotKey3", u"Value", 0), c.hotkeyAfter);
        EXPECT_EQ(ini.ReadString(u"HotKey3", u"Name", u""), c.labelAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PressingAKey,
    ::testing::Values(
        KeyCase{"ClosedCaptureIgnoresIt", false, kKeyA, u"", false, false, vk::kF1 + 3, u"[F4]"},
        KeyCase{"KeyIsTakenWithTheSystemsName", true, kKeyA, u"", false, false, kKeyA, u"[A]"},
        KeyCase{"ShiftAloneIsAKey", true, kShift, u"", false, false, kShift, u"[Shift]"},
        KeyCase{"CtrlIsRefusedAndTheCaptureStaysOpen", true, vk::kControl,
                Text(TextId::CtrlRefused), false, true, vk::kF1 + 3, u"[F4]"},
        KeyCase{"NonConvertIsRefusedAndTheCaptureStaysOpen", true, vk::kNonConvert,
                Text(TextId::NonConvertRefused), false, true, vk::kF1 + 3, u"[F4]"},
        KeyCase{"AnotherSlotsKeyIsADuplicate", true, vk::kF1, Text(TextId::HotkeyTaken, u"[F1]"),
                false, false, vk::kF1 + 3, u"[F4]"},
        KeyCase{"TheSlotsOwnKeyIsADuplicateToo", true, vk::kF1 + 3,
                Text(TextId::HotkeyTaken, u"[F4]"), false, false, vk::kF1 + 3, u"[F4]"},
        // What a key in the edit is while an input method holds it: nothing to name yet.
        KeyCase{"KeyAnInputMethodKeptIsPassedOverAndTheCaptureStaysOpen", true, vk::kProcessKey,
                u"", false, true, vk::kF1 + 3, u"[F4]"},
        // F9 has no name in the fake keyboard: the plain dialog, and the capture is over.
        KeyCase{"KeyWithoutANameFails", true, 0x78, Text(TextId::HotkeyNameFailed), true, false,
                vk::kF1 + 3, u"[F4]"}),
    [](const auto& info) { return info.param.name; });

// The settings window asks the input method for the key behind VK_PROCESSKEY; when it has one,
// that key arrives after the one passed over and is taken.
TEST_F(HotkeyKeys, KeyBehindAnInputMethodsKeyIsTaken) {
    Capture().Open();
    Capture().OnKey(3, vk::kProcessKey);
    Capture().OnKey(3, kKeyA);
    EXPECT_TRUE(desktop.shownMessages.empty());
    EXPECT_EQ(Slots().At(3).hotkey, kKeyA);
    EXPECT_EQ(Slots().At(3).hotkeyLabel, u"[A]");
}

TEST_F(HotkeyKeys, KeyAfterARefusalWithinTheTimeIsStillTaken) {
    Capture().Open();
    desktop.AdvanceTime(6000);
    Capture().OnKey(1, vk::kControl);
    desktop.AdvanceTime(3000);
    Capture().CloseIfExpired();
    Capture().OnKey(1, kKeyA);
    EXPECT_EQ(Slots().At(1).hotkey, kKeyA);

    // The refusal did not restart the ten seconds.
    Capture().Open();
    desktop.AdvanceTime(6000);
    Capture().OnKey(1, vk::kControl);
    desktop.AdvanceTime(4001);
    Capture().CloseIfExpired();
    Capture().OnKey(1, kShift);
    EXPECT_EQ(Slots().At(1).hotkey, kKeyA);
}

TEST_F(HotkeyKeys, KeyGoesToTheSlotWhoseEditHasItWhicheverButtonOpenedTheCapture) {
    Capture().OnChangeButton(1);
    Capture().OnKey(3, kKeyA);
    EXPECT_EQ(Slots().At(3).hotkey, kKeyA);
    EXPECT_EQ(Slots().At(1).hotkey, vk::kF1 + 1);
    EXPECT_EQ(ReadConfig().ReadString(u"HotKey3", u"Name", u""), u"[A]");
}

TEST_F(HotkeyKeys, SecondChangeButtonRestartsTheTenSeconds) {
    Capture().OnChangeButton(0);
    desktop.AdvanceTime(8000);
    Capture().OnChangeButton(0);
    desktop.AdvanceTime(8000);
    Capture().CloseIfExpired();
    Capture().OnKey(0, kKeyA);
    EXPECT_EQ(Slots().At(0).hotkey, kKeyA);
}

// The capture lasts ten seconds whenever it starts, also just before the 32-bit clock wraps.
// The parameter is the clock's reading when the capture starts (0: as the fixture leaves it).
class HotkeyCapture : public HotkeyKeys, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(HotkeyCapture, ExpiresAfterTenSeconds) {
    if (GetParam() > desktop.Now()) desktop.AdvanceTime(GetParam() - desktop.Now());
    Capture().Open();
    Capture().CloseIfExpired();
    EXPECT_TRUE(Capture().IsOpen());
    desktop.AdvanceTime(10000);
    Capture().CloseIfExpired();
    EXPECT_TRUE(Capture().IsOpen());
    desktop.AdvanceTime(1);
    Capture().CloseIfExpired();
    EXPECT_FALSE(Capture().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Starts, HotkeyCapture, ::testing::Values(0u, 0xFFFFF000u));

}  // namespace
}  // namespace quillmere::testing
