#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/icon_placement.h"
#include "platform/desktop.h"

namespace quillmere {

enum class ExitCause { ProgramExit, SessionEnd };

// What the settings window passes on to the engine: what the user does with its controls.
class SettingsEvents {
  public:
    // Closing the window only puts it away; the program ends from its menu.
    virtual void OnCloseButton() = 0;
    virtual void OnRestored() = 0;
    // The caption's help button: the ReadMe.
    virtual void OnHelpButton() = 0;
    virtual void OnBrowserNameChanged(int slot, std::u16string name) = 0;
    // The slot's options field (what it edits follows from the executable: OptionsFieldOf) and
    // its private-window check box.
    virtual void OnLaunchOptionsTyped(int slot, std::u16string text) = 0;
    virtual void OnPrivateWindowChosen(int slot, bool privateWindow) = 0;
    virtual void OnFallbackChosen(int slot) = 0;
    virtual void OnPlacementChosen(std::optional<IconPlacement> choice) = 0;
    virtual void OnMarginSliderMoved(int position) = 0;
    virtual void OnAddButton() = 0;
    virtual void OnDeleteButton(int slot) = 0;
    virtual void OnRegisterButton(int slot) = 0;
    virtual void OnFindBrowsersButton() = 0;
    // Registers Quillmere as a browser for links from other programs, or offers to remove that.
    virtual void OnBrowserForLinksButton() = 0;
    // The rules window, opened or brought to the front.
    virtual void OnLinkRulesButton() = 0;
    virtual void OnBrowserPicked(std::size_t entry) = 0;
    virtual void OnChangeHotkeyButton(int slot) = 0;
    virtual void OnHotkeyKeyDown(int slot, std::int32_t virtualKey) = 0;
    // Another program took the activation: the browser list goes away.
    virtual void OnApplicationDeactivated() = 0;

  protected:
    ~SettingsEvents() = default;
};

}  // namespace quillmere
