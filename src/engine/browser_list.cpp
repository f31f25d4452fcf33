#include "engine/browser_list.h"

#include <algorithm>
#include <string>

#include "core/geometry.h"
#include "core/hint_text.h"
#include "core/launch_command.h"
#include "core/launch_plan.h"
#include "core/link_pattern.h"
#include "core/texts.h"
#include "core/utf16.h"
#include "engine/browser_launch.h"
#include "engine/link_rules_store.h"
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
// The link's address has at least this much of the line, at 96 DPI, however narrow the browser
// rows are: enough to tell one site from another.
constexpr std::int32_t kLinkLineWidth = 320;
// The line saying what Shift + a pick remembers may widen the list to this, at 96 DPI, for a long
// site's name; a longer one is cut.
constexpr std::int32_t kRememberLineWidth = 420;

constexpr int kVkReturn = 0x0D;
constexpr int kVkShift = 0x10;
constexpr int kVkEscape = 0x1B;
constexpr int kVkUp = 0x26;
constexpr int kVkDown = 0x28;

// The slots a digit picks in a link's list: 1 to 9 on the main keys or the keypad.
std::optional<int> SlotOfDigit(int virtualKey) {
    if (virtualKey >= '1' && virtualKey < '1' + kDigitSlots) return virtualKey - '1';
    constexpr int kVkNumpad1 = 0x61;
    if (virtualKey >= kVkNumpad1 && virtualKey < kVkNumpad1 + kDigitSlots)
        return virtualKey - kVkNumpad1;
    return std::nullopt;
}

}  // namespace

BrowserList::BrowserList(Roles desktop, SlotModel& slots, HandOffOptions& options, LinkRules& rules,
                         SlotImageList& images, SettingsStore& store, PendingAddress& address,
                         HeldListWindow& window, const IconWindowView& iconWindow,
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
      rules_(rules),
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
    if (link_) return;
    std::vector<ListRow> rows = ListRows(slots_, options_.FallbackSlot());
    const FontSpec font = Font();
    std::int32_t widest = 0;
    for (const ListRow& row : rows)
        widest = std::max(widest, textMetrics_.MeasureTextWidth(font, row.text));
    std::optional<Rect> icon;
    if (iconWindow_.IsVisible()) icon = iconWindow_.Bounds();
    ShowRows(std::move(rows), widest, icon);
}

void BrowserList::OpenForLink(const std::u16string& address, std::size_t waitingAfter,
                              LinkListAnswer& answer) {
    link_ = OpenLink{&answer, address, {}, {}, {}};
    std::vector<ListRow> rows(ListLayout::kLinkLines);
    rows[ListLayout::kWaitingRow] = LinksWaitingRow(waitingAfter);
    const std::vector<ListRow> ownRows = LinkListRows(slots_, options_.FallbackSlot());
    rows.insert(rows.end(), ownRows.begin(), ownRows.end());

    const FontSpec font = Font();
    const TextWidth measure = [this, &font](std::u16string_view text) {
        return textMetrics_.MeasureTextWidth(font, std::u16string(text));
    };
    const std::int32_t dpi = window_.Dpi();
    std::int32_t widest = 0;
    for (const ListRow& row : rows) widest = std::max(widest, measure(row.text));
    rows[ListLayout::kRememberRow] =
        RememberRow(address, std::max(widest, PixelsAtDpi(kRememberLineWidth, dpi)), measure);
    widest = std::max(widest, measure(rows[ListLayout::kRememberRow].text));
    const std::int32_t lineWidth = std::max(widest, PixelsAtDpi(kLinkLineWidth, dpi));
    rows[ListLayout::kAddressRow] =
        ListRow{HintFirstLine(WithoutWebSchemes(address), lineWidth, measure), std::nullopt,
                list_colours::kText};
    widest = std::max(widest, measure(rows[ListLayout::kAddressRow].text));

    // Until the user answers, the list is the link's: the tracker and the loss of the
    // activation leave it open.
    window_.Hold(true);
    ShowRows(std::move(rows), widest, std::nullopt);
}

void BrowserList::ShowRows(std::vector<ListRow> rows, std::int32_t widest,
                           const std::optional<Rect>& icon) {
    rows_ = std::move(rows);
    SetHighlight(std::nullopt);
    window_.SetRows(rows_);
    const std::int32_t width = widest + PixelsAtDpi(kRowRoom, window_.Dpi());
    // A link's lines come on top of the rows the list was designed to show, so that as many
    // browsers show without scrolling as in the icon's list.
    const std::int32_t height = window_.Height() + Layout().LinkLines() * window_.RowHeight();
    const Point pointer = input_.GetCursorPos();
    const Rect workArea = icon ? screens_.WorkAreaNearest(Point{icon->left, icon->top})
                               : screens_.WorkAreaNearest(pointer);
    window_.ShowAt(ListWindowBounds(width, height, icon, pointer, workArea));
    BringToFront();
}

