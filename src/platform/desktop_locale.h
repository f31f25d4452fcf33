#pragma once

#include <cstdint>

namespace quillmere {

// The language the user reads the system in, which picks the program's texts.
class DesktopLocale {
  public:
    virtual ~DesktopLocale() = default;

    [[nodiscard]] virtual std::uint16_t UserUiLanguage() = 0;  // a LANGID
};

}  // namespace quillmere
