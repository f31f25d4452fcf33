/*
 * Gives the end-to-end tests a folder to start the program in, a handle on the running process and
 * its windows, and registry entries that lead files or addresses to a test program. A test fills a
 * ProgramFolder, then builds a QuillmereRun, whose constructor starts the exe, so a config meant
 * for that start must be written earlier. The waits find windows by process id and shown text and
 * report a miss as an empty result. The two registry classes change the machine's classes when
 * built and put them back when destroyed, so their scope must span whatever relies on them.
 */
#include "quillmere_session.h"

#include <span>

#include "core/utf16.h"

namespace quillmere::testing {

namespace {

// Line breaks are compared loosely: a box may show "\r" and "\r\n" alike.
std::wstring WithoutLineBreaks(std::wstring text) {
    std::erase_if(text, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
    return text;
}

// Wine's CreateProcessW now and then refuses a start that goes through a moment later (seen once
// in many runs, for the second of two starts of one exe): the start is tried again for a while
// before the test is told there is no process.
std::optional<Process> LaunchQuillmere(const ProgramFolder& folder) {
    using namespace std::chrono_literals;
    const std::wstring commandLine = L"\"" + (folder.Path() / L"Quillmere.exe").wstring() + L"\"";
    std::optional<Process> process;
    (void)WaitUntil(
        [&] {
            // Each try overwrites the last, so a start that fails for the whole five seconds
            // leaves this empty, and that is what the caller gets.
            process = Process::Launch(commandLine, folder.Path());
            return process.has_value();
        },
        5s, 250ms);
    return process;
}

bool IsMessageBoxOf(const WindowInfo& window, DWORD process) {
    // #32770 is the window class of standard dialogs in general, so a caller after one particular
    // box has to compare its text too.
    return window.processId == process && window.visible && window.className == L"#32770";
}

// Called by EnumChildWindows for each child; `context` carries the string being built, and
// returning TRUE keeps the enumeration going past children that are skipped.
BOOL CALLBACK CollectStaticText(HWND child, LPARAM context) {
    wchar_t className[32] = {};
    ::GetClassNameW(child, className, 32);
    if (::lstrcmpiW(className, L"Static") != 0) return TRUE;
    // Text beyond 1023 characters is cut off here, so a longer message would not match in full.
    wchar_t text[1024] = {};
    ::GetWindowTextW(child, text, 1024);
    auto* all = reinterpret_cast<std::wstring*>(context);
    if (text[0] != L'\0') *all += text;
    return TRUE;
}

}  // namespace

std::wstring ShownText(TextId id) {
    return win32::ToWide(texts::In(LanguageForUiLanguage(::GetUserDefaultUILanguage()), id));
}

std::filesystem::path ShotsFolder() {
    return BinFolder().parent_path() / L"e2e-shots";
}

bool ShareClipboardText(const std::wstring& text) {
    using namespace std::chrono_literals;
    // The text is first read back in this process; only then are helper processes started to look
    // from outside.
    if (!WriteClipboardText(text) || !WaitUntil([&] { return ReadClipboardText() == text; }, 5s))
        return false;
    const std::wstring driver = (BinFolder() / L"helpers" / L"driver.exe").wstring();
    const std::wstring command = L"\"" + driver + L"\" clipboard-is \"" + text + L"\"";
    return WaitUntil(
        [&] {
            // A fresh helper is started for each try, and exit code 0 is its yes; a failed start
            // or a slow helper counts as not yet.
            const std::optional<Process> reader = Process::Launch(command);
            return reader && reader->WaitForExit(10s) && reader->ExitCode() == 0u;
        },
        10s, 100ms);
}

void SaveShot(const std::wstring& name) {
    std::filesystem::create_directories(ShotsFolder());
    SaveScreenshotPng(ShotsFolder() / (name + L".png"));
}

ProgramFolder::ProgramFolder() {
    // This overload throws when the copy fails, so a missing exe ends the test here and not at the
    // start.
    std::filesystem::copy_file(BinFolder() / L"Quillmere.exe", Path() / L"Quillmere.exe");
}

ProgramFolder::ProgramFolder(const std::filesystem::path& unpacked) {
    std::filesystem::copy(unpacked, Path(), std::filesystem::copy_options::recursive);
}

std::filesystem::path ProgramFolder::DataPath(const std::wstring& name) const {
    // Appending an empty name would leave a trailing separator on the path, so the folder itself
    // is a case of its own.
    return name.empty() ? Path() / L"Data" : Path() / L"Data" / name;
}

bool ProgramFolder::WriteConfig(const std::u16string& text) const {
    const std::string bytes = EncodeIniText(text);
    return WriteFileBytes(ConfigPath(), std::as_bytes(std::span(bytes)));
}

std::optional<IniDocument> ProgramFolder::ReadConfig() const {
    const auto bytes = ReadFileBytes(ConfigPath());
    if (!bytes) return std::nullopt;
    const std::string raw(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return IniDocument::Parse(
        DecodeIniBytes(raw, [](const std::string& ansi) { return Utf8ToUtf16(ansi); }));
}

std::filesystem::path ProgramFolder::InstallBrowser(const std::wstring& fileName) const {
    const std::filesystem::path target = Path() / L"browsers" / fileName;
    std::filesystem::create_directories(target.parent_path());
    // Without an overwrite option an existing target makes this throw: each file name can be
    // installed once per folder.
    std::filesystem::copy_file(FakeBrowserPath(), target);
    return target;
}

QuillmereRun::QuillmereRun(const ProgramFolder& folder) : process_(LaunchQuillmere(folder)) {}

std::optional<WindowInfo> QuillmereRun::WaitForSettingsWindow(Milliseconds timeout) {
    if (!process_) return std::nullopt;
    const DWORD id = process_->Id();
    // The title is looked up once, in the capture, because the predicate runs for window after
    // window.
    return WaitForTopLevelWindow(
        [id, title = ShownText(TextId::SettingsTitle)](const WindowInfo& w) {
            return w.processId == id && w.title == title;
        },
        timeout);
}

std::optional<HWND> QuillmereRun::WaitForMessageBox(const std::wstring& text,
                                                    Milliseconds timeout) {
    if (!process_) return std::nullopt;
    const DWORD id = process_->Id();
    const auto box = WaitForTopLevelWindow(
        [&](const WindowInfo& w) {
            // The process and class are checked first, so text is read only from this program's
            // own dialogs.
            return IsMessageBoxOf(w, id) &&
                   WithoutLineBreaks(MessageBoxText(w.handle)) == WithoutLineBreaks(text);
        },
        timeout);
    if (!box) return std::nullopt;
    return box->handle;
}

// The two waits run one after the other with their default timeouts, so a failing call can take
// about a minute.
std::optional<QuillmereRun::RegisterRequest> QuillmereRun::WaitForRegisterRequest() {
    if (!Started()) return std::nullopt;
    const auto window = WaitForSettingsWindow();
    if (!window) return std::nullopt;
    const auto box = WaitForMessageBox(ShownText(TextId::RegisterTwoBrowsers));
    if (!box) return std::nullopt;
    return RegisterRequest{*window, *box};
}

bool QuillmereRun::DismissRegisterRequest() {
    const auto request = WaitForRegisterRequest();
    return request && DismissMessageBox(request->box);
}

int QuillmereRun::CountMessageBoxes() {
    if (!process_) return 0;
    int count = 0;
    for (const WindowInfo& w : ListTopLevelWindows())
        if (IsMessageBoxOf(w, process_->Id())) ++count;
    return count;
}

// Works in two rounds over one list of windows: all must agree before any is told the session
// ends. One refusal or timeout returns false with no WM_ENDSESSION sent.
bool QuillmereRun::EndSession() {
    if (!process_) return false;
    const DWORD id = process_->Id();
    std::vector<HWND> windows;
    for (const WindowInfo& w : ListTopLevelWindows())
        if (w.processId == id) windows.push_back(w.handle);
    for (HWND window : windows) {
        // The call's own result says whether the window answered in time; the answer itself lands
        // here, and zero is a refusal.
        DWORD_PTR agreed = 0;
        if (!::SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                   SMTO_ABORTIFHUNG, 20000, &agreed) ||
            agreed == 0)
            return false;
    }
    // Results are ignored because a window may vanish while an earlier one handles the message;
    // the process exit below decides.
    for (HWND window : windows)
        ::SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                              20000, nullptr);
    return process_->WaitForExit(Milliseconds{20000});
}

std::optional<BrowserInFront> StartBrowserInFront(const std::filesystem::path& exe,
                                                  const std::wstring& address,
                                                  const std::wstring& titlePart, const RECT& rect,
                                                  const std::filesystem::path& workingDirectory) {
    auto process = Process::Launch(L"\"" + exe.wstring() + L"\" " + address, workingDirectory);
    if (!process) return std::nullopt;
    // Wine can take many seconds to show a first window on a loaded machine.
    const auto window = FindWindowByTitle(titlePart, Milliseconds{20000});
    if (!window || !SetWindowRect(window->handle, rect) || !BringToFront(window->handle))
        return std::nullopt;
    return BrowserInFront{std::move(*process), window->handle};
}

std::wstring MessageBoxText(HWND dialog) {
    std::wstring text;
    ::EnumChildWindows(dialog, CollectStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

bool DismissMessageBox(HWND dialog) {
    // Stands for a click on OK. It is posted, not sent, so the test does not block on the other
    // process and watches for the box to disappear.
    if (!::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0)) return false;
    return WaitUntil([dialog] { return ::IsWindow(dialog) == FALSE; }, Milliseconds{10000});
}

namespace {

// Writes the key's default value, creating the key if needed. The size is in bytes with the
// closing null: "abc" gives (3 + 1) * 2 = 8.
void SetClassesValue(const std::wstring& key, const std::wstring& value) {
    ::RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

// The test class drops the extension's dot, so L".txt" gives L"QuillmereTesttxt". It is built from
// the member because the parameter has been moved from, which relies on extension_ being declared
// first.
FileAssociation::FileAssociation(std::wstring extension, const std::filesystem::path& program,
                                 std::wstring fallback)
    : extension_(std::move(extension)),
      testClass_(L"QuillmereTest" + extension_.substr(1)),
      previous_(std::move(fallback)) {
    wchar_t previous[256] = {};
    DWORD size = sizeof(previous);
    // The fallback stays in previous_ when there is no readable string value or when the value is
    // the test's own class, left by a killed run.
    if (::RegGetValueW(HKEY_CLASSES_ROOT, extension_.c_str(), nullptr, RRF_RT_REG_SZ, nullptr,
                       previous, &size) == ERROR_SUCCESS &&
        std::wstring_view(previous) != testClass_)
        previous_ = previous;
    SetClassesValue(extension_, testClass_);
    SetClassesValue(testClass_ + L"\\shell\\open\\command",
                    L"\"" + program.wstring() + L"\" \"%1\"");
}

SchemeHandler::SchemeHandler(const std::wstring& scheme, const std::filesystem::path& program,
                             std::wstring fallback)
    : commandKey_(scheme + L"\\shell\\open\\command"), previous_(std::move(fallback)) {
    const std::wstring command = L"\"" + program.wstring() + L"\" \"%1\"";
    wchar_t previous[2048] = {};
    DWORD size = sizeof(previous);
    // A command that already names this program's file is taken as a leftover, and the fallback is
    // kept. The test is on the file name alone, since the folder differs from run to run.
    if (::RegGetValueW(HKEY_CLASSES_ROOT, commandKey_.c_str(), nullptr, RRF_RT_REG_SZ, nullptr,
                       previous, &size) == ERROR_SUCCESS &&
        std::wstring_view(previous).find(program.filename().wstring()) == std::wstring_view::npos)
        previous_ = previous;
    SetClassesValue(commandKey_, command);
}

SchemeHandler::~SchemeHandler() {
    SetClassesValue(commandKey_, previous_);
}

FileAssociation::~FileAssociation() {
    // With nothing to put back, the extension's whole key goes; otherwise only its default value
    // is rewritten. The test class is deleted last, when the extension no longer points to it.
    if (previous_.empty())
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, extension_.c_str());
    else
        SetClassesValue(extension_, previous_);
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, testClass_.c_str());
}

}  // namespace quillmere::testing
