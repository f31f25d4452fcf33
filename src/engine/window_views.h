#pragma once

#include <cstdint>

#include "platform/desktop.h"

namespace quillmere {

// What the tracker and the hand-off ask of the floating icon window.
class IconWindowView {
public:
    virtual WindowHandle Handle() const = 0;
    virtual std::int32_t Width() const = 0;
    virtual bool IsVisible() const = 0;
    virtual void MoveTo(std::int32_t left, std::int32_t top) = 0;
    // Shown and raised without taking the activation: the browser keeps the keyboard focus.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void HideHintAndTargetImage() = 0;

protected:
    ~IconWindowView() = default;
};

// The browser list window, as far as the tracker puts it away.
class ListWindowView {
public:
    virtual WindowHandle Handle() const = 0;
    virtual void Hide() = 0;
    // The icon menu opens it.
    virtual void Show() = 0;

protected:
    ~ListWindowView() = default;
};

}  // namespace quillmere
