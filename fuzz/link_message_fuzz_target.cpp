#include <optional>
#include <string>
#include <string_view>

#include "core/link_message.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace quillmere::fuzz {

// What another process may write to the link pipe, and the command line a start may carry: a
// message is taken only in its one exact shape, and what is taken crosses unchanged.
void LinkMessageOnce(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::u16string> address = DecodeLinkMessage(bytes)) {
        Require(!address->empty() && address->size() <= kMaxLinkAddressUnits,
                "a taken address is bounded");
        Require(EncodeLinkMessage(*address) == std::string(bytes),
                "only a message of the exact shape is taken");
    }
    Require(!IsLinkAcknowledgement(bytes) || !DecodeLinkMessage(bytes),
            "the acknowledgement carries no address");

    const std::u16string text = Utf16Le(bytes);
    if (const std::optional<std::string> message = EncodeLinkMessage(text)) {
        Require(message->size() <= kMaxLinkMessageBytes, "a message is bounded");
        Require(DecodeLinkMessage(*message) == text, "an address crosses unchanged");
    }
    if (const std::optional<std::u16string> address = ArrivingAddress(text))
        Require(address->size() <= text.size(), "the start's address comes from its command line");
}

}  // namespace quillmere::fuzz
