/*
 * Shows the icon's menu and carries out what is chosen in it. PopUp sets the order: LinesToShow
 * adds the current checks and enabling to a fixed item table, Opening notes the browser in front
 * and tells the tracker that a menu is open, the view returns a command or none, and Closed clears
 * the tracker's flag, runs Choose and may bring the browser back. The option toggles change the
 * options in memory first and then store them through UpdateConfig. The startup item works from
 * the shortcut and the registered flag that LookForStartupShortcut fills.
 */
#include "engine/icon_menu.h"

#include <utility>

#include "core/launch_command.h"
#include "core/texts.h"
#include "engine/messages.h"
#include "engine/user_start.h"
#include "platform/clipboard_scope.h"
#include "settings/config_schema.h"

namespace quillmere {

namespace {

// The rows stand in the order in which they are passed to the view. LinesToShow decides by kind
// and command, so a new command needs a row here, a case in Choose and, if it opens a window, a
// place in OpensAWindow.
std::vector<MenuItem> ItemsIn(Language language) {
    using Kind = MenuItem::Kind;
    const auto text = [language](TextId id) { return std::u16string(texts::In(language, id)); };
    return {
        {Kind::Command, MenuCommand::Startup, text(TextId::MenuStartup)},
        {Kind::Command, MenuCommand::BrowserForLinks, text(TextId::MenuBrowserForLinks)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::ShowBrowsers, text(TextId::MenuShowBrowsers)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::RemoveTracking, text(TextId::MenuRemoveTracking)},
        {Kind::Command, MenuCommand::OpenRedirectTargets, text(TextId::MenuOpenRedirectTargets)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::ClearOnSwitch, text(TextId::MenuClearOnSwitch)},
        {Kind::Blank, std::nullopt, u" "},
        {Kind::Command, MenuCommand::ClearClipboard, text(TextId::MenuClearClipboard)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::Settings, text(TextId::MenuSettings)},
        {Kind::Command, MenuCommand::LinkRules, text(TextId::MenuLinkRules)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::CloseMenu, text(TextId::MenuCloseMenu)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::Help, text(TextId::MenuHelp)},
        {Kind::Blank, std::nullopt, u" "},
        {Kind::Command, MenuCommand::About, text(TextId::MenuVersion)},
        {Kind::Separator, std::nullopt, u"-"},
        {Kind::Command, MenuCommand::Exit, text(TextId::MenuExit)},
    };
}

}  // namespace

const std::vector<MenuItem>& IconMenuItems() {
    // Both lists are built on the first call and live until the program ends, so a reference
    // handed out stays valid when the language changes.
    static const std::vector<MenuItem> japanese = ItemsIn(Language::Japanese);
    static const std::vector<MenuItem> english = ItemsIn(Language::English);
    return texts::Current() == Language::Japanese ? japanese : english;
}

IconMenu::IconMenu(Roles desktop, MenuView& view, SettingsStore& store, const ProgramPhase& phase,
                   HandOffOptions& options, const SettingsView& settingsWindow,
                   IconWindowView& iconWindow, AboutWindowView& aboutWindow,
                   SettingsHandlers& settingsHandlers, ProgramEnd& end, BrowserList& browserList,
                   IconHint& hint, Tracker& tracker, BrowserRegistration& registration,
                   RulesWindowHandlers& rulesWindow)
    : windows_(desktop),
      windowActions_(desktop),
      clipboard_(desktop),
      shell_(desktop),
      files_(desktop),
      dialogs_(desktop),
      view_(view),
      store_(store),
      phase_(phase),
      options_(options),
      settingsWindow_(settingsWindow),
      iconWindow_(iconWindow),
      aboutWindow_(aboutWindow),
      settingsHandlers_(settingsHandlers),
      end_(end),
      browserList_(browserList),
      hint_(hint),
      tracker_(tracker),
      registration_(registration),
      rulesWindow_(rulesWindow),
      shortcut_(desktop) {}

// Keeps two answers apart: a shortcut that exists but is switched off leaves startupShortcut_ set
// and startupRegistered_ false. ToggleStartup then switches that one on instead of creating
// another.
void IconMenu::LookForStartupShortcut() {
    startupShortcut_ = shortcut_.Find(shell_.ExecutablePath(), shell_.StartupFolder());
    startupRegistered_ = startupShortcut_ && !shortcut_.IsSwitchedOff(*startupShortcut_);
}

bool IconMenu::PopUp(Point at) {
    const std::vector<MenuLine> lines = LinesToShow();
    Opening();
    const std::optional<MenuCommand> chosen = view_.PopUp(lines, at);
    iconWindow_.HideHintAndTargetImage();
    Closed(chosen);
    // True for any command the view returned, CloseMenu included; false when the menu ended
    // without one.
    return chosen.has_value();
}

std::vector<MenuLine> IconMenu::LinesToShow() {
    // Task Manager may have switched the shortcut since the last look.
    if (startupShortcut_) startupRegistered_ = !shortcut_.IsSwitchedOff(*startupShortcut_);
    const bool clipboardHoldsAnAddress = IsHandOverUrl(clipboard_.GetClipboardText());
    std::vector<MenuLine> lines;
    for (const MenuItem& item : IconMenuItems()) {
        MenuLine& line = lines.emplace_back(MenuLine{item});
        // Separators and blanks are disabled and commands enabled; ClearClipboard alone overrides
        // this below.
        line.enabled = item.kind == MenuItem::Kind::Command;
        if (item.command == MenuCommand::Startup) line.checked = startupRegistered_;
        if (item.command == MenuCommand::BrowserForLinks)
            line.checked = registration_.IsChosenForLinks();
        if (item.command == MenuCommand::ClearOnSwitch) line.checked = options_.ClearsClipboard();
        if (item.command == MenuCommand::RemoveTracking)
            line.checked = options_.Cleaning().trackingParameters;
        if (item.command == MenuCommand::OpenRedirectTargets)
            line.checked = options_.Cleaning().redirectWrappers;
        // Clearing is offered only when the clipboard holds an address the hand-off would take.
        if (item.command == MenuCommand::ClearClipboard) line.enabled = clipboardHoldsAnAddress;
    }
    return lines;
}

namespace {

// The commands after which the program leaves the front to the window they opened: the list,
// the settings and About windows, the ReadMe's editor, and the registration's boxes and Default
// apps.
bool OpensAWindow(const std::optional<MenuCommand>& command) {
    // A menu ended without a command compares unequal to all of these, so the browser is brought
    // back in that case too.
    return command == MenuCommand::ShowBrowsers || command == MenuCommand::Settings ||
           command == MenuCommand::About || command == MenuCommand::Help ||
           command == MenuCommand::BrowserForLinks || command == MenuCommand::LinkRules;
}

}  // namespace

// Has to run before the view shows the menu, while the foreground window is still the one the user
// worked in. A browser is noted only if it is the tracker's last one, is in front now and the icon
// is visible; otherwise Closed brings nothing back.
void IconMenu::Opening() {
    browserToReturnTo_.reset();
    const std::optional<TrackedBrowser>& browser = tracker_.LastBrowser();
    if (browser && iconWindow_.IsVisible() && windows_.GetForegroundWindow() == browser->window)
        browserToReturnTo_ = browser->window;
    tracker_.SetMenuOpen(true);
}

void IconMenu::Closed(std::optional<MenuCommand> chosen) {
    // Cleared before the command runs, so that whatever Choose opens meets a tracker that no
    // longer counts a menu as open.
    tracker_.SetMenuOpen(false);
    // Moved out of the member before Choose, so a menu opened while the command runs can note its
    // own browser without changing the one this call returns to.
    const std::optional<WindowHandle> browser = std::exchange(browserToReturnTo_, std::nullopt);
    if (chosen) Choose(*chosen);
    // The browser has no caret until it is active again; one that went away or was minimised
    // meanwhile is left as it is.
    if (browser && !OpensAWindow(chosen) && windows_.IsWindowVisible(*browser) &&
        !windows_.IsIconic(*browser))
        // A refusal leaves the browser behind the menu's owner, as a system menu would.
        (void)windowActions_.SetForegroundWindow(*browser);
}

void IconMenu::Choose(MenuCommand command) {
    // There is no default case, so a compiler that checks enum switches can point out a command
    // added without one.
    switch (command) {
        case MenuCommand::Startup:
            ToggleStartup();
            return;
        case MenuCommand::BrowserForLinks:
            registration_.Toggle(iconWindow_.Handle());
            return;
        case MenuCommand::ShowBrowsers:
            browserList_.Open();
            hint_.Show(HintTarget::HeldHotkeyOrFallback());
            return;
        case MenuCommand::ClearOnSwitch:
            ToggleClearOnSwitch();
            return;
        case MenuCommand::ClearClipboard:
            ClearClipboard();
            return;
        case MenuCommand::RemoveTracking:
            ToggleCleaning(&CleaningChoices::trackingParameters);
            return;
        case MenuCommand::OpenRedirectTargets:
            ToggleCleaning(&CleaningChoices::redirectWrappers);
            return;
        case MenuCommand::Settings:
            ShowSettings();
            return;
        case MenuCommand::LinkRules:
            rulesWindow_.Open();
            return;
        case MenuCommand::CloseMenu:
            return;
        case MenuCommand::Help:
            OpenReadMe({shell_, dialogs_}, iconWindow_.Handle(), store_.ProgramFolder());
            return;
        case MenuCommand::About:
            aboutWindow_.Show();
            return;
        case MenuCommand::Exit:
            end_.Exit();
            return;
    }
}

void IconMenu::OnTrayClick() {
    // A settings window already in its normal state is left alone, not shown and raised again.
    if (!settingsWindow_.IsNormalState()) ShowSettings();
}

// Three states lead to three paths: a registered shortcut is deleted, one that is switched off is
// switched on, and a missing one is created and then switched on. During the start the choice does
// nothing.
void IconMenu::ToggleStartup() {
    if (phase_.IsStarting()) return;
    const std::u16string executable = shell_.ExecutablePath();
    const std::u16string folder = shell_.StartupFolder();
    const WindowHandle owner = iconWindow_.Handle();
    if (startupRegistered_) {
        const bool deleted = shortcut_.Delete(executable, folder);
        ShowInformation(dialogs_, owner,
                        deleted ? Text(TextId::StartupRemoved) : Text(TextId::StartupRemoveFailed));
        // Both fields change together and only after a successful delete, so a failed one leaves
        // the menu still knowing the shortcut.
        if (deleted) {
            startupRegistered_ = false;
            startupShortcut_.reset();
        }
        return;
    }
    // A shortcut switched off is switched on where it is, not joined by a second one. A new one
    // is switched on too: a record left from an earlier shortcut of the same name holds it off.
    if (!startupShortcut_)
        startupShortcut_ = shortcut_.Create(executable, folder, texts::kShortcutName);
    // When Create gave nothing, the test stops before SwitchOn and the empty optional is not read.
    // When only switching on fails, startupShortcut_ stays set and the next attempt uses it again.
    const bool registered = startupShortcut_ && shortcut_.SwitchOn(*startupShortcut_);
    ShowInformation(
        dialogs_, owner,
        registered ? Text(TextId::StartupRegistered) : Text(TextId::StartupRegisterFailed));
    startupRegistered_ = registered;
}

void IconMenu::ToggleClearOnSwitch() {
    const bool clears = !options_.ClearsClipboard();
    options_.SetClearsClipboard(clears);
    // The start puts the stored value in place itself; only the user's choice is written.
    if (phase_.IsStarting()) return;
    // The lambda holds a copy of the new value, so what is written is what was set above.
    UpdateConfig(dialogs_, store_, iconWindow_.Handle(),
                 [clears](IniDocument& ini) { config::WriteClearsClipboard(ini, clears); });
}

// The pointer to member names the field to flip, which lets both cleaning commands share this
// method. Cleaning returns a copy, so the changed set has to be put back. With tracking removal on
// and redirect targets off, choosing the redirect command gives both on, and both are written.
void IconMenu::ToggleCleaning(bool CleaningChoices::*choice) {
    CleaningChoices choices = options_.Cleaning();
    choices.*choice = !(choices.*choice);
    options_.SetCleaning(choices);
    // A change made during the start stays in memory, as in ToggleClearOnSwitch.
    if (phase_.IsStarting()) return;
    UpdateConfig(dialogs_, store_, iconWindow_.Handle(),
                 [choices](IniDocument& ini) { config::WriteCleaningChoices(ini, choices); });
}

void IconMenu::ClearClipboard() {
    // A named object, because the clipboard has to stay open until the text is set; a temporary
    // would end on this line. If it could not be opened, the choice has no effect and no message
    // appears.
    const ClipboardScope clipboard(clipboard_, settingsWindow_.Handle());
    // Open and owned: emptying it only fails when the system is out of memory.
    if (clipboard.IsOpen()) (void)clipboard_.SetClipboardText(u"");
}

// Shared by the Settings command and the tray click, which tests the window's state beforehand.
void IconMenu::ShowSettings() {
    settingsHandlers_.ShowOverBrowser();
    // Only a z-order: a window left below others is still shown and in the taskbar.
    (void)windowActions_.SetTopmost(settingsWindow_.Handle(), true, 0);
}

}  // namespace quillmere
