#pragma once

#include <string_view>

#include "core/ini_document.h"

namespace quillmere {

// At exit the settings file drops the sections of slots that no longer exist: a section whose
// name without "ToBrowser" reads as a number n in [firstStale, firstNotLoaded) goes, with its
// "HotKey" partner. Slots from firstNotLoaded on were never loaded (the file held more than the
// program takes), so what the user stored for them stays. Matching is exact and
// case-sensitive, so other sections are never touched.
void EraseStaleSections(IniDocument& ini, int firstStale, int firstNotLoaded);
// Every slot from slotCount on is stale.
void EraseStaleSections(IniDocument& ini, int slotCount);

// An icon file in Data belongs to a slot that no longer exists when its name without the
// extension and without "Browser" reads as a number n in [firstStale, firstNotLoaded); names
// that are not numbers read as 0 and stay.
bool IsStaleIconFile(std::u16string_view fileName, int firstStale, int firstNotLoaded);
// Every slot from slotCount on is stale.
bool IsStaleIconFile(std::u16string_view fileName, int slotCount);

}  // namespace quillmere
