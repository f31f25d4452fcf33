#pragma once

// The user's choice of the default browser, played for a test: http and https opened with a
// program for as long as this lives (see link_commands.h for where Wine reads them).

#include <filesystem>
#include <string>
#include <vector>

#include "link_commands.h"

namespace quillmere::testing {

// The schemes' commands are put back as they were at the end, also when the test fails. A
// command that a killed run left behind (its program in the temporary folder or in the build's
// bin folder, where every test's programs are) is not taken for the prefix's own: Wine's own is
// put back instead.
class LinkHandler {
  public:
    explicit LinkHandler(const std::filesystem::path& exe,
                         const std::vector<std::wstring>& schemes = WebSchemes());
    LinkHandler(const LinkHandler&) = delete;
    LinkHandler& operator=(const LinkHandler&) = delete;
    ~LinkHandler();

    bool Pointed() const { return pointed_; }

  private:
    LinkCommands previous_;
    bool pointed_ = false;
};

// Whether a command's program is one a test run put there.
bool IsTestsProgram(const std::wstring& command);

}  // namespace quillmere::testing
