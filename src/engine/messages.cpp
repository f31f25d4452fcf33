/*
 * Shows message boxes under the product name and turns the outcome of a settings write into a yes
 * or no. UpdateConfig runs the caller's change through the store and, on a refusal, has
 * ReportConfigProblem show the file's path before it returns. Texts are looked up as a box is
 * shown, so the language must be set first.
 */
#include "engine/messages.h"

#include "core/texts.h"

namespace quillmere {

void SpeakTheUserLanguage(DesktopLocale& locale) {
    texts::Use(LanguageForUiLanguage(locale.UserUiLanguage()));
}

void ShowInformation(DesktopDialogs& dialogs, WindowHandle owner, const std::u16string& text) {
    dialogs.ShowMessageBox(owner, text, Text(TextId::ProductName), mb::kIconInformation);
}

void TellIfElevated(DesktopShell& shell, DesktopDialogs& dialogs, WindowHandle owner) {
    if (shell.RunsElevated()) ShowInformation(dialogs, owner, Text(TextId::ElevatedDropsBlocked));
}

void ReportConfigProblem(DesktopDialogs& dialogs, WindowHandle owner, const std::u16string& lead,
                         const std::u16string& path) {
    dialogs.ShowMessageBox(owner, lead + path, Text(TextId::ProductName), mb::kIconError);
}

bool UpdateConfig(DesktopDialogs& dialogs, SettingsStore& store, WindowHandle owner,
                  const std::function<void(IniDocument&)>& change) {
    switch (store.Update(change)) {
        case ConfigUpdate::Written:
            return true;
        case ConfigUpdate::Refused:
            ReportConfigProblem(dialogs, owner, Text(TextId::ConfigWriteFailed),
                                store.File().Path());
            return false;
        // No box appears here, so false alone does not mean the user was told.
        case ConfigUpdate::Skipped:
            break;
    }
    return false;
}

}  // namespace quillmere
