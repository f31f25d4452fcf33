/*
 * Stands in for the settings window by keeping two kinds of record. Fields hold the latest state
 * the engine asked for, and most calls also add a line to the journal, so a test can check both
 * the outcome and the order of steps. Nothing is drawn; messages sent to the desktop window pass
 * through its handler to `onMessage`, whose result goes back to the sender.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/utf16.h"
#include "engine/settings_view.h"
#include "fakes/fake_desktop.h"

namespace quillmere::fakes {

// The settings window as the engine sees it: a fake window on the FakeDesktop (so it can join
// the clipboard chain) that records what it was asked, in order, into a shared journal.
class FakeSettingsView final : public SettingsView {
  public:
    FakeSettingsView(FakeDesktop& desktop, std::vector<std::string>& journal) : journal_(journal) {
        FakeWindow window;
        window.title = u"クイルメアの設定";
        window.visible = false;
        // Captures `this`, so the view must stay at its address and outlive the desktop's use of
        // the window. `onMessage` is looked up at each message and can therefore be set after
        // construction.
        window.handler = [this](std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) -> std::intptr_t {
            if (onMessage) return onMessage(message, wParam, lParam);
            return 0;
        };
        handle_ = desktop.AddWindow(window);
    }

    WindowHandle Handle() const override { return handle_; }
    void AddSlotPanels(int first) override { Log("panels from " + std::to_string(first)); }
    void SetFallbackChoices(const std::vector<std::u16string>& captions) override {
        fallbackChoices = captions;
        Log("fallback choices " + std::to_string(captions.size()));
    }
    void SetFallbackChoice(int slot, const std::u16string& caption) override {
        // A slot outside the list changes no caption but is still journalled: with 3 choices, slot
        // 3 only logs.
        if (slot >= 0 && slot < static_cast<int>(fallbackChoices.size()))
            fallbackChoices[static_cast<std::size_t>(slot)] = caption;
        Log("fallback choice " + std::to_string(slot) + " = " + Utf16ToUtf8(caption));
    }
    void SelectFallbackChoice(int slot) override {
        fallbackSelection = slot;
        Log("fallback select " + std::to_string(slot));
    }
    void ShowPlacementChoice(std::optional<IconPlacement> choice) override {
        placementShown = choice;
        Log("placement shown");
    }
    void ShowMarginSlider(int minimum, int maximum, int position) override {
        marginSlider = {minimum, maximum, position};
        Log("margin slider");
    }
    int MoveMarginSlider(int position) override {
        // std::clamp needs minimum <= maximum. With a range of 0 to 50, a request for 70 is stored
        // and returned as 50; before ShowMarginSlider the range is 0 to 0.
        marginSlider.position = std::clamp(position, marginSlider.minimum, marginSlider.maximum);
        Log("margin slider moved");
        return marginSlider.position;
    }
    bool IsNormalState() const override { return normal; }
    void ShowNormal() override {
        normal = true;
        Log("show normal");
    }
    void ShowMinimized() override {
        normal = false;
        Log("show minimized");
    }
    void FocusHotkeyEdit(int slot) override { Log("focus hotkey " + std::to_string(slot)); }
    void FocusExeEdit(int slot) override { Log("focus exe " + std::to_string(slot)); }
    void FocusChangeHotkeyButton(int slot) override {
        Log("focus change hotkey " + std::to_string(slot));
    }
    // Counted outside the journal, so repaints do not alter the recorded order of the other calls.
    void ShowChangesNow() override { ++repaints; }
    void ScrollPanelsToEnd() override { Log("scroll to end"); }
    void AllowAdding(bool allowed) override {
        addingAllowed = allowed;
        Log(allowed ? "adding allowed" : "adding refused");
    }
    void ShowBrowserPicker(const std::vector<PickerEntry>& entries) override {
        pickerEntries = entries;
        Log("picker shown");
    }
    void CloseBrowserPicker() override {
        // Reset rather than emptied, because an empty list means a picker shown with no entries.
        pickerEntries.reset();
        Log("picker closed");
    }

    void Log(std::string entry) { journal_.push_back(std::move(entry)); }

    std::function<std::intptr_t(std::uint32_t, std::uintptr_t, std::intptr_t)> onMessage;
    std::vector<std::u16string> fallbackChoices;
    // Stays -1 until the engine selects a slot; later values are stored without a range check.
    int fallbackSelection = -1;
    // Starts with a value, so a test can tell a call that passed none from no call at all.
    std::optional<IconPlacement> placementShown = IconPlacement::Inside;
    struct MarginSlider {
        int minimum = 0, maximum = 0, position = 0;
    } marginSlider;
    bool normal = false;
    bool addingAllowed = false;
    int repaints = 0;
    std::optional<std::vector<PickerEntry>> pickerEntries;  // none: the picker is not shown

  private:
    std::vector<std::string>& journal_;
    WindowHandle handle_ = 0;
};

}  // namespace quillmere::fakes
