#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quillmere_version.h"

// Every text the program shows, kept in one table keyed by role, in each language the program
// speaks. The language is fixed once at start from the user's UI language; names the program
// finds things by (files, Config.ini, the mutex, the Startup shortcut) never come from here.

namespace quillmere {

enum class Language { Japanese, English };

// Windows' rule: the user's UI language picks the texts. Japanese when its primary language is
// Japanese (whatever the sublanguage), English for every other language.
Language LanguageForUiLanguage(std::uint16_t langId);

enum class TextId {
    ProductName,
    AlreadyRunning,
    RegisterTwoBrowsers,
    NoHotKeyLabel,
    IconPosLabel,
    BrowserPrefix,  // + slot number
    SetBrowserHint,
    NonConvertMigration,  // {} is the slot name
    ExeMissing,           // {} is the slot caption
    SetHotkey,            // {} is the slot caption
    BrowserChangeFailed,
    BrowserStartFailed,
    ConfigWriteFailed,  // + the file's path
    ConfigUnreadable,
    ConfigReadOnly,
    ConfigWriteFailedAtSessionEnd,
    SavingSettings,
    WindowCreationFailed,
    WindowCannotOpen,  // the About window or the list, made when first shown
    EdgeUrlRefused,    // {} is the variable's name
    CopyKeysRefused,

    // Settings window.
    SettingsTitle,
    RegisteredBrowsers,
    Register,
    Delete,
    Change,
    NameLabel,
    ExeLabel,
    HotkeyLabel,
    // A slot's launch options: the field names the profile for a browser of a known family and
    // the free arguments for any other; the private window is a check box, the caption names both.
    ProfileLabel,
    ArgumentsLabel,
    PrivateWindowLabel,
    CaptionOptionsOpen,  // caption + open + profile + separator + private + close
    CaptionOptionsSeparator,
    CaptionOptionsClose,
    Add,
    NoHotKeyGroup,
    IconPosGroup,
    IconPosRadioCaption,
    IconPosInside,
    IconPosOutsideLeft,
    IconPosOutsideRight,
    ShowHelpHint,
    CloseHint,

    // Settings window: adding, deleting, hotkey capture, registration capture.
    DeleteQuestion,  // {} is the slot caption
    HotkeyCapturePrompt,
    CtrlRefused,
    NonConvertRefused,
    HotkeyNameFailed,
    HotkeyTaken,  // {} is the key's "[name]"
    RegisterCapturePrompt,
    BrowserAlreadyRegistered,
    SlotBoundReached,
    // The picker of the installed browsers, opened from the settings window.
    FindBrowsers,
    FindBrowsersHint,
    PickerTitle,
    PickerPrompt,
    PickerRegister,
    PickerClose,
    PrivateWindow,
    NoInstalledBrowsers,
    NoSlotForPickedBrowser,

    // The icon menu and the Startup shortcut.
    MenuStartup,
    MenuShowBrowsers,
    MenuClearOnSwitch,
    MenuClearClipboard,
    MenuSettings,
    MenuCloseMenu,
    MenuHelp,
    MenuVersion,
    MenuExit,
    StartupRegistered,
    StartupRegisterFailed,
    StartupRemoved,
    StartupRemoveFailed,
    ReadMe,      // the ReadMe file of this language, beside the exe
    OpenFailed,  // + the document or address the shell could not open

    // The About window and its version check.
    AboutTitle,
    CheckingVersion,
    CannotConnect,
    LatestVersion,
    NotLatestVersion,
    DownloadLatest,

    // The list window, the floating icon's hint and a browser known by its file name.
    CloseList,
    HintOpen,    // {} is the quoted source
    HintShowIn,  // {} is the browser name
    InternetExplorerName,

    // Starts that are refused rather than made unlike what was asked.
    BatchFileArgumentsRefused,
    CommandLineTooLong,
    // Started with "Run as administrator".
    ElevatedDropsBlocked,

