/*
 * Packs an address into the bytes of a link message and unpacks it, names and guards the pipe it
 * crosses, and takes the address out of a start's command line. Writing and reading share one tag,
 * one bound and one byte order, so a change on one side has to be made on the other. Nothing is
 * kept between calls, and input that does not fit gives nullopt.
 */
#include "core/link_message.h"

#include <vector>

#include "core/launch_options.h"

namespace quillmere {

namespace {

// Four bytes with no ending zero, so a string is built from them only with a length.
constexpr char kLinkTag[] = {'Q', 'M', 'L', 'K'};
constexpr char kAcknowledgementTag[] = {'Q', 'M', 'O', 'K'};

void AppendUint32(std::string& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

// The caller has checked that four bytes stand at `at`. The cast keeps a byte of 0x80 or more from
// filling the higher bits with ones.
std::uint32_t ReadUint32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

bool StartsWithTag(std::string_view bytes, const char (&tag)[4]) {
    return bytes.size() >= sizeof(tag) && bytes.substr(0, sizeof(tag)) == std::string_view(tag, 4);
}

// The program's name ends at its closing quote when it begins with one, else at the first blank:
// CommandLineToArgvW reads no escapes in it.
std::size_t AfterProgramName(std::u16string_view line) {
    // An open quote takes the rest of the line, leaving no address.
    if (line.starts_with(u'"')) {
        const std::size_t close = line.find(u'"', 1);
        return close == std::u16string_view::npos ? line.size() : close + 1;
    }
    const std::size_t blank = line.find_first_of(u" \t");
    return blank == std::u16string_view::npos ? line.size() : blank;
}

}  // namespace

std::optional<std::string> EncodeLinkMessage(std::u16string_view address) {
    if (address.empty() || address.size() > kMaxLinkAddressUnits) return std::nullopt;
    std::string bytes(kLinkTag, sizeof(kLinkTag));
    bytes.reserve(kLinkMessageHeaderBytes + 2 * address.size());
    AppendUint32(bytes, static_cast<std::uint32_t>(address.size()));
    for (const char16_t unit : address) {
        // Low byte first: `h` is written as 68 00.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::optional<std::u16string> DecodeLinkMessage(std::string_view bytes) {
    if (bytes.size() < kLinkMessageHeaderBytes || !StartsWithTag(bytes, kLinkTag))
        return std::nullopt;
    const std::uint32_t units = ReadUint32(bytes, sizeof(kLinkTag));
    if (units == 0 || units > kMaxLinkAddressUnits) return std::nullopt;
    // The subtraction cannot wrap, as the header's size was checked first. 10 units need exactly
    // 20 bytes after the header's 8.
    if (bytes.size() - kLinkMessageHeaderBytes != 2 * std::size_t{units}) return std::nullopt;
    std::u16string address(units, u'\0');
    for (std::size_t i = 0; i < units; ++i) {
        const std::size_t at = kLinkMessageHeaderBytes + 2 * i;
        address[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                           static_cast<unsigned char>(bytes[at + 1]) << 8);
    }
    return address;
}

std::string LinkAcknowledgement() {
    return std::string(kAcknowledgementTag, sizeof(kAcknowledgementTag));
}

bool IsLinkAcknowledgement(std::string_view bytes) {
    return bytes == LinkAcknowledgement();
}

std::u16string LinkPipeName(std::u16string_view userSid, std::uint32_t sessionId) {
    std::u16string name = u"\\\\.\\pipe\\Quillmere.Link.";
    name += userSid;
    name += u'.';
    for (const char c : std::to_string(sessionId)) name += static_cast<char16_t>(c);
    return name;
}

std::u16string LinkPipeSecurity(std::u16string_view userSid, bool elevated) {
    // Protected, so nothing is inherited that would let another account in.
    std::u16string sddl = u"D:P(A;;GA;;;";
    sddl += userSid;
    sddl += u')';
    // A mandatory label of high integrity, which bars writing from lower levels.
    if (elevated) sddl += u"S:(ML;;NW;;;HI)";
    return sddl;
}

std::optional<std::u16string> ArrivingAddress(std::u16string_view commandLine) {
    const std::vector<std::u16string> arguments =
        SplitCommandLineArguments(commandLine.substr(AfterProgramName(commandLine)));
    // A start with `""` counts as one without an address; arguments after the first are ignored.
    if (arguments.empty() || arguments.front().empty()) return std::nullopt;
    return arguments.front();
}

}  // namespace quillmere
