#pragma once

// The fake's UI language, set by the test.

#include <cstdint>

#include "platform/desktop_locale.h"

namespace quillmere::fakes {

class FakeLocale : public virtual DesktopLocale {
  public:
    // A Japanese Windows unless a test says otherwise (0x0409 is English, United States).
    std::uint16_t uiLanguage = 0x0411;

    // --- DesktopLocale -----------------------------------------------------------------------
    std::uint16_t UserUiLanguage() override { return uiLanguage; }
};

}  // namespace quillmere::fakes
