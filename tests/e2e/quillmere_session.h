#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/ini_document.h"
#include "core/texts.h"
#include "driver.h"
#include "test_support.h"

namespace quillmere::testing {

// The text the program shows for `id` in the language this Wine session gives the user: the
// settings window's title and the request to register two are looked for by these.
std::wstring ShownText(TextId id);

std::filesystem::path ShotsFolder();
void SaveShot(const std::wstring& name);

// Puts the text on the clipboard and returns once another process reads it back: Wine hands a
// new clipboard to the other processes a moment after it is set, and the program is one of them.
bool ShareClipboardText(const std::wstring& text);

// A fresh program folder holding a copy of the exe, as a user unzips it.
class ProgramFolder {
  public:
    ProgramFolder();
    // Holding a copy of everything in `unpacked` instead: the release as a user unzips it.
    explicit ProgramFolder(const std::filesystem::path& unpacked);
    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::filesystem::path ConfigPath() const { return Path() / L"Config.ini"; }
    std::filesystem::path DataPath(const std::wstring& name = L"") const;
    [[nodiscard]] bool WriteConfig(const std::u16string& text) const;  // UTF-16LE with BOM
    std::optional<IniDocument> ReadConfig() const;
    // A copy of the fake browser inside the folder, so it exists as a registered executable.
    std::filesystem::path InstallBrowser(const std::wstring& fileName) const;

  private:
    TemporaryFolder folder_;
};

// One running Quillmere.exe and what the test sees of it.
class QuillmereRun {
  public:
    explicit QuillmereRun(const ProgramFolder& folder);
    bool Started() const { return process_.has_value(); }
    Process& Exe() { return *process_; }  // check Started() first: without a process it has none

    std::optional<WindowInfo> WaitForSettingsWindow(Milliseconds timeout = Milliseconds{30000});
    // A message box of this process whose text is `text`.
    std::optional<HWND> WaitForMessageBox(const std::wstring& text,
                                          Milliseconds timeout = Milliseconds{30000});
    // What a start with fewer than two registered browsers shows: the settings window and its
    // request to register two. std::nullopt when the exe did not start or either is missing.
    struct RegisterRequest {
        WindowInfo settingsWindow;
        HWND box = nullptr;
    };
    std::optional<RegisterRequest> WaitForRegisterRequest();
    // Waits for that request and answers it with OK.
    [[nodiscard]] bool DismissRegisterRequest();
    int CountMessageBoxes();
    // What Windows does when the user logs off: ask every top-level window, then end them.
    bool EndSession();

  private:
    std::optional<Process> process_;
};

// A fake browser the test started itself, and its window.
struct BrowserInFront {
    Process process;
    HWND window = nullptr;
};

// Starts `exe` (a copy of the fake browser) on `address`, waits for the window whose title holds
// titlePart, places it at `rect` and brings it to the front. A browser that could not be placed
// or raised is ended again, so nothing half set up stays on the desktop.
std::optional<BrowserInFront> StartBrowserInFront(const std::filesystem::path& exe,
                                                  const std::wstring& address,
                                                  const std::wstring& titlePart, const RECT& rect,
                                                  const std::filesystem::path& workingDirectory);

std::wstring MessageBoxText(HWND dialog);

// Files with `extension` (u".txt", with its dot) opened with `program` for as long as this lives,
// so that what the shell hands it is in its launch log; put back at the end. Wine reads
// associations from the machine's classes only. A run killed midway leaves the test's class
// behind: `fallback` (the prefix's own class, or nothing) is put back then.
class FileAssociation {
  public:
    FileAssociation(std::wstring extension, const std::filesystem::path& program,
                    std::wstring fallback = {});
    FileAssociation(const FileAssociation&) = delete;
    FileAssociation& operator=(const FileAssociation&) = delete;
    ~FileAssociation();

  private:
    std::wstring extension_;
    std::wstring testClass_;
    std::wstring previous_;
};
// Addresses of `scheme` (L"http") opened with `program` for as long as this lives, so that what
// the shell hands it is in its launch log. The prefix's own command is put back at the end; a run
// killed midway leaves a program of that file name as the handler, which the next such test
// finds and replaces with `fallback` at its end.
class SchemeHandler {
  public:
    SchemeHandler(const std::wstring& scheme, const std::filesystem::path& program,
                  std::wstring fallback);
    SchemeHandler(const SchemeHandler&) = delete;
    SchemeHandler& operator=(const SchemeHandler&) = delete;
    ~SchemeHandler();

  private:
    std::wstring commandKey_;
    std::wstring previous_;
};

bool DismissMessageBox(HWND dialog);

}  // namespace quillmere::testing
