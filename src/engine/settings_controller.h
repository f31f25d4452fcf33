#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "platform/desktop.h"
#include "settings/browser_identity.h"
#include "settings/config_file.h"
#include "settings/config_keys.h"
#include "settings/slot_model.h"
#include "engine/settings_view.h"

namespace quillmere {

class TIconForm;
class IconWindowView;
class ListWindowView;

// The settings window's controller, which is also the controller of the whole program: it owns
// the slots, the start sequence, the clipboard-viewer membership and the settings file.
class TForm1 {
public:
    TForm1(Desktop& desktop, SettingsView& view);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // --- Life ----------------------------------------------------------------------------
    void FormCreate();  // the start sequence
    void FormShow();    // every time the window is shown
    // The first idle pass of the message loop; acts once, after the list window exists.
    void ApplicationEvents1Idle(bool listWindowCreated);
    // The program ends (exit or end of the Windows session): every setting is written and
    // the entries of slots that no longer exist are removed.
    void FormCloseQuery(const TIconForm& iconForm);
    void FormDestroy();
    // The settings window's own close button: validate, minimise, save the slots.
    void ImgCloseClick();
    // The tracker: finds the registered browser in front and places the icon window on it.
    void Timer1Timer();
    // The icon and list windows are created after the controller.
    void AttachWindows(TIconForm& iconForm, IconWindowView& iconWindow, ListWindowView& listWindow);

    // --- Control handlers (they ignore what the start-up itself puts into the controls) ---
    void LEBrowserNameChange(int slot, std::u16string name, int noHotKeyBrowserId);
    // Returns the item the combo box shows afterwards.
    int ComboBoxNoHotKeyBrowserChange(int chosen, TIconForm& iconForm);
    void RadioGroupIconPosModeClick(int index);
    void TrackBarIconPosChange(int position);

    // --- Hand-off ------------------------------------------------------------------------------
    // Starts the browser of the held hotkey, else the no-hotkey browser, with `url`; minimises
    // the browser it came from and waits until the hotkey is let go.
    void OpenInTargetBrowser(const std::u16string& url);
    // The same with `noHotKeyBrowser` taking the no-hotkey browser's place, as a pick in the
    // browser list does; the stored setting is never touched, even while the hand-off waits.
    void OpenInTargetBrowser(const std::u16string& url, int noHotKeyBrowser);

    // --- Clipboard-viewer chain --------------------------------------------------------------
    void WMDrawClipboard();
    std::intptr_t WMChangeCBChain(WindowHandle leaving, WindowHandle next);

    // --- Slots -------------------------------------------------------------------------------
    int CheckHotkeyDowned();
    std::u16string GetBrowserDisplayName(const std::u16string& executable) const;
    void ResizeSlotArrays(int count);
    void CheckBrowserExeFiles();
    std::u16string GetProcessExePath(ProcessId process);

    SlotModel& Slots() { return slots_; }
    const SlotModel& Slots() const { return slots_; }
    BrowserIdentity& Identity() { return identity_; }
    ConfigFile Config() const;
    int BrowserCount() const { return slots_.Count(); }
    SettingsView& View() { return view_; }

    // --- State fields ------------------------------------------------------------------------
    bool IsVista = false;
    std::uint32_t HotKeyChangeStartTime = 0;
    std::uint32_t BrowserSetStartTime = 0;
    std::int32_t SettingBrowserNo = 0;
    Point MouseDownPos;
    bool IsSelfShowOnStart = false;
    std::vector<InputRecord> KeyInputs;
    std::int32_t KeyInputCount = 0;
    WindowHandle FhNextClipboardViewer = 0;
    bool FReceiveFlag = false;
    bool IsBrowserChangingByNonConvert = false;
    std::uint32_t BrowserExeFilesCheckTime = 0;
    std::u16string Folda;  // the program folder, ending in a backslash
    bool IsStart = false;
    bool IsStartConfigComplete = false;
    bool IsBrowserChanging = false;
    std::int32_t IconFormRightMargin = config::kDefaultRightMargin;
    WindowHandle DefBrowserHWND = 0;
    std::int32_t DefBrowserID = -1;
    bool IsDefBrowserMinimized = false;
    std::int32_t IconPosMode = 0;
    bool IsEnding = false;

private:
    void WireStartSlots();
    void LoadSettings();
    void LoadSlot(const IniDocument& ini, int slot);
    void MigrateNonConvertHotkey(int slot);
    void LoadSlotPicture(int slot);
    void DetectDefaultBrowser();
    void WriteSlots(IniDocument& ini) const;
    void RemoveStaleIcons();
    int RecognizeBrowser(WindowHandle foreground);
    void PlaceIconWindow(WindowHandle browser, int slot, Rect* browserRect);
    void CloseIconAndListWindows();
    void RunHourlyExeCheck();
    // The copy gesture, one step of the tick: slot and rectangle are the tick's recognition.
    void CopyGestureStep(int slot, const Rect& browserRect);
    void AddKeyInput(std::uint8_t key, std::uint32_t flags);
    void SendCtrlShortcut(std::uint8_t key);

    Desktop& desktop_;
    SettingsView& view_;
    SlotModel slots_;
    BrowserIdentity identity_;
    TIconForm* iconForm_ = nullptr;
    IconWindowView* iconWindow_ = nullptr;
    ListWindowView* listWindow_ = nullptr;
};

}  // namespace quillmere
