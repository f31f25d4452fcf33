#pragma once

// A link dragged onto the floating icon, read from the clipboard formats a browser's drag offers.
// The bytes come from another program, so every length and terminator is checked here.

#include <cstddef>
#include <optional>
#include <string>

namespace quillmere {

struct DraggedLink {
    std::u16string url;
    std::u16string title;  // empty when the drag names none
    friend bool operator==(const DraggedLink&, const DraggedLink&) = default;
};

// What the drag offers, one block of bytes per format (none when the format is not offered). The
// reader of the drag copies at most kMaxDropBlockBytes of each block.
struct DropFormats {
    std::optional<std::string> uniformResourceLocatorW;  // UTF-16LE URL, NUL-terminated
    std::optional<std::string> mozUrl;                   // "text/x-moz-url": UTF-16LE URL \n title
    std::optional<std::string> fileGroupDescriptorW;     // FILEGROUPDESCRIPTORW: "<title>.url"
    std::optional<std::string> unicodeText;              // CF_UNICODETEXT
};

// Longer URLs are refused: no browser address comes near it, and the hand-off must still fit the
// URL, quoted and with its quotes encoded, into one command line of 32767 units.
inline constexpr std::size_t kMaxDroppedUrlUnits = 8192;
inline constexpr std::size_t kMaxDroppedTitleUnits = 1024;
inline constexpr std::size_t kMaxDropBlockBytes = 64 * 1024;

// The URL comes from the first of UniformResourceLocatorW, the first line of text/x-moz-url and
// the first line of the Unicode text that holds one; the title from the second line of
// text/x-moz-url, else from the file name of the first file descriptor without ".url". A link is
// read only when its URL passes the URL acceptance rule and is no longer than
// kMaxDroppedUrlUnits: any other drag carries nothing the icon takes.
std::optional<DraggedLink> ReadDraggedLink(const DropFormats& formats);

}  // namespace quillmere
