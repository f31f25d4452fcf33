/*
 * Turns OLE drag callbacks into link events for the window. DragEnter does the reading: it copies
 * the offered formats into strings, parses a link from them and remembers in carriesLink_ whether
 * the drag was accepted. DragOver, DragLeave and Drop rely on that flag alone, so a refused drag
 * raises no events.
 */
#include "ui/link_drop_target.h"

#include <shlobj.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/win32/scoped_win.h"

namespace quillmere::ui {

namespace {

std::optional<std::string> ReadBlock(IDataObject* data, CLIPFORMAT format) {
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    const win32::ScopedStgMedium medium(data, wanted);
    if (!medium.IsFilled()) return std::nullopt;
    const HGLOBAL block = medium.Get().tymed == TYMED_HGLOBAL ? medium.Get().hGlobal : nullptr;
    if (!block) return std::nullopt;
    win32::ScopedGlobalLock<const char> lock(block);
    if (!lock.Get()) return std::nullopt;
    // Another program's block: no more than the bound is copied, whatever it claims.
    const std::size_t size = std::min<std::size_t>(::GlobalSize(block), kMaxDropBlockBytes);
    // GlobalSize may report more than was asked for at allocation, so the string can end in
    // terminators or padding bytes.
    return std::string(lock.Get(), size);
}

CLIPFORMAT Registered(const wchar_t* name) {
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(name));
}

}  // namespace

DropFormats ReadDropFormats(IDataObject* data) {
    DropFormats formats;
    if (!data) return formats;
    formats.uniformResourceLocatorW = ReadBlock(data, Registered(CFSTR_INETURLW));
    formats.mozUrl = ReadBlock(data, Registered(L"text/x-moz-url"));
    formats.fileGroupDescriptorW = ReadBlock(data, Registered(CFSTR_FILEDESCRIPTORW));
    formats.unicodeText = ReadBlock(data, CF_UNICODETEXT);
    return formats;
}

// Tested in order of preference: copy with link (1 | 4) gives copy, move with link (2 | 4) gives
// link, and move alone gives none.
DWORD AcceptedDropEffect(DWORD allowed) {
    if (allowed & DROPEFFECT_COPY) return DROPEFFECT_COPY;
    if (allowed & DROPEFFECT_LINK) return DROPEFFECT_LINK;
    return DROPEFFECT_NONE;
}

HRESULT LinkDropTarget::QueryInterface(REFIID id, void** object) {
    if (!object) return E_POINTER;
    if (id == IID_IUnknown || id == IID_IDropTarget) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG LinkDropTarget::AddRef() {
    return ++references_;
}

ULONG LinkDropTarget::Release() {
    const ULONG left = --references_;
    // The count starts at 1, the creator's own reference. The result is kept in a local because no
    // member may be read after the delete.
    if (left == 0) delete this;
    return left;
}

HRESULT LinkDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    const std::optional<DraggedLink> link = ReadDraggedLink(ReadDropFormats(data));
    // On entry *effect holds what the source allows, so it is tested before the answer overwrites
    // it.
    carriesLink_ = link.has_value() && AcceptedDropEffect(*effect) != DROPEFFECT_NONE;
    if (!carriesLink_) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    *effect = AcceptedDropEffect(*effect);
    events_.OnLinkDragEnter(*link);
    return S_OK;
}

HRESULT LinkDropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    *effect = carriesLink_ ? AcceptedDropEffect(*effect) : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT LinkDropTarget::DragLeave() {
    // Clearing the flag while testing it lets one accepted enter raise at most one leave or drop
    // event.
    if (std::exchange(carriesLink_, false)) events_.OnLinkDragLeave();
    return S_OK;
}

HRESULT LinkDropTarget::Drop(IDataObject*, DWORD, POINTL, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    // OLE sends no DragLeave after a Drop, so the flag is reset here too. The data object is not
    // read again: the link was handed over on entering.
    if (!std::exchange(carriesLink_, false)) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    *effect = AcceptedDropEffect(*effect);
    events_.OnLinkDrop();
    return S_OK;
}

}  // namespace quillmere::ui
