#pragma once

// Which program the shell starts for an http or https address in this Wine prefix, as a user's
// choice of the default browser would set it. Wine's shell reads a scheme's command from the
// machine's classes only (HKLM\Software\Classes\<scheme>\shell\open\command); a per-user command
// is never used, so the tests and the demo desk play the user's choice there.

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

class LinkCommands {
  public:
    static const std::vector<std::wstring>& Schemes();  // http, https

    static LinkCommands Read();
    // Points every scheme at `exe` as "<exe>" "%1"; false when a write was refused.
    [[nodiscard]] static bool PointAt(const std::filesystem::path& exe);
    // The command the shell now runs for `scheme`; std::nullopt when there is none.
    static std::optional<std::wstring> CommandOf(const std::wstring& scheme);

    // Puts every scheme back as it was read; false when a write or a removal was refused.
    [[nodiscard]] bool Restore() const;

    // One line per scheme, so that a script can keep the state in a file between two runs.
    std::wstring Serialise() const;
    static std::optional<LinkCommands> Parse(const std::wstring& text);

    const std::vector<SchemeCommandState>& States() const { return states_; }
    // What a killed run left behind (a command naming `fileName`) is not kept as the state.
    void ReplaceCommandsNaming(const std::wstring& fileName, const std::wstring& replacement);

  private:
    std::vector<SchemeCommandState> states_;
};

std::wstring LinkCommandFor(const std::filesystem::path& exe);

// The prefix's own command, which a run killed before it could put things back has lost.
std::wstring WineOwnLinkCommand();

// http and https opened with `exe` for as long as this lives; the previous commands are put back
// at the end, also when the test fails. A command that a killed run left behind (one naming the
// same file name as `exe`) is not taken for the prefix's own: Wine's own is put back then.
class LinkAssociation {
  public:
    explicit LinkAssociation(const std::filesystem::path& exe);
    LinkAssociation(const LinkAssociation&) = delete;
    LinkAssociation& operator=(const LinkAssociation&) = delete;
    ~LinkAssociation();

    bool Pointed() const { return pointed_; }

  private:
    LinkCommands previous_;
    bool pointed_ = false;
};

}  // namespace quillmere::testing
