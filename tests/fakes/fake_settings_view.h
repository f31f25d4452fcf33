#pragma once

#include <string>
#include <vector>

#include "core/utf16.h"
#include "engine/settings_view.h"
#include "fakes/fake_desktop.h"

namespace quillmere::fakes {

// The settings window as the controller sees it: a fake window on the FakeDesktop (so it can
// join the clipboard chain) that records what it was asked, in order, into a shared journal.
class FakeSettingsView final : public SettingsView {
public:
    FakeSettingsView(FakeDesktop& desktop, std::vector<std::string>& journal)
        : journal_(journal) {
        FakeWindow window;
        window.title = u"クイルメアの設定";
        window.visible = false;
        window.handler = [this](std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) -> std::intptr_t {
            if (onMessage) return onMessage(message, wParam, lParam);
            return 0;
        };
        handle_ = desktop.AddWindow(window);
    }

    WindowHandle Handle() const override { return handle_; }
    void CreateBrowserPanels(int first) override { Log("panels from " + std::to_string(first)); }
    void SetComboItems(const std::vector<std::u16string>& items) override {
        comboItems = items;
        Log("combo items " + std::to_string(items.size()));
    }
    void SetComboItem(int index, const std::u16string& text) override {
        if (index >= 0 && index < static_cast<int>(comboItems.size()))
            comboItems[static_cast<std::size_t>(index)] = text;
        Log("combo item " + std::to_string(index) + " = " + Utf16ToUtf8(text));
    }
    void SelectComboItem(int index) override {
        comboSelection = index;
        Log("combo select " + std::to_string(index));
    }
    void SetIconPosSelection(int mode) override {
        iconPosSelection = mode;
        Log("icon pos " + std::to_string(mode));
    }
    int IconPosSelection() const override { return iconPosSelection; }
    void SetTrackBar(int minimum, int maximum, int position) override {
        trackBar = {minimum, maximum, position};
        Log("track bar");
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
    void SetTimer1Enabled(bool enabled) override {
        timer1Enabled = enabled;
        Log(enabled ? "timer on" : "timer off");
    }
    void CloseForExit() override { Log("close for exit"); }

    void Log(std::string entry) { journal_.push_back(std::move(entry)); }

    std::function<std::intptr_t(std::uint32_t, std::uintptr_t, std::intptr_t)> onMessage;
    std::vector<std::u16string> comboItems;
    int comboSelection = -1;
    int iconPosSelection = 0;
    struct TrackBar {
        int minimum = 0, maximum = 0, position = 0;
    } trackBar;
    bool normal = false;
    bool timer1Enabled = false;

private:
    std::vector<std::string>& journal_;
    WindowHandle handle_ = 0;
};

}  // namespace quillmere::fakes
