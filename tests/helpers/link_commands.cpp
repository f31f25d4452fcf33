/*
 * Saves, replaces and puts back the default value of each scheme's open command under
 * HKEY_LOCAL_MACHINE. Read has to run before PointAt, since Restore can only return to the states
 * that Read collected. Serialise and Parse carry those states through text, so that a different
 * process can do the restoring. PointAt and CommandOf work on the registry directly and leave the
 * saved states alone.
 */
#include "link_commands.h"

#include <windows.h>

// shellapi.h needs the types windows.h defines.
#include <shellapi.h>

#include <sstream>

#include "registry_reads.h"

namespace quillmere::testing {
namespace {

constexpr wchar_t kClasses[] = L"Software\\Classes\\";
constexpr wchar_t kFieldSeparator = L'\t';

std::wstring CommandKey(const std::wstring& scheme) {
    return kClasses + scheme + L"\\shell\\open\\command";
}

// Creates the keys of the path that are missing, which is why ReadState notes where the existing
// ones end. The size is in bytes and includes the terminating null: "ab" counts as 3 characters, 6
// bytes.
bool WriteDefaultValue(const std::wstring& path, const std::wstring& value) {
    return ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, path.c_str(), nullptr, REG_SZ, value.c_str(),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

bool RemoveDefaultValue(const std::wstring& path) {
    const LSTATUS status = ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, path.c_str(), nullptr);
    // A value that is already absent is the wanted result, so it counts as success.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

SchemeCommandState ReadState(const std::wstring& scheme) {
    SchemeCommandState state{scheme, {}, std::nullopt};
    std::wstring path = kClasses + scheme;
    // The empty first part tests the scheme's own key before going deeper. If http exists without
    // a shell key, firstMissingKey becomes Software\Classes\http\shell and command stays empty.
    for (const wchar_t* part : {L"", L"\\shell", L"\\open", L"\\command"}) {
        path += part;
        if (!RegistryKeyExists(HKEY_LOCAL_MACHINE, path)) {
            state.firstMissingKey = path;
            return state;
        }
    }
    state.command = RegistryStringValue(HKEY_LOCAL_MACHINE, path, nullptr);
    return state;
}

bool RestoreState(const SchemeCommandState& state) {
    // Removing the topmost key that was missing also removes everything created beneath it since,
    // so no value needs restoring in this case.
    if (!state.firstMissingKey.empty()) {
        const LSTATUS status = ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, state.firstMissingKey.c_str());
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return false;
        // The tree's own key goes too; its parent was there before and stays.
        const LSTATUS removed = ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, state.firstMissingKey.c_str());
        // Not found is accepted because the tree removal may already have taken the key itself.
        return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND;
    }
    const std::wstring path = CommandKey(state.scheme);
    // The key existed before, so it stays; without a saved command only its default value is
    // removed.
    return state.command ? WriteDefaultValue(path, *state.command) : RemoveDefaultValue(path);
}

}  // namespace

const std::vector<std::wstring>& WebSchemes() {
    static const std::vector<std::wstring> schemes{L"http", L"https"};
    return schemes;
}

LinkCommands LinkCommands::Read(const std::vector<std::wstring>& schemes) {
    LinkCommands commands;
    for (const std::wstring& scheme : schemes) commands.states_.push_back(ReadState(scheme));
    return commands;
}

bool LinkCommands::PointAt(const std::filesystem::path& exe,
                           const std::vector<std::wstring>& schemes) {
    bool written = true;
    for (const std::wstring& scheme : schemes)
        written = WriteDefaultValue(CommandKey(scheme), LinkCommandFor(exe)) && written;
    return written;
}

std::optional<std::wstring> LinkCommands::CommandOf(const std::wstring& scheme) {
    return RegistryStringValue(HKEY_LOCAL_MACHINE, CommandKey(scheme), nullptr);
}

bool LinkCommands::Restore() const {
    bool restored = true;
    // Each state is attempted even after a failure, for the same reason as in PointAt.
    for (const SchemeCommandState& state : states_) restored = RestoreState(state) && restored;
    return restored;
}

std::wstring LinkCommands::Serialise() const {
    std::wstring text;
    for (const SchemeCommandState& state : states_) {
        // The 1 or 0 tells an empty command from a missing one, as both leave the last field
        // empty.
        text += state.scheme + kFieldSeparator + state.firstMissingKey + kFieldSeparator +
                (state.command ? L"1" : L"0") + kFieldSeparator + state.command.value_or(L"") +
                L"\n";
    }
    return text;
}

std::optional<LinkCommands> LinkCommands::Parse(const std::wstring& text) {
    LinkCommands commands;
    std::wistringstream lines(text);
    std::wstring line;
    while (std::getline(lines, line)) {
        // Text saved with CRLF line ends keeps a carriage return here, which would otherwise end
        // up in the command.
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::wstring> fields;
        std::wistringstream parts(line);
        std::wstring field;
        while (std::getline(parts, field, kFieldSeparator)) fields.push_back(field);
        // A command that was empty leaves the last field out.
        if (fields.size() == 3) fields.emplace_back();
        // One malformed line rejects the whole text, so a caller never gets a partial set of
        // states.
        if (fields.size() != 4 || (fields[2] != L"0" && fields[2] != L"1")) return std::nullopt;
        SchemeCommandState state{fields[0], fields[1], std::nullopt};
        if (fields[2] == L"1") state.command = fields[3];
        commands.states_.push_back(std::move(state));
    }
    // Without states Restore would do nothing and report success, so empty text is refused here.
    if (commands.states_.empty()) return std::nullopt;
    return commands;
}

std::wstring LinkCommandFor(const std::filesystem::path& exe) {
    // The quotes keep a path with spaces as one argument; the shell replaces %1 with the address.
    return L"\"" + exe.wstring() + L"\" \"%1\"";
}

std::wstring WineOwnLinkCommand() {
    return L"\"C:\\windows\\system32\\winebrowser.exe\" \"%1\"";
}

std::wstring ProgramOfCommand(const std::wstring& command) {
    int count = 0;
    wchar_t** args = ::CommandLineToArgvW(command.c_str(), &count);
    // Copied before the block is freed. When the split fails args is null, the program is empty,
    // and LocalFree accepts the null.
    std::wstring program = args && count > 0 ? args[0] : L"";
    ::LocalFree(args);
    return program;
}

}  // namespace quillmere::testing
