/*
 * Builds a desk of three browsers for Quillmere, sends it addresses through a helper program and
 * reads back what its list shows and which browser was started. Prepare writes the settings and
 * points the link association at the program before anything runs. Quillmere then starts either
 * from the test or through the shell, and both ways fill windows_, which the list methods
 * dereference without a check, so one of the two must succeed first. Launches are read from each
 * browser's log, and TearDown ends what is left running.
 */
#include "link_desk.h"

namespace quillmere::testing {

namespace {

using namespace std::chrono_literals;

std::u16string Number(int value) {
    return ToU16(std::to_wstring(value));
}

std::wstring Quoted(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

}  // namespace

void LinkRoad::Prepare(const DeskOptions& options) {
    for (const wchar_t* name : {L"browserA.exe", L"browserB.exe", L"browserC.exe"})
        browsers_.push_back(folder_.InstallBrowser(name));
    std::u16string config = u"[NoHotKeyBrowser]\r\nID=" + Number(kSlotB) + u"\r\n";
    // The slot number is also the index into browsers_, so the install order above decides which
    // browser a slot gets.
    for (int slot = kSlotA; slot <= kSlotC; ++slot) {
        config += u"[ToBrowser" + Number(slot) + u"]\r\nExeName=" +
                  ToU16(browsers_[static_cast<std::size_t>(slot)]) + u"\r\n";
        if (slot == options.handBackSlot) config += u"Arguments=--hand-back\r\n";
        // Slot 1 gets Value=113 (VK_F1 is 112) and Name=F2.
        config += u"[HotKey" + Number(slot) + u"]\r\nValue=" + Number(VK_F1 + slot) +
                  u"\r\nName=F" + Number(slot + 1) + u"\r\n";
    }
    if (!options.rules.empty()) config += LinkRulesSections(options.rules, browsers_);
    if (options.cleanTrackingParameters || options.cleanRedirectWrappers)
        config +=
            LinkCleaningSection(options.cleanTrackingParameters, options.cleanRedirectWrappers);
    ASSERT_TRUE(folder_.WriteConfig(config));
    association_.emplace(Exe());
    ASSERT_TRUE(association_->Pointed());
    ASSERT_TRUE(XMovePointer(kPointerRest));
}

void LinkRoad::TearDown() {
    for (const auto& browser : browsers_)
        for (DWORD process : ProcessesRunning(browser)) TerminateProcessById(process);
    if (run_ && run_->Started()) (void)run_->EndSession();  // ended below if it did not
    // A Quillmere the shell started is no process of the test's own.
    for (DWORD process : ProcessesRunning(Exe())) TerminateProcessById(process);
}

std::optional<LaunchRecord> LinkRoad::WaitForAddressIn(int slot,
                                                       const std::wstring& address) const {
    // Only the last argument is compared, so switches placed before the address do not hinder a
    // match.
    return WaitForLaunchRecord(
        LaunchLogOf(Browser(slot)),
        [&](const LaunchRecord& record) {
            return !record.args.empty() && record.args.back() == address;
        },
        20s);
}

bool LinkRoad::StartQuillmere() {
    run_.emplace(folder_);
    // windows_ is set only once the settings window has shown; after a failed start it is not
    // renewed.
    if (!run_->Started() || !run_->WaitForSettingsWindow()) return false;
    windows_.emplace(run_->Exe().Id());
    return true;
}

std::optional<DWORD> LinkRoad::AdoptTheQuillmereTheShellStarted() {
    std::vector<DWORD> started;
    const bool running = WaitUntil(
        [&] {
            started = ProcessesRunning(Exe());
            return !started.empty();
        },
        20s);
    // With two processes at the deciding poll there is no telling which one to watch, so that
    // counts as failure too.
    if (!running || started.size() != 1) return std::nullopt;
    windows_.emplace(started.front());
    return started.front();
}

std::optional<Process> LinkRoad::OpenThroughTheShell(const std::vector<std::wstring>& addresses,
                                                     const wchar_t* command) {
    std::wstring commandLine =
        Quoted((BinFolder() / L"helpers" / L"driver.exe").wstring()) + L" " + command;
    for (const std::wstring& address : addresses) commandLine += L" " + Quoted(address);
    return Process::Launch(commandLine);
}

bool LinkRoad::OpenLink(const std::wstring& address) {
    // Success means that the driver ended with code 0 within 20 seconds; the list or a browser may
    // still be on its way, so callers wait for those separately.
    auto driver = OpenThroughTheShell({address});
    return driver && driver->WaitForExit(20s) && driver->ExitCode() == 0u;
}

std::wstring LinkRoad::ListTexts() const {
    std::wstring all;
    for (const std::wstring& row : windows_->ListRows()) all += row + L"\n";
    const auto list = windows_->List();
    if (!list) return all;
    // Only direct children are walked, in z-order from the top.
    for (HWND child = ::GetWindow(list->handle, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT))
        all += ControlText(child) + L"\n";
    return all;
}

std::string LinkRoad::ListState() const {
    const auto front = DescribeWindow(::GetForegroundWindow());
    return std::string("list ") + (windows_->ListVisible() ? "open" : "not open") +
           (windows_->ListHasTheKeyboard() ? ", with the keyboard" : ", without the keyboard") +
           "; in front: " + (front ? WideToUtf8(front->className + L" " + front->title) : "-") +
           "\n" + WideToUtf8(ListTexts());
}

bool LinkRoad::WaitForListShowing(const std::wstring& shown, Milliseconds timeout) const {
    // All three conditions must hold in the same poll. An empty text is found in any string, so it
    // asks only for an open list with the keyboard.
    return WaitUntil(
        [&] {
            return windows_->ListVisible() && windows_->ListHasTheKeyboard() &&
                   ListTexts().find(shown) != std::wstring::npos;
        },
        timeout);
}

bool LinkRoad::WaitForListClosed() const {
    // A list that has not opened yet counts as closed at once.
    return WaitUntil([&] { return !windows_->ListVisible(); }, 10s);
}

}  // namespace quillmere::testing
