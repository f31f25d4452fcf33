#pragma once

#include <optional>

#include "core/drop_data.h"
#include "core/geometry.h"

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
    virtual void OnClosing() = 0;

protected:
    ~ListWindowEvents() = default;
};

}  // namespace quillmere
