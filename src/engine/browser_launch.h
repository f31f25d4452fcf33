#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop.h"

namespace quillmere {

// Starts a slot's browser through the shell: with `url` as its one argument, or without a page
// when `url` is empty. The Edge marker starts the Edge app through the command processor.
// Returns the shell's result: greater than 32 is success.
std::intptr_t StartBrowser(Desktop& desktop, WindowHandle owner, const std::u16string& executable,
                           const std::u16string& url);

inline bool ShellSucceeded(std::intptr_t result) {
    return static_cast<std::uintptr_t>(result) > 32;
}

}  // namespace quillmere
