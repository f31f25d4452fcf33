#include <gtest/gtest.h>

#include "core/utf16.h"
#include "quillmere_session.h"

namespace quillmere::testing {
namespace {

using namespace std::chrono_literals;

constexpr wchar_t kPage[] = L"https://example.com/road?a=1&b=%22x%22";

// Three fake browsers A, B, C in slots 0, 1, 2 (F1, F2, F3), B the no-hotkey browser; Quillmere
// running minimised and A in front showing kPage.
class WholeRoad {
public:
    WholeRoad() {
        for (const wchar_t* name : {L"browserA.exe", L"browserB.exe", L"browserC.exe"})
            browsers_.push_back(folder_.InstallBrowser(name));
        std::u16string config = u"[NoHotKeyBrowser]\r\nID=1\r\n";
        for (int slot = 0; slot < 3; ++slot)
            config += u"[ToBrowser" + Utf8ToUtf16(std::to_string(slot)) + u"]\r\nExeName=" +
                      ToU16(browsers_[slot].wstring()) + u"\r\n";
        folder_.WriteConfig(config);
        run_.emplace(folder_);
    }
    ~WholeRoad() {
        if (run_ && run_->Started()) run_->EndSession();
    }

    bool OpenA() {
        browserA_ = Process::Launch(L"\"" + browsers_[0].wstring() + L"\" " + kPage, folder_.Path());
        const auto window = FindWindowByTitle(L"browserA - ", 20s);
        if (!browserA_ || !window) return false;
        windowA_ = window->handle;
        return SetWindowRect(windowA_, RECT{150, 80, 950, 580}) && BringToFront(windowA_);
    }

    std::vector<LaunchRecord> Launches(int slot) const {
        std::filesystem::path log = browsers_[slot];
        log.replace_extension(L".log");
        return ReadLaunchLog(log);
    }

    QuillmereRun& Run() { return *run_; }

private:
    ProgramFolder folder_;
    std::vector<std::filesystem::path> browsers_;
    std::optional<QuillmereRun> run_;
    std::optional<Process> browserA_;
    HWND windowA_ = nullptr;
};

TEST(CopyGesture, UrlCopiedByHandStartsNothing) {
    WholeRoad road;
    ASSERT_TRUE(road.Run().WaitForSettingsWindow().has_value());
    ASSERT_TRUE(road.OpenA());
    ASSERT_TRUE(WriteClipboardText(kPage));
    Sleep(1500);
    EXPECT_TRUE(road.Launches(1).empty());
    EXPECT_TRUE(road.Launches(2).empty());
}

}  // namespace
}  // namespace quillmere::testing
