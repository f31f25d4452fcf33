#pragma once

// The fake's message boxes, answered by a script and recorded with the time they came up.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "fakes/fake_clock.h"
#include "platform/desktop_dialogs.h"

namespace quillmere::fakes {

struct ShownMessage {
    WindowHandle owner;
    std::u16string text;
    std::u16string title;
    std::uint32_t flags;
    bool plain;  // the plain message dialog rather than a titled box
    std::uint32_t shownAt;
};

// The language of the program's texts for one test, put back after it: the program fixes it once
// at start, a test process runs many starts.
class TextLanguageScope {
  public:
    explicit TextLanguageScope(Language language) : before_(texts::Current()) {
        texts::Use(language);
    }
    ~TextLanguageScope() { texts::Use(before_); }
    TextLanguageScope(const TextLanguageScope&) = delete;
    TextLanguageScope& operator=(const TextLanguageScope&) = delete;

  private:
    Language before_;
};

class FakeDialogs : public virtual DesktopDialogs {
  public:
    explicit FakeDialogs(FakeClock& clock) : clock_(clock) {}

    // Answers come from the script (OK when it is empty); `onMessageBox` runs while the box is
    // up, where a real box keeps dispatching messages.
    std::deque<int> messageBoxAnswers;
    std::function<void(const ShownMessage&)> onMessageBox;
    std::vector<ShownMessage> shownMessages;

    // --- DesktopDialogs ----------------------------------------------------------------------
    int ShowMessageBox(WindowHandle owner, const std::u16string& text, const std::u16string& title,
                       std::uint32_t flags) override;
    void ShowPlainMessage(const std::u16string& text) override;

  private:
    FakeClock& clock_;
};

}  // namespace quillmere::fakes
