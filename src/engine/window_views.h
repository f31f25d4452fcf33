#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/icon_image.h"
#include "engine/list_rows.h"
#include "platform/desktop_types.h"

namespace quillmere {

// Where the idle hint's label goes: at the window's right edge, or where it was left.
enum class IdleHintPlace { RightEdge, WhereItWas };

// What the engine asks of the floating icon window. Hiding it is closing it: the window tells its
// events (IconWindowEvents::OnClosing) every time, hidden already or not.
class IconWindowView {
  public:
    virtual WindowHandle Handle() const = 0;
    virtual std::int32_t Width() const = 0;
    virtual Rect Bounds() const = 0;
    virtual std::int32_t Dpi() const = 0;
    virtual bool IsVisible() const = 0;
    // Whether any window, of this program or another, may lie above it in the z-order: a cheap
    // question, asked every tick, whose answer decides whether the icon must be raised again.
    virtual bool HasWindowAbove() const = 0;
    // The window in front changed: its windows may come up over the icon a moment later.
    virtual void FrontWindowChanged() = 0;
    // Moved, shown and kept on top of the other top-most windows, without taking the
    // activation: the browser keeps the keyboard focus.
    virtual void ShowOnTopAt(Point topLeft) = 0;
    // Shown and raised where it is, without taking the activation.
    virtual void Show() = 0;
    virtual void Hide() = 0;

    // The hint label below the icon and the target browser's picture left of it.
    virtual void ShowIdleHint(IdleHintPlace place) = 0;
    // Two lines under the icon, as wide as the window, with the target's picture (none: the
    // program's own icon).
    virtual void ShowComposedHint(const std::optional<IconImage>& target,
                                  const std::u16string& text) = 0;
    virtual void HideHintAndTargetImage() = 0;
    virtual void HideTargetImage() = 0;

  protected:
    ~IconWindowView() = default;
};

// What the engine asks of the program's own window: hidden, never shown, it carries the tick,
// the clipboard chain, the tray icon and the end of the session.
// The program window's one-shot timers that move a waiting step on. Each step has its own, so two
// steps never take each other's.
enum class StepTimer { CopyGesture, HandOffHold, LinkBrowserComingUp };

class ProgramWindowView {
  public:
    virtual WindowHandle Handle() const = 0;
    // The tick, five times a second, from now on.
    virtual void StartTicking() = 0;
    // ProgramWindowEvents::OnStepTimer(timer) once, `milliseconds` from now; started again, the
    // timer starts over.
    virtual void StartStepTimer(StepTimer timer, std::uint32_t milliseconds) = 0;
    virtual void StopStepTimer(StepTimer timer) = 0;
    // Ends the program: the window goes, and the message loop ends with it.
    virtual void End() = 0;

  protected:
    ~ProgramWindowView() = default;
};

// What the engine asks of the browser list window. Hiding it is closing it: the window tells its
// events (ListWindowEvents::OnClosing) every time, hidden already or not.
class ListWindowView {
  public:
    virtual WindowHandle Handle() const = 0;
    virtual bool IsVisible() const = 0;
    virtual std::int32_t Dpi() const = 0;
    virtual Rect Bounds() const = 0;
    // The window's height, which stays what it was designed: rows that do not fit scroll.
    virtual std::int32_t Height() const = 0;
    // One row's height at the window's DPI.
    virtual std::int32_t RowHeight() const = 0;
    virtual void SetRows(const std::vector<ListRow>& rows) = 0;
    // The row drawn as chosen (the one under the pointer), or none.
    virtual void Highlight(std::optional<int> row) = 0;
    // Scrolled the least that shows the whole row, which the arrow keys chose.
    virtual void ScrollToRow(int row) = 0;
    // Placed, shown and made topmost; the list takes the keyboard focus.
    virtual void ShowAt(const Rect& bounds) = 0;
    virtual void FocusList() = 0;
    virtual void Hide() = 0;

  protected:
    ~ListWindowView() = default;
};

}  // namespace quillmere
