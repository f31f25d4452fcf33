/*
 * Checks which hint ComposeHint gives for a set of inputs: the slot it names and the two-line
 * text, or the idle hint when nothing would open. One parameterised body serves three groups of
 * cases: the pointer with a clipboard address, the pointer on the browser list, and a link being
 * dragged. The inputs come from small builders, where Held and Dragging start from Pointing and
 * Ruled adds a rule to inputs already built. The cases share the six slots of Slots(), so expected
 * names and numbers have to stay in step with that table.
 */
#include "engine/hint.h"

#include <gtest/gtest.h>

#include "fakes/fake_desktop.h"

namespace quillmere::testing {
namespace {

// Slots: 0 Alpha, 1 Bravo, 2 Charlie (the Edge app), 3 empty, 4 a long name, 5 no name.
SlotModel Slots() {
    // The cases refer to these slots by index, so a slot inserted or moved here changes what they
    // expect.
    SlotModel slots;
    slots.Resize(6);
    const std::u16string names[] = {u"Alpha", u"Bravo", u"Charlie", u"", std::u16string(30, u'n'),
                                    u""};
    // Slot 3 has neither name nor program and stands for "no browser". Slot 5 has a program but no
    // name, so it still gets a hint, with a number in place of the name.
    const std::u16string exes[] = {u"C:\\a.exe", u"C:\\b.exe", u"Microsoft Edge",
                                   u"",          u"C:\\n.exe", u"C:\\u.exe"};
    for (int slot = 0; slot < 6; ++slot) {
        slots.SetName(slot, names[slot]);
        slots.SetExeName(slot, exes[slot]);
    }
    return slots;
}

// The name becomes part of the gtest test name, so it has to be unique within its group and made
// of letters, digits and underscores.
struct HintCase {
    const char* name;
    HintInputs in;
    Hint expected;
};

// No hotkey is held here, so the fallback slot decides: Bravo, unless a case passes another.
HintInputs Pointing(std::u16string clipboard, int fallback = 1) {
    HintInputs in;
    in.target = HintTarget::HeldHotkeyOrFallback();
    in.clipboardText = std::move(clipboard);
    in.fallbackSlot = fallback;
    return in;
}

// The fallback stays at Bravo underneath. Held(2) giving Charlie shows that the hotkey wins, and
// Held(3) giving no hint shows that an empty held slot does not fall back to Bravo.
HintInputs Held(int slot, std::u16string clipboard) {
    HintInputs in = Pointing(std::move(clipboard));
    in.heldSlot = slot;
    return in;
}

// The slot comes from the target alone; neither a held slot nor a fallback is set here.
HintInputs ListPointer(HintTarget target, std::u16string clipboard, std::u16string dropped = u"") {
    HintInputs in;
    in.target = target;
    in.clipboardText = std::move(clipboard);
    in.droppedUrl = std::move(dropped);
    return in;
}

// The clipboard is left empty, so text in the hint can only come from the dragged link. The
// fallback is still Bravo, yet a drag without a hotkey is expected to stay idle.
HintInputs Dragging(DraggedLink link, std::optional<int> held) {
    HintInputs in = Pointing(u"");
    in.leftButtonDown = true;
    in.dragged = std::move(link);
    in.heldSlot = held;
    return in;
}

// Takes the inputs by value and hands back the changed copy, so it can wrap the result of another
// builder.
HintInputs Ruled(HintInputs in, int slot) {
    in.ruledSlot = slot;
    return in;
}

Hint Shows(int slot, std::u16string text) {
    return Hint{slot, std::move(text)};
}

class HintComposition : public ::testing::TestWithParam<HintCase> {};

// Measured as the label's text is, through the desktop: Tahoma at 12 pixels in a 158-pixel window.
TEST_P(HintComposition, NamesWhatOpensAndWhere) {
    fakes::FakeDesktop desktop;
    const SlotModel slots = Slots();
    // Nine points at 96 dots per inch make 9 * 96 / 72 = 12 pixels.
    const FontSpec font{u"Tahoma", 9, false, 96};
    const auto measure = [&](std::u16string_view text) {
        return desktop.MeasureTextWidth(font, std::u16string(text));
    };
    const Hint hint = ComposeHint(GetParam().in, slots, 158, measure);
    EXPECT_EQ(hint, GetParam().expected);
    // An idle hint has no two lines to measure, so the width checks apply only to hints that name
    // a slot.
    if (!hint.IsIdle()) {
        const std::size_t lineBreak = hint.text.find(u"\r\n");
        // Has to stop the test here: npos + 2 wraps round to 1, and the second line would be
        // measured from the wrong place.
        ASSERT_NE(lineBreak, std::u16string::npos);
        EXPECT_LE(measure(hint.text.substr(0, lineBreak)), 158);
        EXPECT_LE(measure(hint.text.substr(lineBreak + 2)), 158);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, HintComposition,
    ::testing::Values(
        // The acceptance rule is case-sensitive: a scheme in capitals is no URL, so no hint.
        HintCase{"SchemeInCapitals", Pointing(u"HTTP://EXAMPLE.COM/"), Hint::Idle()},
        HintCase{"SecureAddress", Pointing(u"https://a/b"), Shows(1, u"\"a/b\"を\r\nBravoで表示")},
        HintCase{"ExactlyTheScheme", Pointing(u"http://"), Shows(1, u"\r\nBravoで表示")},
        HintCase{"SchemeInTheMiddle", Pointing(u"https://x/?u=http://y"),
                 Shows(1, u"\"x/?u=y\"を\r\nBravoで表示")},
        HintCase{"UrlTooWide", Pointing(u"https://" + std::u16string(40, u'x')),
                 Shows(1, u"\"" + std::u16string(19, u'x') + u"...\"を\r\nBravoで表示")},
        HintCase{"NameTooWide", Pointing(u"https://a/b", 4),
                 Shows(4, u"\"a/b\"を\r\n" + std::u16string(19, u'n') + u" で表示")},
        HintCase{"NamelessSlotIsNumbered", Pointing(u"https://a/b", 5),
                 Shows(5, u"\"a/b\"を\r\nブラウザ6で表示")},
        HintCase{"NoAddressAtHand", Pointing(u"some text"), Hint::Idle()},
        HintCase{"FallbackWithoutBrowser", Pointing(u"https://a/b", 3), Hint::Idle()},
        HintCase{"FallbackOutsideTheSlots", Pointing(u"https://a/b", 99), Hint::Idle()},
        HintCase{"HeldHotkeyNamesItsBrowser", Held(2, u"https://a/b"),
                 Shows(2, u"\"a/b\"を\r\nCharlieで表示")},
        HintCase{"HeldHotkeyOfAnEmptySlot", Held(3, u"https://a/b"), Hint::Idle()},
        // A rule's browser stands in for the no-hotkey one; a held hotkey still decides.
        HintCase{"RuleNamesItsBrowser", Ruled(Pointing(u"https://a/b"), 0),
                 Shows(0, u"\"a/b\"を\r\nAlphaで表示")},
        HintCase{"HeldHotkeyOverTheRule", Ruled(Held(2, u"https://a/b"), 0),
                 Shows(2, u"\"a/b\"を\r\nCharlieで表示")}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    ListPointer, HintComposition,
    ::testing::Values(
        HintCase{"NobodyIsAlwaysIdle", ListPointer(HintTarget::Nobody(), u"https://a/b"),
                 Hint::Idle()},
        HintCase{"NobodyWithADroppedLink", ListPointer(HintTarget::Nobody(), u"", u"https://d/"),
                 Hint::Idle()},
        // The gate: a browser row with nothing to open shows only the product name.
        HintCase{"SlotWithoutAddress", ListPointer(HintTarget::ForSlot(0), u""), Hint::Idle()},
        HintCase{"SlotWithAddress", ListPointer(HintTarget::ForSlot(0), u"https://a/b"),
                 Shows(0, u"\"a/b\"を\r\nAlphaで表示")},
        HintCase{"SlotWithOnlyTheScheme", ListPointer(HintTarget::ForSlot(0), u"http://"),
                 Hint::Idle()},
        HintCase{"SlotWithoutBrowser", ListPointer(HintTarget::ForSlot(3), u"https://a/b"),
                 Hint::Idle()},
        HintCase{"SlotOutsideTheSlots", ListPointer(HintTarget::ForSlot(99), u"https://a/b"),
                 Hint::Idle()},
        HintCase{"DroppedLinkBeforeTheClipboard",
                 ListPointer(HintTarget::ForSlot(1), u"https://c/", u"https://d/"),
                 Shows(1, u"\"d/\"を\r\nBravoで表示")}),
    [](const auto& info) { return std::string(info.param.name); });

// The title is shown when the link has one, otherwise the address without its scheme.
INSTANTIATE_TEST_SUITE_P(
    DraggedLink, HintComposition,
    ::testing::Values(HintCase{"TitleWithHotkey", Dragging({u"https://d/e", u"My page"}, 2),
                               Shows(2, u"\"My page\"を\r\nCharlieで表示")},
                      HintCase{"UrlWhenThereIsNoTitle", Dragging({u"https://d/e", u""}, 0),
                               Shows(0, u"\"d/e\"を\r\nAlphaで表示")},
                      // Without a hotkey the link will wait for the list: nothing is named yet.
                      HintCase{"WithoutHotkey",
                               Dragging({u"https://d/e", u"My page"}, std::nullopt), Hint::Idle()},
                      // A rule takes it: the drop goes there without the list.
                      HintCase{"WithoutHotkeyARuleTakesIt",
                               Ruled(Dragging({u"https://d/e", u"My page"}, std::nullopt), 2),
                               Shows(2, u"\"My page\"を\r\nCharlieで表示")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::testing
