#include <optional>
#include <string>
#include <string_view>

#include "core/drop_data.h"
#include "core/environment_strings.h"
#include "core/hint_text.h"
#include "core/launch_command.h"
#include "core/launch_options.h"
#include "core/open_command.h"
#include "core/profile_lists.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace quillmere::fuzz {

namespace {

constexpr std::size_t kMaxRegistryText = 2048;

}  // namespace

// One value of a browser's registry entry, as another program may have stored it: expanded
// within the bound, then read as an open command and as an icon's place.
void RegistryBrowserOnce(const std::uint8_t* data, std::size_t size) {
    const std::u16string value = Utf16Le({reinterpret_cast<const char*>(data), size});
    // Every name is defined, some to long values: the worst a session holds.
    const auto lookup = [](std::u16string_view name) -> std::optional<std::u16string> {
        if (name.size() % 3 == 0) return std::nullopt;
        return std::u16string(name.size() % 2 == 0 ? 4000 : 3, u'v');
    };
    const std::optional<std::u16string> expanded =
        ExpandEnvironmentReferences(value, lookup, kMaxRegistryText);
    if (!expanded) return;
    Require(expanded->size() <= kMaxRegistryText, "an expansion stays within its bound");
    if (value.find(u'%') == std::u16string::npos) Require(*expanded == value, "plain text stays");
    const std::u16string executable = ExecutableOfOpenCommand(*expanded);
    Require(executable.size() <= expanded->size(), "the program is part of its command");
    (void)BrowserFamilyOf(executable);
    const IconLocation icon = ParseIconLocation(*expanded);
    Require(icon.path.size() <= expanded->size(), "the icon's file is part of its value");
}

// An address as the clipboard or a drop brings it: read as a dragged link, shortened for the
// hint in a bounded number of measurements, and given to a program and to a batch file whole or
// refused.
void AddressOnce(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DropFormats formats;
    formats.uniformResourceLocatorW = bytes;
    formats.mozUrl = bytes;
    formats.unicodeText = bytes;
    formats.fileGroupDescriptorW = bytes;
    if (const std::optional<DraggedLink> link = ReadDraggedLink(formats)) {
        Require(IsHandOverUrl(link->url), "a dragged link is an address");
        Require(link->url.size() <= kMaxDroppedUrlUnits, "a dragged address is bounded");
    }

    const std::u16string text = Utf16Le(bytes);
    int measurements = 0;
    const TextWidth measure = [&measurements](std::u16string_view line) {
        ++measurements;
        return static_cast<std::int32_t>(line.size() * 6);
    };
    const std::u16string first = HintFirstLine(WithoutWebSchemes(text), 158, measure);
    Require(first.size() <= 1024 + 16, "the hint's line is bounded");
    Require(measurements <= 16, "the hint's line is found in a few measurements");
    measurements = 0;
    (void)FitBrowserName(text, 158, measure);
    Require(measurements <= 16, "the browser's name is fitted in a few measurements");

    if (!IsHandOverUrl(text)) return;
    const std::u16string parameters = BrowserParameters(BrowserFamily::Chromium, {}, text);
    Require(FitsCommandLine(u"C:\\b\\chrome.exe", parameters) ==
                (parameters.size() + 19 <= kMaxCommandLineUnits),
            "the length rule counts the quoted program, a blank and the parameters");
}

}  // namespace quillmere::fuzz