ListRow BrowserList::LinksWaitingRow(std::size_t waitingAfter) const {
    if (waitingAfter == 0) return ListRow{kSpacerText, std::nullopt, list_colours::kGreyText};
    return ListRow{Text(TextId::LinksWaiting, Utf8ToUtf16(std::to_string(waitingAfter))),
                   std::nullopt, list_colours::kText};
}

void BrowserList::ShowLinksWaiting(std::size_t waitingAfter) {
    if (!link_ || rows_.size() < ListLayout::kLinkLines) return;
    rows_[ListLayout::kWaitingRow] = LinksWaitingRow(waitingAfter);
    window_.SetRows(rows_);
}

void BrowserList::Close() {
    if (link_) return;
    window_.Hide();
}

void BrowserList::BringToFront() {
    // Taken only where the system gives the list the front (after the user's input went to the
    // program): refused, the list is shown all the same and works by the pointer alone.
    takesKeys_ = windows_.GetForegroundWindow() == window_.Handle() ||
                 windowActions_.SetForegroundWindow(window_.Handle());
    if (takesKeys_) window_.FocusList();
}

std::optional<int> BrowserList::SlotAt(int row) const {
    return Layout().SlotOfRow(row);
}

bool BrowserList::IsChoosable(int row) const {
    return Layout().IsChoosable(row) && row < static_cast<int>(rows_.size());
}

void BrowserList::SetHighlight(std::optional<int> row) {
    highlighted_ = row;
    window_.Highlight(row);
}

void BrowserList::OnPointerOverRow(std::optional<int> row) {
    // Every row with text is drawn as chosen under the pointer, the row that closes the list
    // included; the spacers between them never are.
    SetHighlight(row && IsChoosable(*row) ? row : std::nullopt);
    // A link's list previews nothing in the icon's hint: the hint speaks of the page in front.
    if (link_) return;
    const std::optional<int> slot = row ? SlotAt(*row) : std::nullopt;
    if (slot) {
        hint_.Show(HintTarget::ForSlot(*slot));
    } else if (row || !address_.Dropped().empty()) {
        hint_.Show(HintTarget::Nobody());
    } else {
        hint_.Show(HintTarget::HeldHotkeyOrFallback());
    }
}

void BrowserList::OnPointerLeave() {
    SetHighlight(std::nullopt);
    if (link_) return;
    // The pointer may leave the list for the icon beside it, whose own hint then stands: the
    // system tells the list of the leave after it told the icon of the entry.
    if (!hint_.IsOverIcon()) hint_.Hide();
}

// Up and Down choose the next browser row, from none the first or the last; the list scrolls to
// it.
void BrowserList::MoveHighlight(int step) {
    const int count = static_cast<int>(rows_.size());
    int row = highlighted_.value_or(step > 0 ? -1 : count);
    do {
        row += step;
    } while (row >= 0 && row < count && !SlotAt(row));
    if (row < 0 || row >= count) return;
    window_.ScrollToRow(row);
    OnPointerOverRow(row);
}

void BrowserList::OnClick(std::optional<int> row) {
    hint_.SetOverIcon(false);
    if (link_) {
        OnLinkClick(row);
        return;
    }
    if (!row) return;
    if (const std::optional<int> slot = SlotAt(*row)) {
        if (input_.GetKeyState(vk::kControl).IsDown()) {
            MakeFallback(*slot);
        } else {
            Pick(*slot);
        }
    }
    Close();
}

// A link's list closes only on an answer: a browser's row, or the row that closes it. A spacer,
// a slot without a browser or the link's own lines leave it open, so a slip of the pointer does
// not throw the link away.
void BrowserList::OnLinkClick(std::optional<int> row) {
    if (!row) return;
    if (*row == Layout().CloseRow()) {
        AnswerLink(std::nullopt);
        return;
    }
    if (const std::optional<int> slot = SlotAt(*row)) PickForLink(*slot, HeldNow());
}

BrowserList::PickWith BrowserList::HeldNow() {
    if (input_.GetKeyState(vk::kControl).IsDown()) return PickWith::Ctrl;
    if (input_.GetKeyState(kVkShift).IsDown()) return PickWith::Shift;
    return PickWith::Plain;
}