    // The program is never a browser of its own slots.
    SlotHoldsProgramItself,  // {} is the slot's caption
    // Links handed over by another program.
    LinkRefused,      // {} is the address
    LinkNoBrowser,    // {} is the address, left on the clipboard
    LinkStartFailed,  // {} is the address, left on the clipboard
    LinkNotKept,      // {} is the address, which the clipboard would not take either
    LinksWaiting,     // {} is how many links wait after the one the list is open for
    // Quillmere registered as a browser Windows hands links to.
    MenuBrowserForLinks,
    BrowserForLinksButton,
    BrowserForLinksHint,
    BrowserDescription,  // what Default apps says of the program
    RegisteredChooseInApplicationPage,
    RegisteredChooseInDefaultApps,
    RegisterAsBrowserFailed,
    RemoveRegistrationQuestion,
    RegistrationRemoved,
    RemoveRegistrationFailed,
    RegistrationCorrectionFailed,
    // A link the handing process could not hand over.
    LinkNotTaken,           // the running Quillmere did not take the address in time
    LinkRefusedByElevated,  // the running Quillmere is elevated, this start is not
    LinkTooLong,
    LinkNotOnClipboard,  // {} is the address
    // Shift + a pick in a link's list remembers the site's browser.
    ListRemembers,         // {} is the site
    ListRemembersNothing,  // the link names no site
    RememberNoSite,        // after the pick: opened, nothing remembered
    RememberRulesFull,     // after the pick: opened, no room for another rule

    // Cleaning addresses: the icon menu's two choices.
    MenuRemoveTracking,
    MenuOpenRedirectTargets,
    // The rules window: the user's link rules, edited and tried out.
    MenuLinkRules,
    LinkRulesButton,
    LinkRulesButtonHint,
    RulesTitle,
    RulesListLabel,
    RulesPatternHeading,
    RulesProgramHeading,
    RulesBrowserHeading,
    RulesAdd,
    RulesEdit,
    RulesDelete,
    RulesMoveUp,
    RulesMoveDown,
    RulesClose,
    RulesEditorAdding,
    RulesEditorEditing,
    RulesPatternLabel,
    RulesProgramLabel,
    RulesBrowserLabel,
    RulesSave,
    RulesCancel,
    RulesTestAddressLabel,
    RulesTestProgramLabel,
    RulesAnyProgram,
    RulesBrowserGone,
    RulesDamaged,
    RulesBadPattern,  // {} is the pattern as typed
    RulesBadProgram,  // {} is the program as typed
    RulesChooseBrowser,
    RulesNoBrowser,
    RulesFull,
    RulesDamagedNotEditable,
    RulesTestWinner,      // {} is the browser
    RulesTestNoRule,      // {} is the browser the icon opens
    RulesTestOneBrowser,  // {} is the only browser registered
    RulesTestNotAnAddress,

    Count  // not a text: how many there are
};

namespace texts {

// The table itself: the text for `id` in `language`, empty only if one is missing.
std::u16string_view In(Language language, TextId id);
std::u16string_view Japanese(TextId id);
std::u16string_view English(TextId id);

// Fixed at start, before the first text is shown (Japanese until then).
// `text` with its first "{}" replaced by `value` (which is not searched in turn).
std::u16string Filled(std::u16string_view text, std::u16string_view value);
void Use(Language language);
Language Current();

// The Startup shortcut's file name: one name whatever the language, so a shortcut made in one is
// found and replaced in the other.
inline constexpr char16_t kShortcutName[] = u"クイルメア";
// The version caption is also what the author's page is searched for, so it is one text.
inline constexpr char16_t kVersionCaption[] = u"Ver " QUILLMERE_VERSION_TEXT "  ";
// Not among the program's historic texts: the year and the author's name are this build's.
inline constexpr char16_t kNotice[] = u"(C) 2026 Quillmere";

}  // namespace texts

// The text for `id` in the language fixed at start.
std::u16string Text(TextId id);
// A text with a place for one value ("{}" in the table, where each language's word order puts
// it), given that value.
std::u16string Text(TextId id, std::u16string_view value);

}  // namespace quillmere
