#include "engine/messages.h"

#include "core/texts.h"

namespace quillmere {

void ShowInformation(Desktop& desktop, WindowHandle owner, const std::u16string& text) {
    desktop.ShowMessageBox(owner, text, texts::kProductName, mb::kIconInformation);
}

void ReportConfigProblem(Desktop& desktop, WindowHandle owner, const std::u16string& lead,
                         const std::u16string& path) {
    desktop.ShowMessageBox(owner, lead + path, texts::kProductName, mb::kIconError);
}

bool UpdateConfig(Desktop& desktop, const SettingsStore& store, WindowHandle owner,
                  const std::function<void(IniDocument&)>& change) {
    switch (store.Update(change)) {
        case ConfigUpdate::Written:
            return true;
        case ConfigUpdate::Refused:
            ReportConfigProblem(desktop, owner, texts::kConfigWriteFailed, store.File().Path());
            return false;
        case ConfigUpdate::Skipped:
            break;
    }
    return false;
}

}  // namespace quillmere
