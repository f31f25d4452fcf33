#include "engine/browser_list.h"

#include "core/launch_command.h"
#include "core/texts.h"
#include "engine/browser_launch.h"

namespace quillmere {

BrowserList::BrowserList(Desktop& desktop, const SlotModel& slots, HandOffOptions& options,
                         HandOff& handOff, const Tracker& tracker, ListWindowView& window,
                         SlotImageList& images)
    : desktop_(desktop),
      slots_(slots),
      options_(options),
      handOff_(handOff),
      tracker_(tracker),
      window_(window),
      images_(images) {}

void BrowserList::Pick(int slot) {
    std::u16string text = options_.TakeDroppedUrl();
    if (text.empty()) text = desktop_.GetClipboardText();

    if (IsHandOverUrl(text)) {
        handOff_.Open(text, slot);
        return;
    }

    if (!slots_.IsValid(slot)) return;
    const std::u16string executable = slots_.At(slot).exeName;
    if (!ShellSucceeded(StartBrowser(desktop_, window_.Handle(), executable, u""))) {
        desktop_.ShowPlainMessage(texts::kBrowserStartFailed);
        return;
    }
    const std::optional<TrackedBrowser>& source = tracker_.LastBrowser();
    if (source && desktop_.IsWindowVisible(source->window) && !desktop_.IsIconic(source->window))
        desktop_.ShowWindow(source->window, ShowCommand::MinimizeNoActivate);
}

}  // namespace quillmere