// The key's press was seen by this list when it recorded Shift and Ctrl for it; its release now.
BrowserList::PickWith BrowserList::HeldWithKey(int virtualKey) {
    const auto key = static_cast<std::size_t>(virtualKey);
    const bool ctrl = link_->ctrlAtPress.test(key);
    const bool shift = link_->shiftAtPress.test(key);
    link_->ctrlAtPress.reset(key);
    link_->shiftAtPress.reset(key);
    const PickWith now = HeldNow();
    if (ctrl || now == PickWith::Ctrl) return PickWith::Ctrl;
    // A slot whose hotkey is Shift itself picks as any hotkey does: the key is not held with it.
    if (virtualKey != kVkShift && (shift || now == PickWith::Shift)) return PickWith::Shift;
    return PickWith::Plain;
}

// With Ctrl the slot becomes the no-hotkey browser, as in the icon's list, and the list goes on
// asking for the link, its rows showing the new no-hotkey browser. Otherwise only a browser
// answers; with Shift its choice is remembered for the site first, so that a link to it already
// waiting behind this one goes there too. A refusal to remember is told once the link is on its
// way.
void BrowserList::PickForLink(int slot, PickWith with) {
    if (with == PickWith::Ctrl) {
        MakeFallback(slot);
        rows_.resize(ListLayout::kLinkLines);
        const std::vector<ListRow> ownRows = LinkListRows(slots_, options_.FallbackSlot());
        rows_.insert(rows_.end(), ownRows.begin(), ownRows.end());
        window_.SetRows(rows_);
        return;
    }
    if (!slots_.IsRegistered(slot)) return;
    const std::optional<TextId> refused =
        with == PickWith::Shift ? RememberForLink(slot) : std::nullopt;
    AnswerLink(slot);
    if (refused) dialogs_.ShowPlainMessage(Text(*refused));
}

// The rule is written at once, as the list's other settings are.
std::optional<TextId> BrowserList::RememberForLink(int slot) {
    const std::u16string& address = link_->address;
    if (!rules_.Remember(address, slot))
        return RememberedPattern(address) ? TextId::RememberRulesFull : TextId::RememberNoSite;
    (void)SaveLinkRules(dialogs_, store_, settingsWindow_.Handle(), rules_);  // a refusal is told
    return std::nullopt;
}

void BrowserList::AnswerLink(std::optional<int> slot) {
    LinkListAnswer& answer = *link_->answer;
    link_.reset();
    window_.Hold(false);
    window_.Hide();
    if (slot) {
        answer.OnLinkPicked(*slot);
    } else {
        answer.OnLinkListClosed();
    }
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
    if (!takesKeys_) return;
    switch (virtualKey) {
        case kVkUp:
        case kVkDown:
            MoveHighlight(virtualKey == kVkUp ? -1 : 1);
            return;
        case kVkReturn:
            OnClick(highlighted_);
            return;
        case kVkEscape:
            if (link_) {
                AnswerLink(std::nullopt);
            } else {
                Close();
            }
            return;
    }
    const bool digit = link_ && SlotOfDigit(virtualKey);
    if (!digit && !RegisteredSlotWithHotkey(virtualKey)) return;
    if (link_) {
        const auto key = static_cast<std::size_t>(virtualKey);
        const PickWith held = HeldNow();
        link_->ctrlAtPress.set(key, held == PickWith::Ctrl);
        link_->shiftAtPress.set(key, held == PickWith::Shift);
        if (digit) {
            link_->digitsDown.set(key);
            return;
        }
    }
    const Rect list = window_.Bounds();
    const std::int32_t dpi = window_.Dpi();
    // A pointer the system does not move leaves the list open until the user moves it.
    (void)input_.SetCursorPos({list.left + PixelsAtDpi(kPointerAwayFromList.x, dpi),
                               list.bottom + PixelsAtDpi(kPointerAwayFromList.y, dpi)});
}

// A digit picks on its release, as a hotkey does, and only when its press came to this list: a
// key let go that was pressed before the list came up (typing in the mail) picks nothing.
void BrowserList::OnKeyUp(int virtualKey) {
    if (!takesKeys_) return;
    if (link_ && SlotOfDigit(virtualKey)) {
        const std::optional<int> slot = SlotOfDigit(virtualKey);
        const auto key = static_cast<std::size_t>(virtualKey);
        const bool pressedHere = link_->digitsDown.test(key);
        link_->digitsDown.reset(key);
        if (pressedHere) PickForLink(*slot, HeldWithKey(virtualKey));
        return;
    }
    const std::optional<int> slot = RegisteredSlotWithHotkey(virtualKey);
    if (!slot) return;
    if (link_) {
        PickForLink(*slot, HeldWithKey(virtualKey));
        return;
    }
    Pick(*slot);
    Close();
}

void BrowserList::OnActivated() {
    if (!window_.IsVisible()) return;
    takesKeys_ = true;
}

void BrowserList::OnClosing() {
    SetHighlight(std::nullopt);
    // Closed by the system (Alt+F4 on the list): the user chose to open nothing.
    if (link_) {
        AnswerLink(std::nullopt);
        return;
    }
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
