#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/desktop_files.h"

namespace quillmere {

// A registered executable meets a running one as the file system compares paths: ignoring case,
// and with short (8.3) names made long. A path typed by the user, read from the registry or
// written by an installer in its short form names the same file as the image path the system
// reports for the process.
class ExecutablePaths {
  public:
    explicit ExecutablePaths(DesktopFiles& files) : files_(files) {}

    [[nodiscard]] bool Same(const std::u16string& registered, const std::u16string& running);

  private:
    const std::u16string& LongForm(const std::u16string& path);

    DesktopFiles& files_;
    // Each path asked about once: the question reaches the disk, and the tracker compares every
    // tick. Slots and browsers are few, so the list stays short.
    std::vector<std::pair<std::u16string, std::u16string>> longForms_;  // as given, long
};

}  // namespace quillmere
