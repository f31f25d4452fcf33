/*
 * Feeds ReadDraggedLink with blocks built byte by byte, as a drag would deliver them, and compares
 * the whole optional result. Utf16Le and FileGroup build the blocks, and Locator, Moz and Text
 * wrap one block as the only format offered. A single parameterised body serves three tables:
 * well-formed drags, malformed text/x-moz-url blocks, and texts that are no acceptable URL.
 * Separate tests cover the size limits, where a long URL is refused but a long title is cut.
 */
#include "core/drop_data.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using namespace std::string_literals;

// With `terminated` false the block ends right after the text, which exercises the decoder's stop
// at the end of the block.
std::string Utf16Le(const std::u16string& text, bool terminated = true) {
    std::string bytes;
    for (char16_t unit : text) {
        // Low byte first, the order that DecodeUtf16 puts together again.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    if (terminated) bytes.append(2, '\0');
    return bytes;
}

// FILEGROUPDESCRIPTORW with `count` in its header and one descriptor naming `fileName`.
std::string FileGroup(const std::u16string& fileName, std::uint32_t count = 1) {
    // The sizes are written out rather than shared with drop_data.cpp, so a wrong layout constant
    // there shows up as a failing case.
    std::string bytes(4 + 592, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(count >> (8 * i));
    // At most 259 units plus the terminator fill the 520-byte name field, so the replacement below
    // never reaches past the record and the block stays 596 bytes long.
    const std::string name = Utf16Le(fileName.substr(0, 259));
    bytes.replace(4 + 72, name.size(), name);
    return bytes;
}

const std::u16string kUrl = u"https://example.com/a?b=1";

// `name` becomes part of the test's name, so it must be unique within its table and hold only
// letters, digits and underscores.
struct DropCase {
    const char* name;
    DropFormats formats;
    std::optional<DraggedLink> expected;
};

class DroppedLink : public ::testing::TestWithParam<DropCase> {};

TEST_P(DroppedLink, IsReadFromTheFormatsBrowsersOffer) {
    EXPECT_EQ(ReadDraggedLink(GetParam().formats), GetParam().expected);
}

// The formats not named here stay nullopt, meaning not offered, which differs from a block that is
// offered but empty.
DropFormats Locator(const std::string& bytes) {
    return {.uniformResourceLocatorW = bytes};
}
DropFormats Moz(const std::string& bytes) {
    return {.mozUrl = bytes};
}
DropFormats Text(const std::string& bytes) {
    return {.unicodeText = bytes};
}

// Several cases mix sources on purpose. In LocatorWinsOverMozUrl the URL comes from one format and
// the title still from the other; in UnicodeTextIsTheLastResort the empty first line of mozUrl
// lets the plain text supply the URL while its second line remains the title.
// FileDescriptorCutShort keeps 300 of 596 bytes, so the title is dropped but the link survives.
INSTANTIATE_TEST_SUITE_P(
    Formats, DroppedLink,
    ::testing::Values(
        DropCase{"LocatorAlone", Locator(Utf16Le(kUrl)), DraggedLink{kUrl, u""}},
        DropCase{"LocatorWithoutTerminator", Locator(Utf16Le(kUrl, false)), DraggedLink{kUrl, u""}},
        DropCase{"LocatorWithTitleFromTheFileDescriptor",
                 DropFormats{.uniformResourceLocatorW = Utf16Le(kUrl),
                             .fileGroupDescriptorW = FileGroup(u"Example page.url")},
                 DraggedLink{kUrl, u"Example page"}},
        DropCase{"FileDescriptorExtensionInCapitals",
                 DropFormats{.uniformResourceLocatorW = Utf16Le(kUrl),
                             .fileGroupDescriptorW = FileGroup(u"Page.URL")},
                 DraggedLink{kUrl, u"Page"}},
        DropCase{"FileDescriptorWithoutItems",
                 DropFormats{.uniformResourceLocatorW = Utf16Le(kUrl),
                             .fileGroupDescriptorW = FileGroup(u"Page.url", 0)},
                 DraggedLink{kUrl, u""}},
        DropCase{"FileDescriptorCutShort",
                 DropFormats{.uniformResourceLocatorW = Utf16Le(kUrl),
                             .fileGroupDescriptorW = FileGroup(u"Page.url").substr(0, 300)},
                 DraggedLink{kUrl, u""}},
        DropCase{"MozUrlWithTitle", Moz(Utf16Le(kUrl + u"\nThe title")),
                 DraggedLink{kUrl, u"The title"}},
        DropCase{"MozUrlWithCrLf", Moz(Utf16Le(kUrl + u"\r\nThe title\r\n")),
                 DraggedLink{kUrl, u"The title"}},
        DropCase{"MozTitleWinsOverTheFileDescriptor",
                 DropFormats{.mozUrl = Utf16Le(kUrl + u"\nMoz title"),
                             .fileGroupDescriptorW = FileGroup(u"Descriptor title.url")},
                 DraggedLink{kUrl, u"Moz title"}},
        DropCase{"LocatorWinsOverMozUrl",
                 DropFormats{.uniformResourceLocatorW = Utf16Le(u"http://first/"),
                             .mozUrl = Utf16Le(kUrl + u"\nTitle")},
                 DraggedLink{u"http://first/", u"Title"}},
        DropCase{"UnicodeTextIsTheLastResort",
                 DropFormats{.mozUrl = Utf16Le(u"\nno url here"), .unicodeText = Utf16Le(kUrl)},
                 DraggedLink{kUrl, u"no url here"}},
        DropCase{"UnicodeTextFirstLine", Text(Utf16Le(kUrl + u"\r\nmore text")),
                 DraggedLink{kUrl, u""}},
        DropCase{"FileUrl", Text(Utf16Le(u"file:///C:/a.html")),
                 DraggedLink{u"file:///C:/a.html", u""}},
        DropCase{"NothingOffered", DropFormats{}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// In MozUrlNulInside the s suffix is essential: without it the literal would end at its own NUL
// and the hidden line would never reach the block. MozUrlOddByteCount appends a single byte after
// an unterminated T, half a unit that decoding must ignore.
INSTANTIATE_TEST_SUITE_P(
    Malformed, DroppedLink,
    ::testing::Values(
        // text/x-moz-url as other programs get it wrong: no title line, an odd byte, a NUL
        // inside, nothing before the line break, nothing at all.
        DropCase{"MozUrlWithoutLineBreak", Moz(Utf16Le(kUrl)), DraggedLink{kUrl, u""}},
        DropCase{"MozUrlOddByteCount", Moz(Utf16Le(kUrl + u"\nT", false) + "x"),
                 DraggedLink{kUrl, u"T"}},
        DropCase{"MozUrlNulInside", Moz(Utf16Le(kUrl + u"\0\nhidden"s)), DraggedLink{kUrl, u""}},
        DropCase{"MozUrlEmptyUrlLine", Moz(Utf16Le(u"\nTitle only")), std::nullopt},
        DropCase{"MozUrlNoBytes", Moz(""), std::nullopt},
        DropCase{"MozUrlOneByte", Moz("h"), std::nullopt},
        DropCase{"MozUrlOnlyLineBreaks", Moz(Utf16Le(u"\r\n\r\n")), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Each refusal here concerns a text that was found, unlike the empty ones above. LocatorNotAUrl
// offers a good URL as plain text too, yet the result is still nothing.
INSTANTIATE_TEST_SUITE_P(
    NotAUrl, DroppedLink,
    ::testing::Values(
        // The hand-off's acceptance rule: a dropped text that is not a URL goes nowhere.
        DropCase{"PlainText", Text(Utf16Le(u"hello world")), std::nullopt},
        DropCase{"SchemeInCapitals", Text(Utf16Le(u"HTTPS://EXAMPLE.COM/")), std::nullopt},
        DropCase{"LeadingBlank", Text(Utf16Le(u" https://example.com/")), std::nullopt},
        DropCase{"Javascript", Locator(Utf16Le(u"javascript:alert(1)")), std::nullopt},
        // The first format that names a URL decides; a later one does not stand in for it.
        DropCase{"LocatorNotAUrl",
                 DropFormats{.uniformResourceLocatorW = Utf16Le(u"ftp://x/"),
                             .unicodeText = Utf16Le(kUrl)},
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DroppedLinkSize, UrlUpToTheLimitIsTakenAndALongerOneRefused) {
    const std::u16string atLimit = u"https://e/" + std::u16string(kMaxDroppedUrlUnits - 10, u'a');
    EXPECT_EQ(ReadDraggedLink(Locator(Utf16Le(atLimit))), (DraggedLink{atLimit, u""}));

    const std::u16string over = atLimit + u"a";
    EXPECT_EQ(ReadDraggedLink(Locator(Utf16Le(over))), std::nullopt);
    // A block cut at the reader's bound without its terminator is too long as well, and the
    // shorter text the drag also offers does not stand in for it.
    const std::string cut = Utf16Le(u"https://e/" + std::u16string(kMaxDropBlockBytes, u'a'), false)
                                .substr(0, kMaxDropBlockBytes);
    // The cut block holds 65536 bytes, or 32768 units with no NUL, far above the limit of 8192.
    EXPECT_EQ(
        ReadDraggedLink(DropFormats{.uniformResourceLocatorW = cut, .unicodeText = Utf16Le(kUrl)}),
        std::nullopt);
}

TEST(DroppedLinkSize, LongTitleIsCut) {
    // 1524 units go in and the first 1024 come back; the link itself is kept.
    const std::u16string title(kMaxDroppedTitleUnits + 500, u't');
    const auto link = ReadDraggedLink(Moz(Utf16Le(kUrl + u"\n" + title)));
    // Ends the test here when no link was read, since the next line dereferences the optional.
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->title, title.substr(0, kMaxDroppedTitleUnits));
}

}  // namespace
}  // namespace quillmere
