#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop_types.h"

namespace quillmere {

// Message boxes, and the width a text takes in a font, which sizes what a box or label shows.
class DesktopDialogs {
  public:
    virtual ~DesktopDialogs() = default;

    // Modal; window messages keep running behind it.
    virtual int ShowMessageBox(WindowHandle owner, const std::u16string& text,
                               const std::u16string& title, std::uint32_t flags) = 0;
    // The plain message dialog with one OK button and no icon.
    virtual void ShowPlainMessage(const std::u16string& text) = 0;
    virtual std::int32_t MeasureTextWidth(const FontSpec& font, const std::u16string& text) = 0;
    // The language the user reads the system in (a LANGID), which picks the program's texts.
    virtual std::uint16_t UserUiLanguage() = 0;
};

}  // namespace quillmere
