#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/icon_placement.h"
#include "platform/desktop.h"

namespace quillmere {

enum class ExitCause { ProgramExit, SessionEnd };

// What the settings window passes on to the engine: its timer, its clipboard-chain messages and
// what the user does with its controls.
class SettingsEvents {
public:
    virtual void OnTick() = 0;
    virtual void OnClipboardChanged() = 0;
    virtual std::intptr_t OnClipboardChainChanged(WindowHandle leaving, WindowHandle next) = 0;
    virtual void OnCloseButton() = 0;
    // The end of the program or of the Windows session: every setting is written, once.
    virtual void SaveAllOnExit(ExitCause cause) = 0;
    // The Windows session ends now (the program is ended right after), or it goes on after all.
    virtual void OnSessionEnded() = 0;
    virtual void OnSessionEndCancelled() = 0;
    virtual void OnDestroyed() = 0;
    virtual void OnRestored() = 0;
    virtual void OnBrowserNameChanged(int slot, std::u16string name) = 0;
    virtual void OnFallbackChosen(int slot) = 0;
    virtual void OnPlacementChosen(std::optional<IconPlacement> choice) = 0;
    virtual void OnMarginSliderMoved(int position) = 0;
    virtual void OnAddButton() = 0;
    virtual void OnDeleteButton(int slot) = 0;
    virtual void OnRegisterButton(int slot) = 0;
    virtual void OnChangeHotkeyButton(int slot) = 0;
    virtual void OnHotkeyKeyDown(int slot, std::int32_t virtualKey) = 0;
    // Another program took the activation: the browser list goes away.
    virtual void OnApplicationDeactivated() = 0;

    // The user chose to end the program; otherwise closing the window only puts it away.
    virtual bool IsEnding() const = 0;
    virtual const std::u16string& ProgramFolder() const = 0;

protected:
    ~SettingsEvents() = default;
};

}  // namespace quillmere
