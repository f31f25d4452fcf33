#pragma once

// A link dragged out of a page as browsers offer it: the URL and its title in
// UniformResourceLocatorW, text/x-moz-url, FileGroupDescriptorW and Unicode text.

#include <windows.h>
// The Windows headers below need windows.h before them.
#include <ole2.h>

#include <optional>
#include <string>

namespace quillmere::testing {

struct LinkOffer {
    std::wstring url;
    std::wstring title;
};

// The drag's data, for a test that hands it to a drop target itself. The caller releases it.
IDataObject* CreateLinkDataObject(const LinkOffer& link);

// Drags the link with OLE from a left press that is held now (copy, link or move allowed) and
// returns when the button is let go or Escape pressed: the effect the target chose, or
// DROPEFFECT_NONE when nothing took it. OLE must be initialised on the calling thread.
DWORD DragLink(const LinkOffer& link);

}  // namespace quillmere::testing
