#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/drop_data.h"
#include "core/geometry.h"
#include "engine/window_views.h"
#include "platform/desktop.h"

namespace quillmere {

enum class MouseButton { Left, Right, Middle };

// What the floating icon window passes on: the pointer over the program's icon, its buttons, a
// link dragged over the window, and its closing.
class IconWindowEvents {
  public:
    virtual void OnPointerEnter() = 0;
    // `screen` is where the pointer is; `leftButtonHeld` only while the left button is held from
    // a press on the icon itself. A button pressed elsewhere (a link dragged from the page, a
    // text selection swept across) is no hold of the icon.
    virtual void OnPointerMove(bool leftButtonHeld, Point screen) = 0;
    virtual void OnPointerLeave() = 0;
    // `screen` is where the pointer was when the button went down.
    virtual void OnButtonDown(MouseButton button, Point screen) = 0;
    // A left press and release on the icon.
    virtual void OnClick() = 0;
    virtual void OnLinkDragEnter(const DraggedLink& link) = 0;
    virtual void OnLinkDragLeave() = 0;
    virtual void OnLinkDrop() = 0;
    virtual void OnClosing() = 0;

  protected:
    ~IconWindowEvents() = default;
};

// What the browser list window passes on. Rows are list indexes; none is no row at all.
class ListWindowEvents {
  public:
    virtual void OnPointerOverRow(std::optional<int> row) = 0;
    virtual void OnPointerLeave() = 0;
    virtual void OnClick(std::optional<int> row) = 0;
    virtual void OnKeyDown(int virtualKey) = 0;
    virtual void OnKeyUp(int virtualKey) = 0;
    // The user made the list the active window (a click on it): the keys are its own from now on.
    virtual void OnActivated() = 0;
    virtual void OnClosing() = 0;

  protected:
    ~ListWindowEvents() = default;
};

// What the program's own hidden window passes on: its timers, the clipboard's changes, the tray
// icon and the end of the Windows session.
class ProgramWindowEvents {
  public:
    virtual void OnTick() = 0;
    virtual void OnStepTimer(StepTimer timer) = 0;
    virtual void OnClipboardUpdate() = 0;
    virtual void OnTrayClick() = 0;
    // The tray icon's menu asked for (a right press, the menu key) at `screen`; true when the
    // user chose a command from it, false when it was closed without one.
    virtual bool OnTrayMenu(Point screen) = 0;
    // The Windows session asks to end: every setting is written, once.
    virtual void OnSessionEnding() = 0;
    // The Windows session ends now (the program is ended right after), or it goes on after all.
    virtual void OnSessionEnded() = 0;
    virtual void OnSessionEndCancelled() = 0;
    // The window is gone, and with it the program: it stops listening to the clipboard.
    virtual void OnProgramWindowDestroyed() = 0;
    // Another program handed Quillmere an address to open (a link clicked in mail or chat, or
    // the address this process was started with). Outside input: checked before it is used.
    virtual void OnLinkArrived(std::u16string address) = 0;

  protected:
    ~ProgramWindowEvents() = default;
};

}  // namespace quillmere
