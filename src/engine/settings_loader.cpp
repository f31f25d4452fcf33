#include "engine/settings_loader.h"

#include "core/browser_rules.h"
#include "core/own_executable.h"
#include "core/text_case.h"
#include "core/texts.h"
#include "engine/messages.h"
#include "settings/config_schema.h"

namespace quillmere {

namespace {

// Where Windows keeps the user's choice for a file type: the newer key first, which a Windows
// that has it reads instead of the older one.
constexpr const char16_t* kHtmlChoiceKeys[] = {
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.html\\UserChoiceLatest",
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.html\\UserChoice"};
constexpr std::size_t kMaxProgIdChars = 256;

}  // namespace

SettingsLoader::SettingsLoader(Roles desktop, SettingsView& settingsWindow, SlotModel& slots,
                               BrowserIdentity& identity, SettingsStore& store,
                               IconPlacementSettings& placement)
    : shell_(desktop),
      files_(desktop),
      dialogs_(desktop),
      registry_(desktop),
      settingsWindow_(settingsWindow),
      slots_(slots),
      identity_(identity),
      store_(store),
      placement_(placement) {}

void SettingsLoader::PrepareDefaultSlots() {
    slots_.Resize(config::kDefaultCount);
    settingsWindow_.AddSlotPanels(0);
    // Function key codes are consecutive, so slot 0 gets F1 and slot 2 gets F3.
    for (int slot = 0; slot < config::kDefaultCount; ++slot)
        slots_.SetHotkey(slot, vk::kF1 + slot, FunctionKeyLabel(slot));
}

void SettingsLoader::LoadStoredSettings(const IniDocument& ini) {
    const config::StoredCount count = config::ReadCount(ini);
    firstUnloadedSlot_ = count.firstUnloadedSlot;
    if (count.slots > config::kDefaultCount) {
        slots_.Resize(count.slots);
        settingsWindow_.AddSlotPanels(config::kDefaultCount);
    }
    for (int slot = 0; slot < slots_.Count(); ++slot) LoadSlot(ini, slot);

    placement_.SetChoice(PlacementFromStored(config::ReadIconPosMode(ini)));
    settingsWindow_.ShowPlacementChoice(placement_.Choice());
    placement_.SetRightMargin(config::ReadRightMargin(ini));
}

void SettingsLoader::LoadSlot(const IniDocument& ini, int slot) {
    BrowserSlot stored = config::ReadSlot(ini, slot, slots_.Count());
    slots_.SetExeName(slot, std::move(stored.exeName));
    slots_.SetName(slot, std::move(stored.name));
    slots_.SetOptions(slot, std::move(stored.options));
    const std::int32_t hotkey = stored.hotkey;
    slots_.SetHotkey(slot, hotkey, std::move(stored.hotkeyLabel));
    if (hotkey == vk::kNonConvert) MigrateNonConvertHotkey(slot);  // no longer accepted

    if (slots_.IsRegistered(slot)) LoadSlotPicture(slot);
}

void SettingsLoader::MigrateNonConvertHotkey(int slot) {
    ShowInformation(dialogs_, settingsWindow_.Handle(),
                    Text(TextId::NonConvertMigration, slots_.At(slot).name));
    slots_.SetHotkey(slot, vk::kF1 + slot, FunctionKeyLabel(slot));
    UpdateConfig(dialogs_, store_, settingsWindow_.Handle(),
                 [&](IniDocument& ini) { config::WriteSlotHotkey(ini, slot, slots_.At(slot)); });
}

// A slot whose icon cannot be had starts without a picture: the settings window shows the
// application's icon for it, so a failure here needs no more handling.
void SettingsLoader::LoadSlotPicture(int slot) {
    const std::u16string& exe = slots_.At(slot).exeName;
    // Tested first because the marker stands in place of an executable's path. For other browsers
    // an icon file already kept for the slot goes before taking one from the executable.
    if (exe == kEdgeMarker) {
        (void)identity_.LoadSlotIcon(slot, identity_.EdgeIconPath());
    } else if (files_.FileExists(identity_.SlotIconPath(slot))) {
        (void)identity_.LoadSlotIcon(slot, identity_.SlotIconPath(slot));
    } else {
        (void)identity_.SaveIconFromExe(slot, exe);
    }
}

void SettingsLoader::RegisterDefaultBrowser() {
    const std::u16string executable = DefaultBrowserExecutable();
    // Set once, already resolved: every change is drawn by the settings window.
    const bool edge = IsEdgeLauncher(executable);
    slots_.SetExeName(0, edge ? std::u16string(kEdgeMarker) : executable);
    slots_.SetName(0, edge ? std::u16string(kEdgeMarker) : GetBrowserDisplayName(executable));
    // As at every start, a slot whose icon cannot be had is shown without a picture.
    if (!edge) {
        (void)identity_.SaveIconFromExe(0, executable);
    } else {
        // Best effort: the Edge slot's picture comes from Edge.ico, loaded just below.
        (void)files_.RemoveFile(identity_.SlotIconPath(0));
        (void)identity_.LoadSlotIcon(0, identity_.EdgeIconPath());
    }
    if (!slots_.At(0).name.empty()) settingsWindow_.SetFallbackChoice(0, slots_.At(0).name);
}

// The program, once the user made it the browser that links go to, opens no page itself: it hands
// each on to a slot. Taken for the default, it would fill slot 0 with itself, so then there is no
// default, as when nothing is associated. Its class is known by name too, for a choice that still
// names a copy of the program in a folder it has left.
std::u16string SettingsLoader::DefaultBrowserExecutable() {
    std::u16string executable = shell_.AssociatedExecutable(u".html");
    if (IsOwnExecutable(executable, shell_.ExecutablePath()) || IsProgramTheChosenHtmlHandler())
        return {};
    return executable;
}

bool SettingsLoader::IsProgramTheChosenHtmlHandler() {
    for (const char16_t* key : kHtmlChoiceKeys) {
        const std::optional<std::u16string> progId =
            registry_.RegistryString(RegistryRoot::CurrentUser, key, u"ProgId", kMaxProgIdChars);
        if (progId) return EqualsIgnoringCase(*progId, kLinkProgId);
    }
    return false;
}

}  // namespace quillmere
