#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// The executable text that stands for the Edge app, which has no path of its own.
inline constexpr char16_t kEdgeMarker[] = u"Microsoft Edge";

// A window title as a reader sees it: without the invisible format characters that browsers put
// in titles (current Edge titles end in "Microsoft" U+200B " Edge"): zero-width space and
// (non-)joiner, word joiner, byte order mark, and the bidirectional marks, embeddings and
// isolates.
// Compare titles with names only in this form.
std::u16string WithoutInvisibleFormatting(std::u16string_view title);

// Display name for an executable text: its file name without extension, with the well-known
// browsers given their proper names (compared with case).
std::u16string GetBrowserDisplayName(std::u16string_view executable);

// The Edge launcher the shell may name as the default browser.
bool IsEdgeLauncher(std::u16string_view executable);

// The text after the last path separator; the whole text when there is none.
std::u16string_view FileNamePart(std::u16string_view path);

// The shell's own process (desktop, task bar, folder windows): its file name is explorer.exe in
// any letter case.
bool IsShellExecutable(std::u16string_view path);

// Paths as Windows compares them: ASCII letters without regard to case.
bool SamePathIgnoringCase(std::u16string_view a, std::u16string_view b);

// Hotkey label as a slot's panel shows it, e.g. "[F1]" for slot 0's default key.
std::u16string FunctionKeyLabel(int slot);

}  // namespace quillmere
