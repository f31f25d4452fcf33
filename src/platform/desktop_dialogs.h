#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop_types.h"

namespace quillmere {

// Message boxes.
class DesktopDialogs {
  public:
    virtual ~DesktopDialogs() = default;

    // Modal; window messages keep running behind it.
    virtual int ShowMessageBox(WindowHandle owner, const std::u16string& text,
                               const std::u16string& title, std::uint32_t flags) = 0;
    // The plain message dialog with one OK button and no icon.
    virtual void ShowPlainMessage(const std::u16string& text) = 0;
};

}  // namespace quillmere
