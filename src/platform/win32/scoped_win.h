#pragma once

// RAII owners for the Win32 handles the program touches. Each closes exactly what it owns,
// exactly once; none is copyable.

#include <windows.h>
// The Windows headers below need windows.h before them.
#include <objbase.h>
#include <ole2.h>

#include <utility>

namespace quillmere::win32 {

// Invalid() is a function rather than a value because handles such as INVALID_HANDLE_VALUE are
// not constant expressions.
template <typename T, auto Close, T (*Invalid)()>
class UniqueResource {
  public:
    UniqueResource() = default;
    explicit UniqueResource(T value) : value_(value) {}
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept
        : value_(std::exchange(other.value_, Invalid())) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.value_, Invalid()));
        return *this;
    }
    ~UniqueResource() { Reset(); }

    T Get() const { return value_; }
    bool IsValid() const { return value_ != Invalid(); }
    explicit operator bool() const { return IsValid(); }
    T Release() { return std::exchange(value_, Invalid()); }
    void Reset(T value = Invalid()) {
        if (value_ != Invalid()) Close(value_);
        value_ = value;
    }

  private:
    T value_ = Invalid();
};

template <typename T>
constexpr T NullHandle() {
    return nullptr;
}
inline HANDLE InvalidFileHandle() {
    return INVALID_HANDLE_VALUE;
}

inline void CloseHandleIgnoringResult(HANDLE h) {
    ::CloseHandle(h);
}
inline void DestroyIconIgnoringResult(HICON h) {
    ::DestroyIcon(h);
}
inline void DeleteObjectIgnoringResult(HGDIOBJ h) {
    ::DeleteObject(h);
}
inline void DeleteDCIgnoringResult(HDC h) {
    ::DeleteDC(h);
}
inline void DestroyWindowIgnoringResult(HWND h) {
    ::DestroyWindow(h);
}
inline void FindCloseIgnoringResult(HANDLE h) {
    ::FindClose(h);
}
inline void DestroyMenuIgnoringResult(HMENU h) {
    ::DestroyMenu(h);
}

using UniqueHandle = UniqueResource<HANDLE, CloseHandleIgnoringResult, NullHandle<HANDLE>>;
using UniqueFileHandle = UniqueResource<HANDLE, CloseHandleIgnoringResult, InvalidFileHandle>;
using UniqueIcon = UniqueResource<HICON, DestroyIconIgnoringResult, NullHandle<HICON>>;
using UniqueMemoryDC = UniqueResource<HDC, DeleteDCIgnoringResult, NullHandle<HDC>>;
using UniqueWindow = UniqueResource<HWND, DestroyWindowIgnoringResult, NullHandle<HWND>>;
// A folder listing from FindFirstFileW, which FindClose ends (not CloseHandle).
using UniqueFindHandle = UniqueResource<HANDLE, FindCloseIgnoringResult, InvalidFileHandle>;
// A menu that no window holds as its menu bar: destroyed with the items it holds.
using UniqueMenu = UniqueResource<HMENU, DestroyMenuIgnoringResult, NullHandle<HMENU>>;

// Typed, so Get() hands back an HFONT or HBITMAP where an API asks for one.
template <typename GdiHandle>
using UniqueGdi = UniqueResource<GdiHandle, DeleteObjectIgnoringResult, NullHandle<GdiHandle>>;

