#pragma once

// The hand of the driver's X-server calls (HeldXKey, XMovePointer and the rest) on Windows
// itself, where there is no X server: SendInput is what a keyboard and mouse feed there, a key
// it holds stays down across a click, and the system's move and drag loops follow the pointer it
// moves. Each call returns once the system's own state shows the change.

#include <windows.h>

#include <filesystem>
#include <optional>

#include "png_writer.h"

namespace quillmere::testing::windows_hand {

bool Key(WORD virtualKey, bool down);
bool MovePointer(POINT screenPoint);
bool GlidePointer(POINT to, int steps);
// button: VK_LBUTTON or VK_RBUTTON.
bool Button(WORD button, bool down);
// Only `area` of the screen (in screen pixels), copied through GDI, which sees layered windows
// on Windows; std::nullopt when the area is empty or not wholly on the virtual screen.
std::optional<BgraImage> CaptureArea(const RECT& area);
bool SaveScreenshotPng(const std::filesystem::path& path, const RECT& area);

}  // namespace quillmere::testing::windows_hand
