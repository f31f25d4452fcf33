/*
 * Offers one link to OLE drag and drop in several clipboard formats and runs the drag. The data
 * object renders its formats into byte strings in its constructor; a target's GetData later finds
 * the matching entry and receives its own global memory copy. The drop source decides from Escape
 * and the left button when the drag ends. Both objects start with one reference owned by their
 * creator and delete themselves when the count reaches zero, so DragLink releases both once the
 * modal drag loop has returned.
 */
#include "link_drag_source.h"

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace quillmere::testing {

namespace {

// The size takes in the terminating null, because readers of these formats look for it to find the
// end of the text. With the two-byte wchar_t of Windows, "ab" becomes 6 bytes.
std::string Utf16Bytes(const std::wstring& text) {
    std::string bytes(reinterpret_cast<const char*>(text.c_str()),
                      (text.size() + 1) * sizeof(wchar_t));
    return bytes;
}

std::string FileGroupDescriptor(const std::wstring& title) {
    FILEGROUPDESCRIPTORW group{};
    group.cItems = 1;
    group.fgd[0].dwFlags = FD_LINKUI;
    // The name goes into a fixed array: lstrcpynW copies at most MAX_PATH - 1 = 259 characters and
    // ends them with a null, so a longer name is cut at its end.
    const std::wstring name = title + L".url";
    ::lstrcpynW(group.fgd[0].cFileName, name.c_str(), MAX_PATH);
    return std::string(reinterpret_cast<const char*>(&group), sizeof(group));
}

// Windows gives the same id for the same name throughout the session, which is how a target in
// another process recognises these formats. Registered ids fit the 16 bits of CLIPFORMAT.
CLIPFORMAT Registered(const wchar_t* name) {
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(name));
}

class LinkDataObject final : public IDataObject {
  public:
    explicit LinkDataObject(const LinkOffer& link) {
        // The order of the Add calls is the order in which EnumFormatEtc lists the formats. Plain
        // text comes last, so a target that takes the first format it knows prefers the ones made
        // for links.
        Add(Registered(CFSTR_INETURLW), Utf16Bytes(link.url));
        Add(Registered(L"text/x-moz-url"), Utf16Bytes(link.url + L"\n" + link.title));
        Add(Registered(CFSTR_FILEDESCRIPTORW), FileGroupDescriptor(link.title));
        Add(CF_UNICODETEXT, Utf16Bytes(link.url));
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* wanted, STGMEDIUM* medium) override {
        if (!wanted || !medium) return E_INVALIDARG;
        const Format* format = Find(*wanted);
        if (!format) return DV_E_FORMATETC;
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, format->bytes.size());
        if (!memory) return E_OUTOFMEMORY;
        if (void* target = ::GlobalLock(memory)) {
            std::memcpy(target, format->bytes.data(), format->bytes.size());
            ::GlobalUnlock(memory);
        }
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        // A null pUnkForRelease hands the memory to the receiver, which frees it with
        // ReleaseStgMedium. Each call therefore allocates a new block and keeps no pointer to it.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* wanted) override {
        return wanted && Find(*wanted) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        // COM wants ptd cleared even when the call fails, so that the caller does not use a stale
        // pointer.
        if (out) out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
        if (direction != DATADIR_GET) return E_NOTIMPL;
        std::vector<FORMATETC> offered;
        for (const Format& format : formats_) offered.push_back(format.etc);
        return ::SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), out);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

  private:
    struct Format {
        FORMATETC etc;
        std::string bytes;
    };
    // Private, so the object can be neither deleted from outside nor put on the stack; its life
    // ends in Release.
    ~LinkDataObject() = default;

    void Add(CLIPFORMAT format, std::string bytes) {
        formats_.push_back(
            {FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, std::move(bytes)});
    }
    // Compares the clipboard format and the medium; aspect and index are ignored. tymed is a bit
    // mask: a request for TYMED_HGLOBAL | TYMED_ISTREAM matches, one for TYMED_ISTREAM alone does
    // not. The returned pointer points into formats_, which is filled in the constructor and not
    // changed later.
    const Format* Find(const FORMATETC& wanted) const {
        for (const Format& format : formats_)
            if (format.etc.cfFormat == wanted.cfFormat && (wanted.tymed & TYMED_HGLOBAL))
                return &format;
        return nullptr;
    }

    ULONG references_ = 1;
    std::vector<Format> formats_;
};

class LinkDropSource final : public IDropSource {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDropSource) {
            *object = static_cast<IDropSource*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override {
        // Escape is tested first, so it cancels even if the button is let go at the same moment.
        if (escapePressed) return DRAGDROP_S_CANCEL;
        if (!(keys & MK_LBUTTON)) return DRAGDROP_S_DROP;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

  private:
    ~LinkDropSource() = default;
    ULONG references_ = 1;
};

}  // namespace

IDataObject* CreateLinkDataObject(const LinkOffer& link) {
    return new LinkDataObject(link);
}

DWORD DragLink(const LinkOffer& link) {
    IDataObject* data = CreateLinkDataObject(link);
    IDropSource* source = new LinkDropSource();
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result =
        ::DoDragDrop(data, source, DROPEFFECT_COPY | DROPEFFECT_LINK | DROPEFFECT_MOVE, &effect);
    source->Release();
    data->Release();
    // A cancelled or failed drag reports no effect, whatever the target last wrote to effect while
    // the pointer was over it.
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

}  // namespace quillmere::testing
