#include "engine/settings_controller.h"

#include <algorithm>
#include <cstdlib>

#include "core/browser_rules.h"
#include "core/stale_entries.h"
#include "core/texts.h"
#include "core/utf16.h"
#include "engine/icon_form.h"
#include "platform/waiting.h"
#include "settings/config_keys.h"

namespace quillmere {

namespace {

constexpr std::int32_t kTrackBarMaximum = -280;
constexpr std::int32_t kExeCheckIntervalMs = 3599999;

std::u16string FolderOf(const std::u16string& path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string::npos ? std::u16string{} : path.substr(0, separator + 1);
}

}  // namespace

TForm1::TForm1(Desktop& desktop, SettingsView& view)
    : desktop_(desktop), view_(view), identity_(desktop, slots_, Folda) {}

ConfigFile TForm1::Config() const { return ConfigFile(desktop_, Folda + config::kFileName); }

void TForm1::FormCreate() {
    Folda = FolderOf(desktop_.ExecutablePath());
    if (!desktop_.DirectoryExists(identity_.DataFolder()))
        desktop_.CreateDirectories(identity_.DataFolder());

    IsStart = true;
    ResizeSlotArrays(config::kDefaultCount);
    view_.CreateBrowserPanels(0);
    WireStartSlots();

    // The slots have no names yet, so each item is the default caption.
    std::vector<std::u16string> comboItems;
    for (int slot = 0; slot < config::kDefaultCount; ++slot) comboItems.push_back(slots_.Caption(slot));
    view_.SetComboItems(comboItems);
    view_.SelectComboItem(config::kDefaultNoHotKeyBrowser);

    IconFormRightMargin = config::kDefaultRightMargin;
    IsVista = desktop_.OsMajorVersion() >= 6;

    FReceiveFlag = false;
    FhNextClipboardViewer = desktop_.SetClipboardViewer(view_.Handle());

    if (Config().Exists()) LoadSettings();
    desktop_.PumpMessages();

    std::int32_t widestMonitor = 0;
    for (const MonitorInfo& monitor : desktop_.Monitors())
        widestMonitor = std::max(widestMonitor, monitor.bounds.Width());
    view_.SetTrackBar(-widestMonitor, kTrackBarMaximum, -IconFormRightMargin);

    int registered = slots_.RegisteredCount();
    if (registered == 0) {
        DetectDefaultBrowser();
        if (slots_.IsRegistered(0)) registered = 1;
    }
    IsSelfShowOnStart = registered < 2;
    IsStartConfigComplete = true;
}

void TForm1::WireStartSlots() {
    for (int slot = 0; slot < config::kDefaultCount; ++slot)
        slots_.SetHotkey(slot, vk::kF1 + slot, FunctionKeyLabel(slot));
}

void TForm1::LoadSettings() {
    const IniDocument ini = Config().Read();
    const std::int32_t count =
        config::BoundSlotCount(ini.ReadInteger(config::kToBrowser, config::kCount,
                                               config::kDefaultCount));
    if (count > config::kDefaultCount) {
        ResizeSlotArrays(count);
        view_.CreateBrowserPanels(config::kDefaultCount);
    }
    for (int slot = 0; slot < BrowserCount(); ++slot) LoadSlot(ini, slot);

    IconPosMode = config::BoundIconPosMode(
        ini.ReadInteger(config::kIconPosMode, config::kValue, config::kDefaultIconPosMode));
    view_.SetIconPosSelection(IconPosMode);
    IconFormRightMargin = config::BoundMargin(ini.ReadInteger(
        config::kIconFormRightMargin, config::kValue, config::kDefaultRightMargin));
}

void TForm1::LoadSlot(const IniDocument& ini, int slot) {
    const std::u16string browserSection = config::ToBrowserSection(slot);
    slots_.SetExeName(slot, ini.ReadString(browserSection, config::kExeName, u""));
    slots_.SetName(slot, ini.ReadString(browserSection, config::kBrowserName, u""));

    const std::u16string hotkeySection = config::HotKeySection(slot);
    std::u16string label = ini.ReadString(hotkeySection, config::kName,
                                          config::DefaultHotkeyLabel(slot, BrowserCount()));
    const std::int32_t hotkey = ini.ReadInteger(hotkeySection, config::kValue,
                                                config::DefaultHotkeyValue(slot, BrowserCount()));
    slots_.SetHotkey(slot, hotkey, std::move(label));
    if (hotkey == vk::kNonConvert) MigrateNonConvertHotkey(slot);  // no longer accepted

    if (slots_.IsRegistered(slot)) LoadSlotPicture(slot);
}

void TForm1::MigrateNonConvertHotkey(int slot) {
    desktop_.ShowMessageBox(view_.Handle(),
                            texts::kNonConvertMigrationHead + slots_.At(slot).name +
                                texts::kNonConvertMigrationTail,
                            texts::kProductName, mb::kIconInformation);
    slots_.SetHotkey(slot, vk::kF1 + slot, FunctionKeyLabel(slot));

    const ConfigFile file = Config();
    IniDocument ini = file.Read();
    ini.WriteInteger(config::HotKeySection(slot), config::kValue, slots_.At(slot).hotkey);
    ini.WriteString(config::HotKeySection(slot), config::kName, slots_.At(slot).hotkeyLabel);
    file.Write(ini, view_.Handle());
}

void TForm1::LoadSlotPicture(int slot) {
    const std::u16string& exe = slots_.At(slot).exeName;
    if (exe == kEdgeMarker) {
        identity_.LoadSlotIcon(slot, identity_.EdgeIconPath());
    } else if (desktop_.FileExists(identity_.SlotIconPath(slot))) {
        identity_.LoadSlotIcon(slot, identity_.SlotIconPath(slot));
    } else {
        identity_.SaveIconFromExe(slot, exe);
    }
}

void TForm1::DetectDefaultBrowser() {
    const std::u16string executable = desktop_.AssociatedExecutable(u".html");
    // Set once, already resolved: every change is drawn by the settings window.
    const bool edge = IsEdgeLauncher(executable);
    slots_.SetExeName(0, edge ? std::u16string(kEdgeMarker) : executable);
    slots_.SetName(0, edge ? std::u16string(kEdgeMarker) : GetBrowserDisplayName(executable));
    if (!edge) {
        identity_.SaveIconFromExe(0, executable);
    } else {
        desktop_.RemoveFile(identity_.SlotIconPath(0));
        identity_.LoadSlotIcon(0, identity_.EdgeIconPath());
    }
    if (!slots_.At(0).name.empty()) view_.SetComboItem(0, slots_.At(0).name);
}

void TForm1::FormShow() {
    if (IsStart) {
        if (IsSelfShowOnStart)
            view_.ShowNormal();
        else
            view_.ShowMinimized();
    }
    if (view_.IsNormalState()) view_.FocusHotkeyEdit(0);
}

void TForm1::ApplicationEvents1Idle(bool listWindowCreated) {
    if (!IsStart || !listWindowCreated) return;
    if (!view_.IsNormalState()) {
        CheckBrowserExeFiles();
    } else {
        desktop_.ShowMessageBox(view_.Handle(), texts::kRegisterTwoBrowsers, texts::kProductName,
                                mb::kIconInformation);
    }
    view_.SetTimer1Enabled(true);
    IsStart = false;
}

void TForm1::RunHourlyExeCheck() {
    const std::uint32_t now = desktop_.TickCount();
    const std::int64_t sinceCheck = std::abs(
        static_cast<std::int64_t>(ElapsedSigned(now, BrowserExeFilesCheckTime)));
    if (sinceCheck > kExeCheckIntervalMs && !view_.IsNormalState()) CheckBrowserExeFiles();
}

void TForm1::LEBrowserNameChange(int slot, std::u16string name, int noHotKeyBrowserId) {
    if (!slots_.IsValid(slot)) return;
    slots_.SetName(slot, std::move(name));
    if (IsStart) return;
    view_.SetComboItem(slot, slots_.Caption(slot));
    view_.SelectComboItem(noHotKeyBrowserId);
}

int TForm1::ComboBoxNoHotKeyBrowserChange(int chosen, TIconForm& iconForm) {
    if (IsStart) return chosen;
    if (slots_.IsRegistered(chosen)) {
        iconForm.NoHotKeyBrowserID = chosen;
        return chosen;
    }
    // An unregistered browser cannot be the target: the current one stays if it can.
    if (slots_.IsRegistered(iconForm.NoHotKeyBrowserID)) {
        view_.SelectComboItem(iconForm.NoHotKeyBrowserID);
        return iconForm.NoHotKeyBrowserID;
    }
    return chosen;
}

void TForm1::RadioGroupIconPosModeClick(int index) {
    if (IsStart) return;
    IconPosMode = index;
    const ConfigFile file = Config();
    IniDocument ini = file.Read();
    ini.WriteInteger(config::kIconPosMode, config::kValue, index);
    file.Write(ini, view_.Handle());
}

void TForm1::TrackBarIconPosChange(int position) {
    if (IsStart) return;
    IconFormRightMargin = config::BoundMargin(-position);
}

void TForm1::CheckBrowserExeFiles() {
    BrowserExeFilesCheckTime = desktop_.TickCount();
    int lastReported = -1;
    for (int slot = 0; slot < BrowserCount(); ++slot) {
        const std::u16string& exe = slots_.At(slot).exeName;
        if (exe.empty() || exe == kEdgeMarker || desktop_.FileExists(exe)) continue;
        desktop_.ShowMessageBox(view_.Handle(), slots_.Caption(slot) + texts::kExeMissingTail,
                                texts::kProductName, mb::kIconInformation);
        lastReported = slot;
    }
    if (lastReported < 0) return;
    view_.ShowNormal();
    view_.FocusExeEdit(lastReported);
}

void TForm1::WriteSlots(IniDocument& ini) const {
    for (int slot = 0; slot < BrowserCount(); ++slot) {
        const BrowserSlot& s = slots_.At(slot);
        ini.WriteString(config::ToBrowserSection(slot), config::kExeName, s.exeName);
        ini.WriteString(config::ToBrowserSection(slot), config::kBrowserName, s.name);
        ini.WriteInteger(config::HotKeySection(slot), config::kValue, s.hotkey);
        ini.WriteString(config::HotKeySection(slot), config::kName, s.hotkeyLabel);
    }
}

void TForm1::FormCloseQuery(const TIconForm& iconForm) {
    const ConfigFile file = Config();
    IniDocument ini = file.Read();
    ini.WriteInteger(config::kToBrowser, config::kCount, BrowserCount());
    WriteSlots(ini);
    ini.WriteInteger(config::kIconFormRightMargin, config::kValue, IconFormRightMargin);
    ini.WriteInteger(config::kNoHotKeyBrowser, config::kId, iconForm.NoHotKeyBrowserID);
    ini.WriteBool(config::kIsDeleteUrl, config::kValue, iconForm.MenuDeleteURLOnSwitchChecked);
    EraseStaleSections(ini, BrowserCount());
    if (!file.Write(ini, view_.Handle())) return;  // reported; the program still ends
    RemoveStaleIcons();
}

void TForm1::RemoveStaleIcons() {
    const std::u16string data = identity_.DataFolder();
    for (const std::u16string& name : desktop_.ListFiles(data)) {
        if (IsStaleIconFile(name, BrowserCount())) desktop_.RemoveFile(data + u"\\" + name);
    }
}

void TForm1::ImgCloseClick() {
    for (int slot = 0; slot < BrowserCount(); ++slot) {
        if (!slots_.IsRegistered(slot) || slots_.At(slot).hotkey != -1) continue;
        desktop_.ShowMessageBox(view_.Handle(), slots_.Caption(slot) + texts::kSetHotkeyTail,
                                texts::kProductName, mb::kIconInformation);
        view_.FocusChangeHotkeyButton(slot);
        return;
    }
    view_.ShowMinimized();
    if (IsDefBrowserMinimized && DefBrowserHWND != 0) {
        desktop_.ShowWindow(DefBrowserHWND, ShowCommand::ShowNormal);
        IsDefBrowserMinimized = false;
    }
    const ConfigFile file = Config();
    IniDocument ini = file.Read();
    WriteSlots(ini);
    file.Write(ini, view_.Handle());
}

void TForm1::FormDestroy() {
    // Leave the chain even as its last member, so the system drops this window from it.
    desktop_.ChangeClipboardChain(view_.Handle(), FhNextClipboardViewer);
}

std::intptr_t TForm1::WMChangeCBChain(WindowHandle leaving, WindowHandle next) {
    if (FhNextClipboardViewer == leaving) {
        FhNextClipboardViewer = next;
        return 0;
    }
    return desktop_.SendWindowMessage(FhNextClipboardViewer, wm::kChangeCbChain, leaving,
                                      static_cast<std::intptr_t>(next));
}

int TForm1::CheckHotkeyDowned() {
    for (int slot = 0; slot < BrowserCount(); ++slot) {
        const std::int32_t hotkey = slots_.At(slot).hotkey;
        if (hotkey <= 0 || desktop_.GetKeyState(hotkey) >= 0) continue;
        return slots_.IsRegistered(slot) ? slot : -1;  // the lowest held slot decides
    }
    return -1;
}

std::u16string TForm1::GetBrowserDisplayName(const std::u16string& executable) const {
    return quillmere::GetBrowserDisplayName(executable);
}

void TForm1::ResizeSlotArrays(int count) { slots_.Resize(count); }

std::u16string TForm1::GetProcessExePath(ProcessId process) {
    return identity_.GetProcessExePath(process, IsVista);
}

}  // namespace quillmere
