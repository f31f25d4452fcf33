#pragma once

#include <windows.h>

#include <vector>

#include "engine/picker_entry.h"
#include "engine/settings_events.h"
#include "platform/win32/scoped_win.h"
#include "ui/theme.h"
#include "ui/window.h"

namespace quillmere::ui {

// The installed browsers, their profiles and private windows, one line each with its icon; an
// entry a slot holds already is greyed. The register button or a double click passes the chosen
// line on to the engine, which closes the window once a slot took it.
class BrowserPickerWindow final : public Window {
  public:
    explicit BrowserPickerWindow(const Theme& theme) : theme_(theme) {}

    // Owned by the settings window, which it stays in front of.
    bool Create(HWND owner, SettingsEvents& events);
    void Show(const std::vector<PickerEntry>& entries);
    void Close();

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void ApplyDpi(UINT dpi);
    void LoadIcons();
    void PickSelected();
    void OnDrawItem(const DRAWITEMSTRUCT& item);
    int Scaled(int pixels) const;

    const Theme& theme_;
    SettingsEvents* events_ = nullptr;  // set by Create, before the first message
    HWND owner_ = nullptr;
    UINT dpi_ = 96;
    std::vector<PickerEntry> entries_;
    std::vector<win32::UniqueIcon> icons_;  // one per entry; none: the program's icon
    win32::UniqueIcon appIcon_;             // the window class's icon
    win32::UniqueIcon
        linePicture_;  // the program's icon at a line's size, for an entry without one
    HWND prompt_ = nullptr;
    HWND list_ = nullptr;
    HWND registerButton_ = nullptr;
    HWND closeButton_ = nullptr;
    win32::UniqueGdi<HFONT> font_;
    win32::UniqueGdi<HFONT> listFont_;
};

}  // namespace quillmere::ui
