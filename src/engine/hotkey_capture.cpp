#include "engine/hotkey_capture.h"

#include "platform/waiting.h"

namespace quillmere {

namespace {

constexpr std::int32_t kCaptureMs = 10000;

}  // namespace

void HotkeyCapture::CloseIfExpired() {
    if (openedAt_ && ElapsedSigned(desktop_.TickCount(), *openedAt_) > kCaptureMs) Close();
}

}  // namespace quillmere
