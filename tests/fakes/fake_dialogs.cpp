/*
 * Stands in for message boxes by recording each one, running the test's callback and, for titled
 * boxes, returning a scripted answer.
 */
#include "fakes/fake_dialogs.h"

#include <algorithm>

namespace quillmere::fakes {

int FakeDialogs::ShowMessageBox(WindowHandle owner, const std::u16string& text,
                                const std::u16string& title, std::uint32_t flags) {
    shownMessages.push_back({owner, text, title, flags, false, clock_.Now()});
    if (onMessageBox) onMessageBox(shownMessages.back());
    // The queue is looked at after the callback, so onMessageBox can still supply the answer for
    // the box that is up.
    if (messageBoxAnswers.empty()) return (flags & mb::kYesNo) ? mb::kIdYes : mb::kIdOk;
    const int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
}

void FakeDialogs::ShowPlainMessage(const std::u16string& text) {
    shownMessages.push_back({0, text, u"", 0, true, clock_.Now()});
    if (onMessageBox) onMessageBox(shownMessages.back());
}

std::int32_t FakeDialogs::MeasureTextWidth(const FontSpec& font, const std::u16string& text) {
    // A deterministic metric: half an em for ASCII, a full em for anything wider.
    const std::int32_t em = font.pointSize * font.dpi / 72;
    std::int32_t width = 0;
    for (char16_t unit : text) width += unit < 0x80 ? std::max(1, em / 2) : em;
    return width;
}

}  // namespace quillmere::fakes
