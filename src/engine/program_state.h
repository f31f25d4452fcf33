#pragma once

#include "engine/hand_off_options.h"
#include "engine/icon_placement.h"
#include "engine/program_phase.h"
#include "engine/slot_image_list.h"
#include "settings/browser_identity.h"
#include "settings/settings_store.h"
#include "settings/slot_model.h"

namespace quillmere {

// The state the program's parts share, owned by Program: what Config.ini keeps and the settings
// window edits, how browsers are identified, and where the program is in its life. A part keeps
// references to the members it uses, with the constness it needs.
struct ProgramState {
    SettingsStore& store;
    SlotModel& slots;
    BrowserIdentity& identity;
    ProgramPhase& phase;
    IconPlacementSettings& placement;
    HandOffOptions& options;
    SlotImageList& images;
};

}  // namespace quillmere
