/*
 * Sends addresses through the message and back, and holds malformed messages, the pipe's name and
 * security, and the reading of a start's command line to written-out results. Header and Utf16Le
 * write the message's layout a second time, so that a header can be put before a body that does
 * not fit it.
 */
#include "core/link_message.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using namespace std::string_literals;

std::string Header(std::string_view tag, std::uint32_t units) {
    std::string bytes(tag);
    // The cast keeps the lowest eight bits, so the bytes go out lowest first. `units` may be any
    // number, whether or not a body agrees with it.
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(units >> shift);
    return bytes;
}

std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

TEST(LinkMessage, AnAddressCrossesUnmodified) {
    // Lengths count UTF-16 units, so U+1F600 takes two of them. The last row is the longest
    // address that is still carried.
    const std::u16string addresses[] = {
        u"https://example.com/a?b=1",
        u"  https://padded.example/  ",              // no trimming on the way
        u"https://例え.jp/パス\r\n\"x\"\U0001F600",  // beyond ASCII, control characters, a pair
        u"h",
        std::u16string(kMaxLinkAddressUnits, u'a'),
    };
    for (const std::u16string& address : addresses) {
        const std::optional<std::string> message = EncodeLinkMessage(address);
        // Ends the test at a missing message, since the lines below read it without asking.
        ASSERT_TRUE(message) << address.size();
        EXPECT_EQ(message->size(), kLinkMessageHeaderBytes + 2 * address.size());
        EXPECT_LE(message->size(), kMaxLinkMessageBytes);
        EXPECT_EQ(DecodeLinkMessage(*message), address) << address.size();
    }
}

TEST(LinkMessage, AnAddressThatCannotBeCarriedIsNotEncoded) {
    EXPECT_FALSE(EncodeLinkMessage(u""));
    EXPECT_FALSE(EncodeLinkMessage(std::u16string(kMaxLinkAddressUnits + 1, u'a')));
}

TEST(LinkMessage, AMessageOfAnyOtherShapeCarriesNothing) {
    // The address has ten units, so `good` is 8 + 20 = 28 bytes.
    const std::string good = *EncodeLinkMessage(u"https://e/");
    const std::string body = Utf16Le(u"https://e/");
    // Rows with a right header fail on the body alone: messages of 26 and 27 bytes are too short
    // and one of 30 too long. A length of 20 would need 40 bytes after the header. The `s` suffix
    // keeps the zero byte of the added unit, at which a plain literal would end.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"a header cut short", good.substr(0, 6)},
        {"a foreign tag", Header("QMLX", 10) + body},
        {"the acknowledgement's tag", Header("QMOK", 10) + body},
        {"a length of nothing", Header("QMLK", 0)},
        {"a length over the bound", Header("QMLK", kMaxLinkAddressUnits + 1) + body},
        {"the largest length", Header("QMLK", 0xFFFFFFFF) + body},
        {"a body shorter than its length", good.substr(0, good.size() - 2)},
        {"half a unit", good.substr(0, good.size() - 1)},
        {"a body longer than its length", good + "\x41\x00"s},
        {"a length that counts bytes", Header("QMLK", 20) + body},
    };
    for (const auto& c : cases) EXPECT_FALSE(DecodeLinkMessage(c.bytes)) << c.what;
}

TEST(LinkMessage, TheAcknowledgementIsNoLinkAndNoLinkIsTheAcknowledgement) {
    EXPECT_TRUE(IsLinkAcknowledgement(LinkAcknowledgement()));
    EXPECT_EQ(LinkAcknowledgement().size(), kLinkAcknowledgementBytes);
    // Four bytes are fewer than a header, so the answer cannot pass for a message.
    EXPECT_FALSE(DecodeLinkMessage(LinkAcknowledgement()));
    EXPECT_FALSE(IsLinkAcknowledgement(*EncodeLinkMessage(u"h")));
    EXPECT_FALSE(IsLinkAcknowledgement(LinkAcknowledgement() + "x"));
}

TEST(LinkPipe, TheNameAndSecurityNameTheUser) {
    const std::u16string sid = u"S-1-5-21-1-2-3-1001";
    EXPECT_EQ(LinkPipeName(sid, 2), u"\\\\.\\pipe\\Quillmere.Link.S-1-5-21-1-2-3-1001.2");
    EXPECT_NE(LinkPipeName(sid, 1), LinkPipeName(sid, 2));
    EXPECT_EQ(LinkPipeSecurity(sid, false), u"D:P(A;;GA;;;S-1-5-21-1-2-3-1001)");
    EXPECT_EQ(LinkPipeSecurity(sid, true), u"D:P(A;;GA;;;S-1-5-21-1-2-3-1001)S:(ML;;NW;;;HI)");
}

TEST(ArrivingAddress, IsTheFirstArgumentAfterTheProgram) {
    const struct {
        std::u16string line;
        std::optional<std::u16string> address;
    } cases[] = {
        {u"Quillmere.exe", std::nullopt},
        {u"\"C:\\Quill mere\\Quillmere.exe\"   ", std::nullopt},
        {u"\"C:\\Quill mere\\Quillmere.exe\" \"https://e/a b\"", u"https://e/a b"},
        {u"C:\\Q\\Quillmere.exe https://e/?q=1 ignored", u"https://e/?q=1"},
        // The program's name takes no escapes: its backslash before the quote is a folder's.
        {u"\"C:\\Q\\\" https://e/", u"https://e/"},
        {u"Quillmere.exe \"\"", std::nullopt},
        {u"Quillmere.exe \"https://e/\\\"x\"", u"https://e/\"x"},
        {u"\"unclosed program name https://e/", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ArrivingAddress(c.line), c.address);
}

}  // namespace
}  // namespace quillmere
