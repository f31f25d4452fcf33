#include "engine/browser_list.h"

#include "core/launch_command.h"
#include "core/texts.h"
#include "engine/browser_launch.h"
#include "engine/icon_form.h"
#include "engine/settings_controller.h"
#include "engine/window_views.h"

namespace quillmere {

void TToBrowserForm::FormCreate() {
    for (int slot = 0; slot < form1_.BrowserCount(); ++slot)
        iconForm_.ImageList1.push_back(form1_.Slots().At(slot).icon);
}

void TToBrowserForm::OpenInListedBrowser(int browserId) {
    const std::u16string text =
        iconForm_.URLByDragDrop.empty() ? desktop_.GetClipboardText() : iconForm_.URLByDragDrop;
    iconForm_.URLByDragDrop.clear();

    if (IsHandOverUrl(text)) {
        form1_.OpenInTargetBrowser(text, browserId);
        return;
    }

    if (!form1_.Slots().IsValid(browserId)) return;
    const std::u16string executable = form1_.Slots().At(browserId).exeName;
    if (!ShellSucceeded(StartBrowser(desktop_, window_.Handle(), executable, u""))) {
        desktop_.ShowPlainMessage(texts::kBrowserStartFailed);
        return;
    }
    if (desktop_.IsWindowVisible(form1_.DefBrowserHWND) && !desktop_.IsIconic(form1_.DefBrowserHWND))
        desktop_.ShowWindow(form1_.DefBrowserHWND, ShowCommand::MinimizeNoActivate);
}

}  // namespace quillmere
