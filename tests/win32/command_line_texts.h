#pragma once

#include <windows.h>
// shellapi.h needs the types windows.h defines.
#include <shellapi.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/wide.h"

namespace quillmere::testing {

// Texts of the characters CommandLineToArgvW's rules are about, from a fixed seed: every run
// checks the same texts, so a difference found is found again.
class CommandLineTexts {
  public:
    CommandLineTexts(std::uint32_t seed, std::wstring alphabet)
        : seed_(seed), alphabet_(std::move(alphabet)) {}

    // A text of `shortest` to `shortest + spread - 1` characters.
    std::wstring Next(std::uint32_t shortest, std::uint32_t spread) {
        std::wstring text;
        const std::uint32_t length = shortest + Random() % spread;
        for (std::uint32_t i = 0; i < length; ++i) text += alphabet_[Random() % alphabet_.size()];
        return text;
    }

  private:
    std::uint32_t Random() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return seed_ >> 8;
    }

    std::uint32_t seed_;
    std::wstring alphabet_;
};

// The arguments the real CommandLineToArgvW reads in `line` after the program's name; none when
// the call fails.
inline std::optional<std::vector<std::u16string>> RealArguments(const std::wstring& line) {
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(line.c_str(), &count);
    if (!argv) return std::nullopt;
    std::vector<std::u16string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(win32::FromWide(argv[i]));
    ::LocalFree(argv);
    return arguments;
}

}  // namespace quillmere::testing
