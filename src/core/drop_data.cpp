/*
 * Turns the raw byte blocks of a drag into a URL and a title. ReadDraggedLink decodes the blocks
 * to UTF-16, takes the URL from the first format that yields text, has IsHandOverUrl judge it, and
 * only then looks for a title. The helpers keep no state and answer missing or short data with an
 * empty text, which is what moves the search on to the next format.
 */
#include "core/drop_data.h"

#include <algorithm>
#include <string_view>

#include "core/launch_command.h"

namespace quillmere {

namespace {

// FILEGROUPDESCRIPTORW: a 4-byte count, then FILEDESCRIPTORW records of 592 bytes whose file
// name (260 UTF-16 units) starts 72 bytes in.
constexpr std::size_t kDescriptorCountBytes = 4;
constexpr std::size_t kFileDescriptorBytes = 592;
constexpr std::size_t kFileNameOffset = 72;
// The name ends the record exactly: 72 + 260 * 2 = 592.
constexpr std::size_t kFileNameUnits = 260;

// UTF-16LE units up to the first NUL or the end of the block; an odd last byte is no unit.
std::u16string DecodeUtf16(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Without the casts to unsigned char, a byte of 0x80 or more could be sign-extended and
        // overwrite the other half. The bytes 42 30 give U+3042.
        const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                    static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit == u'\0') break;
        text.push_back(unit);
    }
    return text;
}

// The text before the first line break, and what follows that break.
std::u16string FirstLine(std::u16string_view text) {
    return std::u16string(text.substr(0, text.find_first_of(u"\r\n")));
}

std::u16string SecondLine(std::u16string_view text) {
    // Only a line feed starts a second line, so "\r\n" works as one break, while a lone carriage
    // return ends the URL but yields no title.
    const std::size_t lineFeed = text.find(u'\n');
    if (lineFeed == std::u16string_view::npos) return {};
    return FirstLine(text.substr(lineFeed + 1));
}

std::u16string TitleFromFileDescriptor(std::string_view bytes) {
    // One full record must be present, 596 bytes, which keeps all the reads below inside the
    // block.
    if (bytes.size() < kDescriptorCountBytes + kFileDescriptorBytes) return {};
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < kDescriptorCountBytes; ++i)
        count |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    if (count == 0) return {};
    std::u16string name =
        DecodeUtf16(bytes.substr(kDescriptorCountBytes + kFileNameOffset, kFileNameUnits * 2));
    constexpr std::u16string_view kShortcut = u".url";
    // Guards the unsigned subtraction below, which would wrap for a name shorter than ".url".
    if (name.size() >= kShortcut.size()) {
        const std::u16string_view tail =
            std::u16string_view(name).substr(name.size() - kShortcut.size());
        const bool isShortcut = std::equal(
            tail.begin(), tail.end(), kShortcut.begin(),
            [](char16_t a, char16_t b) { return (a >= u'A' && a <= u'Z' ? a + 32 : a) == b; });
        if (isShortcut) name.resize(name.size() - kShortcut.size());
    }
    return name;
}

std::u16string CutTitle(std::u16string title) {
    if (title.size() > kMaxDroppedTitleUnits) title.resize(kMaxDroppedTitleUnits);
    return title;
}

}  // namespace

std::optional<DraggedLink> ReadDraggedLink(const DropFormats& formats) {
    const std::u16string mozUrl = formats.mozUrl ? DecodeUtf16(*formats.mozUrl) : std::u16string{};

    std::u16string url;
    if (formats.uniformResourceLocatorW)
        url = FirstLine(DecodeUtf16(*formats.uniformResourceLocatorW));
    // Fallback depends on emptiness alone: a text that is present but later refused is not
    // replaced by another format.
    if (url.empty()) url = FirstLine(mozUrl);
    if (url.empty() && formats.unicodeText) url = FirstLine(DecodeUtf16(*formats.unicodeText));
    if (url.size() > kMaxDroppedUrlUnits || !IsHandOverUrl(url)) return std::nullopt;

    // The title may come from a different format than the URL did.
    std::u16string title = SecondLine(mozUrl);
    if (title.empty() && formats.fileGroupDescriptorW)
        title = TitleFromFileDescriptor(*formats.fileGroupDescriptorW);
    return DraggedLink{std::move(url), CutTitle(std::move(title))};
}

}  // namespace quillmere
