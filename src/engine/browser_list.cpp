#include "engine/browser_list.h"

#include <algorithm>

#include "core/geometry.h"
#include "core/launch_command.h"
#include "core/launch_plan.h"
#include "core/texts.h"
#include "engine/browser_launch.h"
#include "engine/messages.h"
#include "settings/config_schema.h"

namespace quillmere {

namespace {

constexpr char16_t kListFace[] = u"Tahoma";
constexpr std::int32_t kListPointSize = 9;  // 12 pixels at 96 DPI
// Room beside the widest row's text for the icon and the scroll bar, at 96 DPI.
constexpr std::int32_t kRowRoom = 60;
// A hotkey pressed in the list puts the pointer here, below the list, out of the way (at 96 DPI).
constexpr Point kPointerAwayFromList{30, 50};

}  // namespace

BrowserList::BrowserList(Roles desktop, SlotModel& slots, HandOffOptions& options,
                         SlotImageList& images, SettingsStore& store, PendingAddress& address,
                         ListWindowView& window, const IconWindowView& iconWindow,
                         SettingsView& settingsWindow, HandOff& handOff, const Tracker& tracker,
                         IconHint& hint, WorkQueue& queue)
    : windows_(desktop),
      windowActions_(desktop),
      screens_(desktop),
      input_(desktop),
      shell_(desktop),
      dialogs_(desktop),
      textMetrics_(desktop),
      slots_(slots),
      options_(options),
      images_(images),
      store_(store),
      address_(address),
      window_(window),
      iconWindow_(iconWindow),
      settingsWindow_(settingsWindow),
      handOff_(handOff),
      tracker_(tracker),
      hint_(hint),
      queue_(queue) {}

void BrowserList::Start() {
    images_.Fill(slots_);
    slots_.AddObserver(&images_);
}

FontSpec BrowserList::Font() const {
    return FontSpec{kListFace, kListPointSize, false, window_.Dpi()};
}

void BrowserList::Open() {
    const std::vector<ListRow> rows = ListRows(slots_, options_.FallbackSlot());
    window_.SetRows(rows);

    const FontSpec font = Font();
    std::int32_t widest = 0;
    for (const ListRow& row : rows)
        widest = std::max(widest, textMetrics_.MeasureTextWidth(font, row.text));
    const std::int32_t width = widest + PixelsAtDpi(kRowRoom, window_.Dpi());
    const std::int32_t height = window_.Height();

    std::optional<Rect> icon;
    Rect workArea;
    const Point pointer = input_.GetCursorPos();
    if (iconWindow_.IsVisible()) {
        icon = iconWindow_.Bounds();
        workArea = screens_.WorkAreaNearest(Point{icon->left, icon->top});
    } else {
        workArea = screens_.WorkAreaNearest(pointer);
    }
    window_.ShowAt(ListWindowBounds(width, height, icon, pointer, workArea));
    BringToFront();
}

void BrowserList::BringToFront() {
    // Taken only where the system gives the list the front (after the user's input went to the
    // program): refused, the list is shown all the same and works by the pointer alone.
    takesKeys_ = windows_.GetForegroundWindow() == window_.Handle() ||
                 windowActions_.SetForegroundWindow(window_.Handle());
    if (takesKeys_) window_.FocusList();
}

void BrowserList::OnPointerOverRow(std::optional<int> row) {
    const std::optional<int> slot = row ? SlotOfRow(*row) : std::nullopt;
    // Every row with text is drawn as chosen under the pointer, the row that closes the list
    // included; the spacers between them never are.
    window_.Highlight(row && IsChoosableRow(*row) ? row : std::nullopt);
    if (slot) {
        hint_.Show(HintTarget::ForSlot(*slot));
    } else if (row || !address_.Dropped().empty()) {
        hint_.Show(HintTarget::Nobody());
    } else {
        hint_.Show(HintTarget::HeldHotkeyOrFallback());
    }
}

void BrowserList::OnPointerLeave() {
    // The pointer may leave the list for the icon beside it, whose own hint then stands: the
    // system tells the list of the leave after it told the icon of the entry.
    if (!hint_.IsOverIcon()) hint_.Hide();
    window_.Highlight(std::nullopt);
}

void BrowserList::OnClick(std::optional<int> row) {
    hint_.SetOverIcon(false);
    if (!row) return;
    if (const std::optional<int> slot = SlotOfRow(*row)) {
        if (input_.GetKeyState(vk::kControl).IsDown()) {
            MakeFallback(*slot);
        } else {
            Pick(*slot);
        }
    }
    Close();
}

// With Ctrl the row's browser becomes the no-hotkey browser, a slot without a browser too; the
// setting is written at once.
void BrowserList::MakeFallback(int slot) {
    options_.SetFallbackSlot(slot);
    settingsWindow_.SelectFallbackChoice(slot);
    UpdateConfig(dialogs_, store_, settingsWindow_.Handle(),
                 [slot](IniDocument& ini) { config::WriteNoHotKeyBrowser(ini, slot); });
}

std::optional<int> BrowserList::RegisteredSlotWithHotkey(int virtualKey) const {
    for (int slot = 0; slot < slots_.Count(); ++slot)
        if (slots_.At(slot).hotkey == virtualKey && slots_.IsRegistered(slot)) return slot;
    return std::nullopt;
}

// Keys can reach a list that does not hold the keyboard (Wine gives them to the window under the
// pointer): taken then, they would also be typed into the page in front.
void BrowserList::OnKeyDown(int virtualKey) {
    if (!takesKeys_ || !RegisteredSlotWithHotkey(virtualKey)) return;
    const Rect list = window_.Bounds();
    const std::int32_t dpi = window_.Dpi();
    // A pointer the system does not move leaves the list open until the user moves it.
    (void)input_.SetCursorPos({list.left + PixelsAtDpi(kPointerAwayFromList.x, dpi),
                               list.bottom + PixelsAtDpi(kPointerAwayFromList.y, dpi)});
}

void BrowserList::OnKeyUp(int virtualKey) {
    const std::optional<int> slot = RegisteredSlotWithHotkey(virtualKey);
    if (!takesKeys_ || !slot) return;
    Pick(*slot);
    Close();
}

void BrowserList::OnClosing() {
    window_.Highlight(std::nullopt);
    hint_.Hide();
}

// The address is the one at hand when the user picks, even when the pick waits its turn.
void BrowserList::Pick(int slot) {
    const std::u16string text = address_.Take();

    // The pick waits its turn while a step is under way, and is carried out once it is done.
    if (IsHandOverUrl(text)) {
        queue_.Submit([this, text, slot] { handOff_.Ask(text, slot); });
        return;
    }
    queue_.Submit([this, slot] { StartWithoutPage(slot); });
}

void BrowserList::StartWithoutPage(int slot) {
    if (!slots_.IsValid(slot)) return;
    const std::intptr_t result = StartPlanned({shell_, dialogs_}, window_.Handle(),
                                              PlanSlotStart(shell_, slots_, slot, u""));
    if (!ShellSucceeded(result)) {
        if (result != kLaunchRefused) dialogs_.ShowPlainMessage(Text(TextId::BrowserStartFailed));
        return;
    }
    const std::optional<TrackedBrowser>& source = tracker_.LastBrowser();
    if (source && windows_.IsWindowVisible(source->window) && !windows_.IsIconic(source->window))
        windowActions_.ShowWindow(source->window, ShowCommand::MinimizeNoActivate);
}

}  // namespace quillmere
