#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "core/version_check.h"
#include "engine/about_window_view.h"
#include "platform/win32/scoped_win.h"
#include "platform/win32/win32_http_head.h"
#include "platform/win32/worker_thread.h"
#include "ui/bevel_label.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace quillmere::ui {

// The About window: the program's icon, name, version and notice, the author's page as a link,
// and whether this version is still the newest the author publishes. The check runs on a worker
// thread each time the window is shown, so the window paints and answers at once however slowly
// the author's server answers. The window owns its workers: it waits for those still running
// when it goes, which is at most the check's budget, since every request ends within it.
class AboutWindow final : public Window, public AboutWindowView {
  public:
    // The result of a check arrives as this message: wParam the check's number, lParam the
    // UpdateStatus.
    static constexpr UINT kCheckDone = WM_APP + 31;

    AboutWindow(const Theme& theme, std::u16string authorPage);
    ~AboutWindow() override;
    // Before the first show: the engine places the window and opens its pages.
    void Bind(AboutWindowEvents& events) { events_ = &events; }
    // The window is made the first time it is shown: most runs never show it.
    void Show() override;
    WindowHandle Handle() const override;

    UpdateStatus Status() const { return status_; }

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PaintContent(HDC dc, const RECT& client) override;

  private:
    bool Create();
    void CreateControls();
    void FitToDpi(UINT dpi);
    void ApplyDpi(UINT dpi);
    void StartCheck();
    void ForgetFinishedChecks();
    void ShowStatus(UpdateStatus status);
    RECT LinkRect() const;
    void SetLinkHot(bool hot);
    void DrawDownloadButton(const DRAWITEMSTRUCT& item);

    const Theme& theme_;
    std::u16string authorPage_;
    AboutWindowEvents* events_ = nullptr;
    UINT dpi_ = 96;
    UpdateStatus status_ = UpdateStatus::Checking;
    std::uintptr_t checkNumber_ = 0;
    bool linkHot_ = false;
    // One session for every check of the run, made at the first.
    std::unique_ptr<win32::WinHttpHead> http_;
    // A check of an earlier showing may still run while the next starts: each has a thread of
    // its own, which says when its last step is done. All are joined before http_ goes.
    struct Check {
        win32::WorkerThread worker;
        std::atomic<bool> finished{false};
    };
    std::list<Check> checks_;

    BevelLabel title_;
    BevelLabel version_;
    BevelLabel notice_;
    HWND downloadButton_ = nullptr;
    HWND statusLabel_ = nullptr;  // sizes itself to its text
    win32::UniqueIcon icon_;
    win32::UniqueIcon captionIcon_;  // the window class's icons
    win32::UniqueIcon smallIcon_;
    win32::UniqueGdi<HFONT> statusFont_;  // Tahoma 13 px
    win32::UniqueGdi<HFONT> linkFont_;    // Tahoma 13 px
    win32::UniqueGdi<HFONT> buttonFont_;  // Tahoma 12 px
};

// The author's page this build asks, unless the environment names another usable one
// (QUILLMERE_AUTHOR_PAGE, for tests against a local server).
std::u16string AuthorPage();

}  // namespace quillmere::ui