// A window's device context from GetDC, released to the same window.
class ScopedGetDC {
  public:
    explicit ScopedGetDC(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ScopedGetDC(const ScopedGetDC&) = delete;
    ScopedGetDC& operator=(const ScopedGetDC&) = delete;
    ~ScopedGetDC() {
        if (dc_) ::ReleaseDC(window_, dc_);
    }
    HDC Get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// Selects an object into a DC and puts the previous one back.
class ScopedSelectObject {
  public:
    ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;
    ~ScopedSelectObject() {
        if (previous_ && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
    }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Bitmaps from GetIconInfo belong to the caller.
class ScopedIconInfo {
  public:
    explicit ScopedIconInfo(HICON icon) : valid_(::GetIconInfo(icon, &info_) != FALSE) {}
    ScopedIconInfo(const ScopedIconInfo&) = delete;
    ScopedIconInfo& operator=(const ScopedIconInfo&) = delete;
    ~ScopedIconInfo() {
        if (!valid_) return;
        if (info_.hbmColor) ::DeleteObject(info_.hbmColor);
        if (info_.hbmMask) ::DeleteObject(info_.hbmMask);
    }
    bool IsValid() const { return valid_; }
    const ICONINFO& Get() const { return info_; }

  private:
    ICONINFO info_{};
    bool valid_;
};

// Locks a global memory block (a clipboard block, say) for the scope; Get() is null when the
// lock failed.
template <typename T = void>
class ScopedGlobalLock {
  public:
    explicit ScopedGlobalLock(HGLOBAL memory)
        : memory_(memory), data_(memory ? static_cast<T*>(::GlobalLock(memory)) : nullptr) {}
    ScopedGlobalLock(const ScopedGlobalLock&) = delete;
    ScopedGlobalLock& operator=(const ScopedGlobalLock&) = delete;
    ~ScopedGlobalLock() {
        if (data_) ::GlobalUnlock(memory_);
    }
    T* Get() const { return data_; }

  private:
    HGLOBAL memory_;
    T* data_;
};

// COM for this thread, released in the same apartment that joined it.
class ScopedComInit {
  public:
    ScopedComInit() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ScopedComInit(const ScopedComInit&) = delete;
    ScopedComInit& operator=(const ScopedComInit&) = delete;
    ~ScopedComInit() {
        if (SUCCEEDED(result_)) ::CoUninitialize();
    }

  private:
    HRESULT result_;
};

// OLE for this thread (drag and drop), over the COM apartment the thread already joined.
class ScopedOleInit {
  public:
    ScopedOleInit() : result_(::OleInitialize(nullptr)) {}
    ScopedOleInit(const ScopedOleInit&) = delete;
    ScopedOleInit& operator=(const ScopedOleInit&) = delete;
    ~ScopedOleInit() {
        if (SUCCEEDED(result_)) ::OleUninitialize();
    }

  private:
    HRESULT result_;
};

// One reference to a COM object, released exactly once.
template <typename T>
class ScopedComPtr {
  public:
    ScopedComPtr() = default;
    // Takes over a reference the caller holds, such as a new object's first one.
    explicit ScopedComPtr(T* owned) : ptr_(owned) {}
    ScopedComPtr(const ScopedComPtr&) = delete;
    ScopedComPtr& operator=(const ScopedComPtr&) = delete;
    ~ScopedComPtr() { Reset(); }
    T* Get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    // Releases the reference held, then takes over `owned`.
    void Reset(T* owned = nullptr) {
        if (T* previous = std::exchange(ptr_, owned)) previous->Release();
    }
    // For the out-parameter of CoCreateInstance and QueryInterface.
    void** Receive() {
        Reset();
        return reinterpret_cast<void**>(&ptr_);
    }

  private:
    T* ptr_ = nullptr;
};

// The medium IDataObject::GetData fills in, released as its giver wants (pUnkForRelease or
// the receiver) whatever its kind; after a failed call there is nothing to release.
class ScopedStgMedium {
  public:
    ScopedStgMedium(IDataObject* data, FORMATETC& format)
        : filled_(SUCCEEDED(data->GetData(&format, &medium_))) {}
    ScopedStgMedium(const ScopedStgMedium&) = delete;
    ScopedStgMedium& operator=(const ScopedStgMedium&) = delete;
    ~ScopedStgMedium() {
        if (filled_) ::ReleaseStgMedium(&medium_);
    }
    bool IsFilled() const { return filled_; }
    const STGMEDIUM& Get() const { return medium_; }

  private:
    STGMEDIUM medium_{};
    bool filled_;
};

// Memory from the COM task allocator (PIDLs and shell strings).
template <typename T>
class ScopedCoTaskMem {
  public:
    ScopedCoTaskMem() = default;
    ScopedCoTaskMem(const ScopedCoTaskMem&) = delete;
    ScopedCoTaskMem& operator=(const ScopedCoTaskMem&) = delete;
    ~ScopedCoTaskMem() { ::CoTaskMemFree(ptr_); }
    T* Get() const { return ptr_; }
    T** Receive() { return &ptr_; }

  private:
    T* ptr_ = nullptr;
};

}  // namespace quillmere::win32
