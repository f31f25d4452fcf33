/*
 * Ties each Win32 resource to a C++ object whose destructor gives it back. UniqueHandle holds the
 * ownership logic once, and a traits type supplies the empty value and the closing call for each
 * kind of handle. The other classes cover resources that need a matching call with more context: a
 * window's DC, a selected GDI object, the open clipboard and a global memory lock. None can be
 * copied, and UniqueHandle alone can be moved, so a resource keeps a single owner.
 */
#pragma once

// RAII owners for the handles the test helpers touch, so an early return never leaks one.

#include <windows.h>

#include <utility>

namespace quillmere::testing {

// Traits must provide Handle, Invalid() and Close(). A handle equal to Invalid() counts as empty
// and never reaches Close.
template <typename Traits>
class UniqueHandle {
  public:
    using Handle = typename Traits::Handle;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { reset(); }

    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Traits::Invalid(); }
    // The caller takes over closing the handle; this object becomes empty.
    Handle release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
    // Closes the old handle before storing the new one, so it must not be given the handle it
    // already holds.
    void reset(Handle handle = Traits::Invalid()) noexcept {
        if (handle_ != Traits::Invalid()) Traits::Close(handle_);
        handle_ = handle;
    }

  private:
    Handle handle_ = Traits::Invalid();
};

struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { CloseHandle(handle); }
};

// CreateFileW reports failure with INVALID_HANDLE_VALUE, not with a null handle.
struct FileHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) noexcept { CloseHandle(handle); }
};

template <typename GdiHandle>
struct GdiObjectTraits {
    using Handle = GdiHandle;
    static Handle Invalid() noexcept { return nullptr; }
    // An object must be out of every DC before it is deleted, so a ScopedSelectObject that uses it
    // should be declared after its owner.
    static void Close(Handle handle) noexcept { DeleteObject(handle); }
};

struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Invalid() noexcept { return nullptr; }
    // DeleteDC is for DCs made with CreateCompatibleDC or CreateDC; one from GetDC belongs in
    // WindowDc.
    static void Close(Handle handle) noexcept { DeleteDC(handle); }
};

struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { DestroyIcon(handle); }
};

struct WindowTraits {
    using Handle = HWND;
    static Handle Invalid() noexcept { return nullptr; }
    // DestroyWindow works only on the thread that created the window, so the owner must be
    // destroyed there.
    static void Close(Handle handle) noexcept { DestroyWindow(handle); }
};

using UniqueKernelHandle = UniqueHandle<KernelHandleTraits>;
using UniqueFile = UniqueHandle<FileHandleTraits>;
using UniqueBitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using UniqueBrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;
using UniqueFont = UniqueHandle<GdiObjectTraits<HFONT>>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;
using UniqueIcon = UniqueHandle<IconTraits>;
using UniqueWindow = UniqueHandle<WindowTraits>;

// A DC from GetDC must go back through ReleaseDC with the same window.
class WindowDc {
  public:
    explicit WindowDc(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

  private:
    HWND window_;
    HDC dc_;
};

class ScopedSelectObject {
  public:
    ScopedSelectObject(HDC dc, HGDIOBJ object) noexcept
        : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelectObject() {
        // SelectObject fails with null, or HGDI_ERROR for a region, and then there is nothing to
        // put back.
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The clipboard is one shared resource: an open that is never closed blocks every other program.
class ClipboardSession {
  public:
    // Another process may hold the clipboard for a moment, so opening retries a bounded number
    // of times before giving up.
    explicit ClipboardSession(HWND owner, int attempts = 40, DWORD pauseMs = 25) noexcept {
        // The defaults allow 40 attempts 25 ms apart, about a second in all. Callers must test the
        // object, since open_ stays false if each attempt fails.
        for (int attempt = 0; attempt < attempts && !open_; ++attempt) {
            open_ = OpenClipboard(owner) != FALSE;
            if (!open_) Sleep(pauseMs);
        }
    }
    ~ClipboardSession() {
        if (open_) CloseClipboard();
    }
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    explicit operator bool() const noexcept { return open_; }

  private:
    bool open_ = false;
};

template <typename T>
class GlobalLockScope {
  public:
    // get() returns null if memory is null or cannot be locked; otherwise the pointer is good only
    // while this object lives.
    explicit GlobalLockScope(HGLOBAL memory) noexcept
        : memory_(memory), data_(memory ? static_cast<T*>(GlobalLock(memory)) : nullptr) {}
    ~GlobalLockScope() {
        if (data_) GlobalUnlock(memory_);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;

    T* get() const noexcept { return data_; }

  private:
    HGLOBAL memory_;
    T* data_;
};

}  // namespace quillmere::testing
