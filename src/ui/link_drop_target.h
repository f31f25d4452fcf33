#pragma once

#include <windows.h>
// The Windows headers below need windows.h before them.
#include <ole2.h>

#include "core/drop_data.h"
#include "engine/window_events.h"

namespace quillmere::ui {

// The floating icon window as an OLE drop target for links. The URL and its title are read when
// the drag enters; a drag that carries no URL is refused from the start and goes nowhere. Copy is
// preferred, link taken when copy is not offered; other effects are refused.
class LinkDropTarget final : public IDropTarget {
  public:
    explicit LinkDropTarget(IconWindowEvents& events) : events_(events) {}
    LinkDropTarget(const LinkDropTarget&) = delete;
    LinkDropTarget& operator=(const LinkDropTarget&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDropTarget
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at,
                                   DWORD* effect) override;

  private:
    ~LinkDropTarget() = default;  // COM ends it through Release

    ULONG references_ = 1;
    bool carriesLink_ = false;  // the drag over the window carries a URL
    IconWindowEvents& events_;
};

// What the drag offers in the formats a link's URL and title come in, each block bounded.
DropFormats ReadDropFormats(IDataObject* data);

// The drop effect taken from those the source allows: copy, else link, else none.
DWORD AcceptedDropEffect(DWORD allowed);

}  // namespace quillmere::ui
