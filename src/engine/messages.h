#pragma once

#include <functional>
#include <string>

#include "core/ini_document.h"
#include "platform/desktop_dialogs.h"
#include "platform/desktop_locale.h"
#include "platform/desktop_shell.h"
#include "settings/settings_store.h"

namespace quillmere {

// Fixes the language of every text from the user's UI language, once, before the first is shown.
void SpeakTheUserLanguage(DesktopLocale& locale);

// The program's ordinary message: a modal box titled with the product name and the
// information icon, owned by the window that asks.
void ShowInformation(DesktopDialogs& dialogs, WindowHandle owner, const std::u16string& text);

// Started elevated, the program takes no link dropped from a browser of the user's ordinary
// rights: the system keeps the two apart. The user is told at the start, and the program runs on.
void TellIfElevated(DesktopShell& shell, DesktopDialogs& dialogs, WindowHandle owner);

// A problem with Config.ini: `lead`, then the file's path so the user can find it, in a box
// with the error icon owned by `owner`.
void ReportConfigProblem(DesktopDialogs& dialogs, WindowHandle owner, const std::u16string& lead,
                         const std::u16string& path);

// Changes Config.ini as a user's action does: a refusal is told at once, in a box owned by
// `owner`. True when the file was written. The answer is for callers with more to do after a
// write; one whose action ends here may leave it, since the refusal has already been told.
bool UpdateConfig(DesktopDialogs& dialogs, SettingsStore& store, WindowHandle owner,
                  const std::function<void(IniDocument&)>& change);

}  // namespace quillmere
