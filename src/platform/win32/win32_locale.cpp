#include <windows.h>

#include "platform/win32/win32_desktop.h"

namespace quillmere::win32 {

std::uint16_t Win32Desktop::UserUiLanguage() {
    return ::GetUserDefaultUILanguage();
}

}  // namespace quillmere::win32
