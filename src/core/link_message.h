#pragma once

// What one Quillmere process hands another over its link pipe: a fixed tag, the address's length
// in UTF-16 units, then the address in UTF-16LE, all little-endian. The receiver answers a fixed
// acknowledgement once its window thread has taken the address. The pipe is outside input: a
// message that is not exactly this shape carries nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/launch_command.h"

namespace quillmere {

// No longer address reaches a browser's command line, so none longer is worth carrying.
inline constexpr std::size_t kMaxLinkAddressUnits = kMaxCommandLineUnits;
inline constexpr std::size_t kLinkMessageHeaderBytes = 8;
inline constexpr std::size_t kMaxLinkMessageBytes =
    kLinkMessageHeaderBytes + 2 * kMaxLinkAddressUnits;
inline constexpr std::size_t kLinkAcknowledgementBytes = 4;

// None for an empty address or one longer than kMaxLinkAddressUnits.
std::optional<std::string> EncodeLinkMessage(std::u16string_view address);
// The address, unmodified; none for a foreign tag, a length of 0 or over the bound, or bytes
// that are fewer or more than the length says.
std::optional<std::u16string> DecodeLinkMessage(std::string_view bytes);

std::string LinkAcknowledgement();
bool IsLinkAcknowledgement(std::string_view bytes);

// The pipe of one user's processes in one session: another user, or the same user in another
// session, has a Quillmere of their own.
std::u16string LinkPipeName(std::u16string_view userSid, std::uint32_t sessionId);

// The pipe's security in SDDL: the user alone may open it, and an elevated server's high label
// keeps out the same user's processes of lower rights, which could otherwise choose what an
// elevated browser opens.
std::u16string LinkPipeSecurity(std::u16string_view userSid, bool elevated);

// The address a start of `Quillmere.exe <address>` carries: the first argument after the
// program's name, as CommandLineToArgvW splits the whole command line. None without one.
std::optional<std::u16string> ArrivingAddress(std::u16string_view commandLine);

}  // namespace quillmere
