#include "whole_road.h"

#include <string>

#include "core/utf16.h"

namespace quillmere::testing {

namespace {

using namespace std::chrono_literals;

// Below the icon window, which sits at A's top right.
constexpr POINT kClickInA{250, 320};  // from A's top left
constexpr wchar_t kNonConvert[] = L"Muhenkan";

std::u16string SlotNumber(int slot) {
    return Utf8ToUtf16(std::to_string(slot));
}

}  // namespace

WholeRoad::WholeRoad(WholeRoadOptions options) : options_(std::move(options)) {
    if (!options_.exe.empty())
        std::filesystem::copy_file(options_.exe, folder_.Path() / L"Quillmere.exe",
                                   std::filesystem::copy_options::overwrite_existing);
    for (const wchar_t* name : {L"browserA.exe", L"browserB.exe", L"browserC.exe"})
        browsers_.push_back(folder_.InstallBrowser(name));
    std::u16string config = u"[NoHotKeyBrowser]\r\nID=" + SlotNumber(kSlotB) + u"\r\n";
    config +=
        u"[IsDeleteURL]\r\nValue=" + SlotNumber(options_.clearUrlAfterHandOff ? 1 : 0) + u"\r\n";
    config += u"[IconPosMode]\r\nValue=" + SlotNumber(options_.iconPlacement) + u"\r\n";
    for (int slot = 0; slot < 3; ++slot) {
        config +=
            u"[ToBrowser" + SlotNumber(slot) + u"]\r\nExeName=" + ToU16(Browser(slot)) + u"\r\n";
        config += u"[HotKey" + SlotNumber(slot) + u"]\r\nValue=" + SlotNumber(VK_F1 + slot) +
                  u"\r\nName=F" + SlotNumber(slot + 1) + u"\r\n";
    }
    if (!options_.rules.empty()) config += LinkRulesSections(options_.rules, browsers_);
    // Without its Config.ini the road would be a different one: Open() reports it instead.
    if (folder_.WriteConfig(config)) run_.emplace(folder_);
}

WholeRoad::~WholeRoad() {
    CloseStartedBrowsers();
    if (run_ && run_->Started()) run_->EndSession();
}

bool WholeRoad::Open() {
    if (!run_ || !run_->Started() || !run_->WaitForSettingsWindow()) return false;
    std::wstring arguments = kPage;
    if (!options_.linkInA.empty()) {
        arguments += L" \"--link=" + options_.linkInA + L"\" \"--link-title=" +
                     options_.linkTitleInA + L"\"";
    }
    browserA_ = StartBrowserInFront(browsers_[kSlotA], arguments, L"browserA - ", options_.windowA,
                                    folder_.Path());
    return browserA_.has_value();
}

bool WholeRoad::BringAToFront() {
    return browserA_ && BringToFront(browserA_->window);
}

std::optional<POINT> WholeRoad::LinkInA() const {
    RECT client{};
    if (!browserA_ || !::GetClientRect(browserA_->window, &client)) return std::nullopt;
    // Where the fake browser draws its link: 20..320 across, 60..20 pixels above the bottom.
    POINT centre{170, client.bottom - 40};
    if (!::ClientToScreen(browserA_->window, &centre)) return std::nullopt;
    return centre;
}

bool WholeRoad::IsAMinimised() const {
    return browserA_ && ::IsIconic(browserA_->window) != FALSE;
}

std::optional<std::chrono::steady_clock::time_point> WholeRoad::CopyGestureInA() {
    HeldXKey nonConvert(kNonConvert, VK_NONCONVERT);
    if (!nonConvert.IsDown()) return std::nullopt;
    MovePointer(POINT{options_.windowA.left + kClickInA.x, options_.windowA.top + kClickInA.y});
    LeftButtonDown();
    // Held as a hand holds it, for three of the program's ticks.
    if (!HoldsThroughout([&] { return nonConvert.IsDown(); }, std::chrono::milliseconds(700)))
        return std::nullopt;
    // The key goes first: the button comes back at once, so the moment after it is the release.
    nonConvert.Release();
    LeftButtonUp();
    return std::chrono::steady_clock::now();
}

std::vector<LaunchRecord> WholeRoad::Launches(int slot) const {
    return ReadLaunchLog(LaunchLogOf(Browser(slot)));
}

bool WholeRoad::WaitForLaunches(int slot, std::size_t count, Milliseconds timeout) const {
    return WaitUntil([&] { return Launches(slot).size() >= count; }, timeout, 5ms);
}

void WholeRoad::CloseStartedBrowsers() {
    // By executable, not by window: a browser just started may not have shown its window yet.
    for (int slot : {kSlotB, kSlotC})
        for (DWORD process : ProcessesRunning(browsers_[static_cast<std::size_t>(slot)]))
            TerminateProcessById(process);
}

}  // namespace quillmere::testing
