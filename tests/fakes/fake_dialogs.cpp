/*
 * Records each message with the clock's time, runs the test's hook, then answers a titled box from
 * the front of the script.
 */
#include "fakes/fake_dialogs.h"

namespace quillmere::fakes {

int FakeDialogs::ShowMessageBox(WindowHandle owner, const std::u16string& text,
                                const std::u16string& title, std::uint32_t flags) {
    shownMessages.push_back({owner, text, title, flags, false, clock_.Now()});
    if (onMessageBox) onMessageBox(shownMessages.back());
    // Looked at after the hook, so the hook may still queue this box's answer.
    if (messageBoxAnswers.empty()) return (flags & mb::kYesNo) ? mb::kIdYes : mb::kIdOk;
    const int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
}

void FakeDialogs::ShowPlainMessage(const std::u16string& text) {
    shownMessages.push_back({0, text, u"", 0, true, clock_.Now()});
    if (onMessageBox) onMessageBox(shownMessages.back());
}

}  // namespace quillmere::fakes
