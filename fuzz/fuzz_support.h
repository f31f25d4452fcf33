#pragma once

// What every fuzz target uses to check its invariants and to read bytes as text.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quillmere::fuzz {

// A broken invariant ends the run at once, so that libFuzzer keeps the input that broke it and
// the corpus replay fails on it.
inline void Require(bool condition, const char* invariant) {
    if (condition) return;
    std::fprintf(stderr, "broken invariant: %s\n", invariant);
    std::abort();
}

// The bytes as UTF-16LE units, as the pipe, the clipboard and the registry hand text over; an
// odd last byte is no unit.
inline std::u16string Utf16Le(std::string_view bytes) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

}  // namespace quillmere::fuzz
