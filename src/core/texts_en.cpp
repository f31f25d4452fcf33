/*
 * Supplies the English half of the text table: a switch turns an id into a string literal, and
 * English wraps that literal in a view. texts::In picks this table when the language is English,
 * and Text copies the result or has Filled put a value in place of its first "{}". The literals
 * live as long as the program, so the views never dangle. A text without "{}" is shown as it
 * stands or has something appended by the caller, and that is why some texts end in a space or a
 * line break.
 */
#include "core/texts.h"

// The texts for every Windows whose UI language is not Japanese. A missing case is a build error
// (-Werror=switch).

namespace quillmere::texts {

namespace {

// The switch has no default label on purpose of the check named above: with one, the compiler
// would stop reporting an enumerator that has no case. Adding an id to TextId therefore means
// adding a case here.
const char16_t* EnglishOrNull(TextId id) {
    switch (id) {
        case TextId::ProductName:
            return u"Quillmere";
        case TextId::AlreadyRunning:
            return u"Quillmere is already running.\rLook for its icon in the notification area.";
        // Adjacent literals are joined with nothing between them, so each piece must carry its own
        // space at the break: "can be " and "registered" would otherwise run together.
        case TextId::RegisterTwoBrowsers:
            return u"Register two or more browsers.\r\nA browser already registered can be "
                   u"registered again.";
        case TextId::NoHotKeyLabel:
            return u"(Only a registered browser can be chosen.)";
        case TextId::IconPosLabel:
            return u"Position from the left when inside the browser window:\r\n(Too far to the "
                   u"left, the icon may be out of sight.)";
        // The closing space is part of the text, since the slot number is appended directly: slot
        // 3 becomes "Browser 3".
        case TextId::BrowserPrefix:
            return u"Browser ";
        case TextId::SetBrowserHint:
            return u"Start the browser you want to register, then click this button and follow the "
                   u"instructions on the screen.";
        // The place for the value may stand anywhere in the sentence. With "Browser 2" the second
        // line ends "change the hotkey of Browser 2.", so the full stop belongs here and not in
        // the value.
        case TextId::NonConvertMigration:
            return u"The [No Convert] key can no longer be a hotkey.\r\nOpen the settings and "
                   u"change the hotkey of {}.";
        case TextId::ExeMissing:
            return u"The program file of {} cannot be found.\r\nRegister the browser again in the "
                   u"settings.";
        case TextId::SetHotkey:
            return u"Set a hotkey for {}.";
        case TextId::BrowserChangeFailed:
            return u"Could not open the page in the other browser.";
        case TextId::BrowserStartFailed:
            return u"Could not start the browser.";
        // Has no "{}": the path is appended after the text, and the closing \r\n puts it on a line
        // of its own. Passing the path as a value to Text would lose it, because Filled returns a
        // text without a place unchanged.
        case TextId::ConfigWriteFailed:
            return u"Could not write to the settings file.\r\n";
        case TextId::ConfigUnreadable:
            return u"The settings file could not be read, so Quillmere will not write to it until "
                   u"it exits.\r\n";
        case TextId::ConfigReadOnly:
            return u"The settings file is read-only, so Quillmere will not write to it until it "
                   u"exits.\r\n";
        case TextId::ConfigWriteFailedAtSessionEnd:
            return u"Could not write to the settings file as Windows was shutting down.\r\n";
        case TextId::SavingSettings:
            return u"Saving settings.";
        case TextId::WindowCannotOpen:
            return u"The window could not be opened.";
        case TextId::WindowCreationFailed:
            return u"Quillmere cannot start because a window could not be created.";
        // Only the two characters "{}" are replaced, so the percent signs around them stay: the
        // value PATH is shown as "%PATH%". The texts are not printf formats, and a percent sign
        // needs no doubling.
        case TextId::EdgeUrlRefused:
            return u"This URL could not be passed to Microsoft Edge.\r\nThe \"%{}%\" in it would "
                   u"be replaced by the value of an environment variable.";
        // Windows does not let a program send keys to one that runs with higher rights, which is
        // why the advice singles out a browser run as administrator.
        case TextId::CopyKeysRefused:
            return u"Could not copy the URL because keys could not be sent to the browser.\r\nIf "
                   u"the browser runs as administrator, copy the URL yourself, then click the "
                   u"icon.";
        case TextId::SettingsTitle:
            return u"Quillmere settings";
        case TextId::RegisteredBrowsers:
            return u"Registered browsers";
        case TextId::Register:
            return u"Register";
        case TextId::Delete:
            return u"Delete";
        case TextId::Change:
            return u"Change";
        case TextId::NameLabel:
            return u"Name:";
        case TextId::ExeLabel:
            return u"Program file:";
        case TextId::HotkeyLabel:
            return u"Hotkey:";
        case TextId::ProfileLabel:
            return u"Profile:";
        case TextId::ArgumentsLabel:
            return u"Arguments:";
        case TextId::PrivateWindowLabel:
            return u"Private";
        // This text and the next two are joined around the options in a slot's caption. The space
        // before the bracket parts it from the name: for a profile "Work" and the private text
        // "Private", the caption "Edge" becomes "Edge (Work, Private)".
        case TextId::CaptionOptionsOpen:
            return u" (";
        case TextId::CaptionOptionsSeparator:
            return u", ";
        case TextId::CaptionOptionsClose:
            return u")";
        case TextId::Add:
            return u"Add browser";
        case TextId::NoHotKeyGroup:
            return u"Browser to switch to when no hotkey is pressed";
        case TextId::IconPosGroup:
            return u"Position of the icon on the browser";
        case TextId::IconPosRadioCaption:
            return u"Browser window:";
        case TextId::IconPosInside:
            return u"Inside";
        case TextId::IconPosOutsideLeft:
            return u"Outside left";
        case TextId::IconPosOutsideRight:
            return u"Outside right";
        case TextId::ShowHelpHint:
            return u"Show help";
        case TextId::CloseHint:
            return u"Close";
        case TextId::DeleteQuestion:
            return u"Remove {} from the registered browsers?";
        // The 10 seconds are fixed words, not a value filled in, so a change to the length of the
        // wait has to be repeated here. The same holds for the 30 seconds in
        // RegisterCapturePrompt.
        case TextId::HotkeyCapturePrompt:
            return u"Close this message, then press the key you want within 10 seconds.\r\nThe "
                   u"[Ctrl] and [No Convert] keys cannot be used.";
        case TextId::CtrlRefused:
            return u"The [Ctrl] key cannot be used.";
        case TextId::NonConvertRefused:
            return u"The [No Convert] key cannot be used.";
        case TextId::HotkeyNameFailed:
            return u"Could not set the hotkey.";
        // The value brings its own square brackets, so none are written here: "[F8]" gives "[F8]
        // is already in use."
        case TextId::HotkeyTaken:
            return u"{} is already in use.";
        case TextId::RegisterCapturePrompt:
            return u"Close this message, then bring the window of the browser you want to register "
                   u"to the front within 30 seconds.";
        case TextId::BrowserAlreadyRegistered:
            return u"This browser is already registered.";
        case TextId::FindBrowsers:
            return u"Find installed browsers";
        case TextId::FindBrowsersHint:
            return u"Register a browser, or one of its profiles, from those installed on this PC.";
        case TextId::PickerTitle:
            return u"Installed browsers";
        // Names the button by its caption, so the word in brackets must stay the same as
        // PickerRegister.
        case TextId::PickerPrompt:
            return u"Choose a browser and click [Register] (or double-click it).";
        case TextId::PickerRegister:
            return u"Register";
        case TextId::PickerClose:
            return u"Close";
        case TextId::PrivateWindow:
            return u"Private window";
        case TextId::NoInstalledBrowsers:
            return u"No installed browsers were found.";
        // The bound of 64 is spelled out here and again in SlotBoundReached; both must change with
        // the number of slots the program takes.
        case TextId::NoSlotForPickedBrowser:
            return u"No more browsers can be added (64 at most).\r\nDelete a browser you no longer "
                   u"need, then register.";
        case TextId::SlotBoundReached:
            return u"No more browsers can be added (64 at most).";
        // In the menu texts "&" underlines the next letter and makes it the access key. The
        // letters in use are W, B, L, U, S, C, H, A, X, O, T, G and R, the last four from the menu
        // texts further down. Each occurs once, which is why "C&lear" takes L while "&Close" has
        // C. A new or reworded entry needs a letter outside this set, or pressing the key no
        // longer picks one entry directly.
        case TextId::MenuStartup:
            return u"Start with &Windows";
        case TextId::MenuShowBrowsers:
            return u"Show registered &browsers";
        case TextId::MenuClearOnSwitch:
            return u"C&lear the copied URL after switching browsers";
        case TextId::MenuClearClipboard:
            return u"Clear the copied &URL from the clipboard";
        case TextId::MenuSettings:
            return u"&Settings";
        case TextId::MenuCloseMenu:
            return u"&Close this menu";
        case TextId::MenuHelp:
            return u"&Help";
        case TextId::MenuVersion:
            return u"&About Quillmere";
        case TextId::MenuExit:
            return u"E&xit";
        case TextId::StartupRegistered:
            return u"Quillmere will start with Windows.";
        case TextId::StartupRegisterFailed:
            return u"Could not add Quillmere to the Startup folder.";
        case TextId::StartupRemoved:
            return u"Quillmere will no longer start with Windows.";
        case TextId::StartupRemoveFailed:
            return u"Could not remove Quillmere from the Startup folder.";
        // Used as a file name and not only as words on the screen, so it must match the file
        // beside the exe exactly; rewording it changes which file is opened.
        case TextId::ReadMe:
            return u"ReadMe-en.txt";
        // Ends in a line break because the document or address is appended, as the path is for
        // ConfigWriteFailed.
        case TextId::OpenFailed:
            return u"Could not open:\r\n";
        case TextId::AboutTitle:
            return u"About Quillmere";
        case TextId::CheckingVersion:
            return u"Checking for the latest version...";
        case TextId::CannotConnect:
            return u"Cannot connect to the author's site.";
        case TextId::LatestVersion:
            return u"This is the latest version.";
        case TextId::NotLatestVersion:
            return u"This is not the latest version.";
        case TextId::DownloadLatest:
            return u"Download the\r\nlatest version";
        case TextId::CloseList:
            return u"Close this list";
        case TextId::HintOpen:
            return u"Open {}";
        // Begins in lower case because it reads on from HintOpen: a quoted source and the name
        // Firefox give "Open ..." followed by "in Firefox".
        case TextId::HintShowIn:
            return u"in {}";
        case TextId::InternetExplorerName:
            return u"Internet Explorer";
        // A batch file is run by the command prompt, which expands %NAME% even inside quotes, so
        // quoting cannot keep such characters as they are. The list in brackets has to agree with
        // the characters for which a start is refused.
        case TextId::BatchFileArgumentsRefused:
            return u"The browser was not started because it is a batch file.\r\n"
                   u"Its launch options or the URL hold characters the command prompt cannot "
                   u"pass on unchanged (\", !, % or control characters).";
        // The figure is the limit of CreateProcess for a whole command line, counting the
        // program's path, the options, the address and the closing null together, so a URL shorter
        // than this can still be refused.
        case TextId::CommandLineTooLong:
            return u"The browser was not started because its launch options and the URL are "
                   u"too long.\r\nThey pass the length Windows allows a command line "
                   u"(32,767 characters).";
        // Windows keeps programs with ordinary rights from sending drag-and-drop messages to a
        // window of an elevated one, so the advice is to restart with fewer rights; no setting in
        // the program is mentioned.
        case TextId::ElevatedDropsBlocked:
            return u"Quillmere is running as administrator. Links dragged from a browser that is "
                   u"not "
                   u"running as administrator cannot be dropped on its icon.\r\nTo drop links, "
                   u"start "
                   u"Quillmere without administrator rights.";
        case TextId::SlotHoldsProgramItself:
            return u"{} is Quillmere itself, which passes links on to a browser but opens none.\r\n"
                   u"Register a browser in its place in the settings.";
        // The address stands last and on its own line, so a long one does not break up the
        // sentence. Filled does not search the value it has put in, so an address that itself
        // contains "{}" is shown unchanged.
        case TextId::LinkRefused:
            return u"This link was not opened: Quillmere opens only addresses that begin with "
                   u"\"http\" or \"file:\".\r\n{}";
        // Tells the user that the address is already on the clipboard, so it holds only once that
        // copy has succeeded. LinkStartFailed makes the same promise; when the copy fails too,
        // LinkNotKept is the text that fits.
        case TextId::LinkNoBrowser:
            return u"No browser is registered in Quillmere, so this link was not opened.\r\n"
                   u"It is on the clipboard:\r\n{}";
        case TextId::LinkStartFailed:
            return u"The browser could not be started, so this link was not opened.\r\n"
                   u"It is on the clipboard:\r\n{}";
        case TextId::LinkNotKept:
            return u"This link could not be opened, nor put on the clipboard:\r\n{}";
        // The count follows a colon so that the wording suits any number: "Links waiting after
        // this one: 1" needs no separate singular. Filled takes text, so the number must be
        // converted before it is passed.
        case TextId::LinksWaiting:
            return u"Links waiting after this one: {}";
        case TextId::MenuBrowserForLinks:
            return u"&Open links from other apps in Quillmere";
        case TextId::BrowserForLinksButton:
            return u"Open links from other apps";
        case TextId::BrowserForLinksHint:
            return u"Quillmere takes the links clicked in mail, chat and other apps and opens "
                   u"each in the browser picked by a hotkey or from the list. Click again to "
                   u"remove the registration.";
        case TextId::BrowserDescription:
            return u"Opens each link clicked in the browser picked by a hotkey or from a list.";
        // The words in quotes are captions of Windows' own settings page, not of this program, and
        // help only while they match what Windows shows. RegisteredChooseInDefaultApps covers the
        // general page, where the steps differ between Windows versions and both are described.
        case TextId::RegisteredChooseInApplicationPage:
            return u"Quillmere is now registered as a browser.\r\n"
                   u"On the Default apps page for Quillmere that opens next, click \"Set "
                   u"default\" at the top.";
        case TextId::RegisteredChooseInDefaultApps:
            return u"Quillmere is now registered as a browser.\r\n"
                   u"In Default apps, which opens next, click the browser under \"Web browser\" "
                   u"and choose Quillmere (on Windows 11: click Quillmere in the list of apps, "
                   u"then \"Set default\").";
        case TextId::RegisterAsBrowserFailed:
            return u"Quillmere could not be registered as a browser.\r\nThe registry refused "
                   u"the write.";
        case TextId::RemoveRegistrationQuestion:
            return u"Quillmere is registered as a browser Windows can hand links to.\r\n"
                   u"Remove everything Quillmere wrote to the registry for it?";
        case TextId::RegistrationRemoved:
            return u"Quillmere is no longer registered as a browser.\r\n"
                   u"Choose the browser for links again in Default apps.";
        case TextId::RemoveRegistrationFailed:
            return u"Part of Quillmere's registration as a browser could not be removed.";
        case TextId::RegistrationCorrectionFailed:
            return u"Quillmere has moved, but its registration as a browser could not be "
                   u"changed to the new place.\r\n"
                   u"Remove the registration from the menu and register again.";
        // Like the next two texts, this one has no place for the address and relies on the
        // clipboard to keep it. If that copy failed, LinkNotOnClipboard must be shown instead,
        // since it carries the address itself.
        case TextId::LinkNotTaken:
            return u"The link could not be handed to the running Quillmere: it did not answer "
                   u"in time.\r\nThe address is on the clipboard; paste it into a browser.";
        // Differs from LinkNotTaken in the cause: the running program has higher rights than the
        // one handing over the link, so waiting longer or trying again in the same way would not
        // help.
        case TextId::LinkRefusedByElevated:
            return u"The link could not be handed to Quillmere, which is running as "
                   u"administrator: it takes no links from programs without administrator "
                   u"rights.\r\nThe address is on the clipboard; paste it into a browser.";
        case TextId::LinkTooLong:
            return u"The link was not opened: its address is longer than a browser can be "
                   u"given.\r\nThe address is on the clipboard.";
        case TextId::LinkNotOnClipboard:
            return u"The link could not be opened, nor put on the clipboard. Its address:"
                   u"\r\n{}";
        // The value is the site and not the browser, which "there" stands for: for example.com the
        // line reads "always open example.com there".
        case TextId::ListRemembers:
            return u"Shift + pick: always open {} there";
        case TextId::ListRemembersNothing:
            return u"Shift + pick: this link has no site to remember";
        // Shown after the pick, so it must say first that the link did open; only the remembering
        // failed. RememberRulesFull follows the same order.
        case TextId::RememberNoSite:
            return u"The link was opened, but nothing was remembered: its address names no "
                   u"site to open in that browser from now on.";
        // The bound of 256 rules is written out here and in RulesFull, so both texts have to
        // follow a change of the limit.
        case TextId::RememberRulesFull:
            return u"The link was opened, but nothing was remembered: Quillmere keeps at most "
                   u"256 rules.\r\nDelete a rule you no longer need to make room.";
        case TextId::MenuRemoveTracking:
            return u"Remove &tracking parameters from links";
        case TextId::MenuOpenRedirectTargets:
            return u"Open the tar&get of redirect links (skips your organisation's check of the "
                   u"link)";
        case TextId::MenuLinkRules:
            return u"Link &rules...";
        // Says the same as MenuLinkRules but without "&", because the two have separate access
        // keys: the R of the menu entry is not claimed by this button.
        case TextId::LinkRulesButton:
            return u"Link rules...";
        case TextId::LinkRulesButtonHint:
            return u"The sites, and the programs links come from, that open in a browser of their "
                   u"own.";
        // The rules window has its own set of access keys, apart from the menu's. The texts from
        // RulesListLabel to RulesTestProgramLabel use R, A, E, D, U, W, L, S, G, B, V, C, T and M,
        // each once, hence the odd places in "Pro&gram", "Sa&ve" and "Fro&m". In a label the key
        // moves the focus to the control that follows it in tab order, so the label must come
        // directly before its field.
        case TextId::RulesTitle:
            return u"Quillmere - Link rules";
        case TextId::RulesListLabel:
            return u"&Rules (the first that matches wins):";
        case TextId::RulesPatternHeading:
            return u"Site";
        case TextId::RulesProgramHeading:
            return u"From program";
        case TextId::RulesBrowserHeading:
            return u"Browser";
        case TextId::RulesAdd:
            return u"&Add";
        case TextId::RulesEdit:
            return u"&Edit";
        case TextId::RulesDelete:
            return u"&Delete";
        case TextId::RulesMoveUp:
            return u"Move &up";
        case TextId::RulesMoveDown:
            return u"Move do&wn";
        case TextId::RulesClose:
            return u"C&lose";
        case TextId::RulesEditorAdding:
            return u"New rule";
        case TextId::RulesEditorEditing:
            return u"Edit the rule";
        case TextId::RulesPatternLabel:
            return u"&Site:";
        case TextId::RulesProgramLabel:
            return u"Pro&gram:";
        case TextId::RulesBrowserLabel:
            return u"&Browser:";
        case TextId::RulesSave:
            return u"Sa&ve";
        case TextId::RulesCancel:
            return u"&Cancel";
        case TextId::RulesTestAddressLabel:
            return u"&Try an address:";
        case TextId::RulesTestProgramLabel:
            return u"Fro&m:";
        case TextId::RulesAnyProgram:
            return u"any program";
        case TextId::RulesBrowserGone:
            return u"(browser no longer registered)";
        case TextId::RulesDamaged:
            return u"(damaged: kept as Config.ini has it)";
        // The value is the pattern as typed, so the user sees what was refused. The examples tell
        // the user which forms are taken: a plain host, "*." before a host, a single name, and a
        // path after the host. They must be kept in step with the check that reads patterns.
        case TextId::RulesBadPattern:
            return u"\"{}\" is not a site: write a host such as example.com, *.example.com or "
                   u"intranet, optionally with a path such as example.com/docs.";
        // An empty field is a valid entry meaning any program, so this text is for a name that was
        // typed and refused, not for a missing one.
        case TextId::RulesBadProgram:
            return u"\"{}\" is not a program's file name: write it as outlook.exe, or leave it "
                   u"empty for any program.";
        case TextId::RulesChooseBrowser:
            return u"Choose the browser the rule opens.";
        case TextId::RulesNoBrowser:
            return u"Register a browser first: a rule opens a registered browser.";
        case TextId::RulesFull:
            return u"No more rules can be added (256 at most).";
        // A damaged rule keeps its place in the list, and the order decides which rule wins, so
        // the text names moving and deleting as still possible.
        case TextId::RulesDamagedNotEditable:
            return u"This rule could not be read from Config.ini and is kept as the file has it. "
                   u"It can be moved or deleted, not edited.";
        case TextId::RulesTestWinner:
            return u"Opens in {}";
        // The verb is written once and serves both halves: with Firefox it reads "a link opens the
        // list, the icon Firefox". The value is the browser for the icon only, as a link without a
        // rule leads to the list.
        case TextId::RulesTestNoRule:
            return u"No rule: a link opens the list, the icon {}";
        case TextId::RulesTestOneBrowser:
            return u"No rule: opens in {}";
        case TextId::RulesTestNotAnAddress:
            return u"Not an address with a host: no rule applies.";
        // Count is not a text but needs a case, since the switch has to name every enumerator. It
        // leaves the switch and ends at the null below.
        case TextId::Count:
            break;
    }
    // Reached for Count and for a number cast to TextId that matches no enumerator.
    return nullptr;
}

}  // namespace

// The null must be tested before the view is made, because building a string view from a null
// pointer is undefined. An id without a text gives an empty view, which Text turns into an empty
// string. For the others the length is found by scanning to the closing null, so a text must not
// contain a null character of its own.
std::u16string_view English(TextId id) {
    const char16_t* text = EnglishOrNull(id);
    return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace quillmere::texts
