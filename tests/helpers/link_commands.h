#pragma once

// Which program the shell starts for an http or https address in this Wine prefix, as a user's
// choice of the default browser would set it. Wine's shell reads a scheme's command from the
// machine's classes only (HKLM\Software\Classes\<scheme>\shell\open\command); a per-user command
// is never used, so the tests and the demo desk play the user's choice there. On Windows the
// machine's classes need an administrator, and the user's choice wins over them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillmere::testing {

// One scheme's command as it stood: which of its keys were there and the command's value, so
// that putting it back leaves the classes exactly as they were.
struct SchemeCommandState {
    std::wstring scheme;
    // The first key of <scheme>\shell\open\command that was missing; empty when all were there.
    std::wstring firstMissingKey;
    std::optional<std::wstring> command;
};

const std::vector<std::wstring>& WebSchemes();  // http, https

class LinkCommands {
  public:
    static LinkCommands Read(const std::vector<std::wstring>& schemes = WebSchemes());
    // Points every scheme at `exe` as "<exe>" "%1"; false when a write was refused.
    [[nodiscard]] static bool PointAt(const std::filesystem::path& exe,
                                      const std::vector<std::wstring>& schemes = WebSchemes());
    // The command the shell now runs for `scheme`; std::nullopt when there is none.
    static std::optional<std::wstring> CommandOf(const std::wstring& scheme);

    // Puts every scheme back as it was read; false when a write or a removal was refused.
    [[nodiscard]] bool Restore() const;

    // One line per scheme, so that a script can keep the state in a file between two runs.
    std::wstring Serialise() const;
    static std::optional<LinkCommands> Parse(const std::wstring& text);

    std::vector<SchemeCommandState>& States() { return states_; }
    const std::vector<SchemeCommandState>& States() const { return states_; }

  private:
    std::vector<SchemeCommandState> states_;
};

std::wstring LinkCommandFor(const std::filesystem::path& exe);

// The prefix's own command, which a run killed before it could put things back has lost.
std::wstring WineOwnLinkCommand();

// The program a command starts: its first argument, as the shell reads it.
std::wstring ProgramOfCommand(const std::wstring& command);

}  // namespace quillmere::testing
