/*
 * Points link schemes at a program for the object's lifetime. The constructor reads the present
 * commands, swaps any that name a test's program for Wine's own, and only then points the schemes
 * at the new program; the destructor restores the state so corrected.
 */
#include "link_handler.h"

#include <windows.h>

#include "test_support.h"

namespace quillmere::testing {
namespace {

// The closing backslash keeps C:\Temp2 from counting as under C:\Temp. The folder itself is not
// under itself, and case is ignored.
bool IsUnder(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::wstring inner = path.lexically_normal().wstring();
    std::wstring outer = folder.lexically_normal().wstring();
    if (!outer.empty() && outer.back() != L'\\') outer += L'\\';
    return inner.size() > outer.size() &&
           ::CompareStringOrdinal(inner.c_str(), static_cast<int>(outer.size()), outer.c_str(),
                                  static_cast<int>(outer.size()), TRUE) == CSTR_EQUAL;
}

std::filesystem::path TemporaryFolderRoot() {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, path);
    return std::filesystem::path(std::wstring(path, length));
}

}  // namespace

bool IsTestsProgram(const std::wstring& command) {
    const std::filesystem::path program = ProgramOfCommand(command);
    return !program.empty() &&
           (IsUnder(program, TemporaryFolderRoot()) || IsUnder(program, BinFolder()));
}

LinkHandler::LinkHandler(const std::filesystem::path& exe, const std::vector<std::wstring>& schemes)
    : previous_(LinkCommands::Read(schemes)) {
    // Only the saved copy changes here, so a leftover is replaced when the destructor restores; a
    // scheme without a command stays without one.
    for (SchemeCommandState& state : previous_.States())
        if (state.command && IsTestsProgram(*state.command)) state.command = WineOwnLinkCommand();
    pointed_ = LinkCommands::PointAt(exe, schemes);
}

LinkHandler::~LinkHandler() {
    // A destructor has no test left to fail; the next run's LinkHandler finds what stayed.
    (void)previous_.Restore();
}

}  // namespace quillmere::testing
