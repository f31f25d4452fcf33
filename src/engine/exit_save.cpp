#include "engine/exit_save.h"

#include <utility>

#include "core/stale_entries.h"
#include "core/texts.h"
#include "engine/messages.h"
#include "settings/config_schema.h"

namespace quillmere {

ExitSave::ExitSave(Roles desktop, SettingsStore& store, const SlotModel& slots,
                   const BrowserIdentity& identity, const IconPlacementSettings& placement,
                   const HandOffOptions& options, const ProgramPhase& phase,
                   const SettingsLoader& loader, const SettingsView& settingsWindow)
    : windowActions_(desktop),
      files_(desktop),
      dialogs_(desktop),
      store_(store),
      slots_(slots),
      identity_(identity),
      placement_(placement),
      options_(options),
      phase_(phase),
      loader_(loader),
      settingsWindow_(settingsWindow),
      deferredFailure_(desktop, store.ProgramFolder(), store.File().Path()) {}

void ExitSave::WriteEverySetting(IniDocument& ini) const {
    config::WriteCount(ini, slots_.Count(), loader_.FirstUnloadedSlot());
    config::WriteSlots(ini, slots_);
    config::WriteRightMargin(ini, placement_.RightMargin());
    options_.Save(ini);
    if (const std::optional<int> unloaded = loader_.FirstUnloadedSlot())
        EraseStaleSections(ini, slots_.Count(), *unloaded);
    else
        EraseStaleSections(ini, slots_.Count());
}

void ExitSave::SaveAllOnExit(ExitCause cause, WindowHandle sessionWindow) {
    if (!phase_.AreAllSettingsLoaded()) return;
    const bool written = cause == ExitCause::SessionEnd
                             ? SaveWhileSessionEnds(sessionWindow)
                             : UpdateConfig(dialogs_, store_, settingsWindow_.Handle(),
                                            [this](IniDocument& ini) { WriteEverySetting(ini); });
    if (written) RemoveStaleIcons();  // a refusal was reported or kept; the program still ends
}

bool ExitSave::SaveWhileSessionEnds(WindowHandle sessionWindow) {
    windowActions_.BlockSessionEnd(sessionWindow, Text(TextId::SavingSettings));
    const ConfigUpdate update = store_.Update([this](IniDocument& ini) { WriteEverySetting(ini); });
    windowActions_.UnblockSessionEnd(sessionWindow);
    if (update == ConfigUpdate::Refused) {
        saveFailedAtSessionEnd_ = true;
        deferredFailure_.Keep();
    }
    return update == ConfigUpdate::Written;
}

void ExitSave::OnSessionEnded() {
    // Whatever the start sequence still has to do, the file is no longer its to change.
    store_.LeaveUntouched();
}

void ExitSave::OnSessionEndCancelled() {
    if (!std::exchange(saveFailedAtSessionEnd_, false)) return;
    (void)deferredFailure_.Take();  // told now, so nothing is left for the next start
    ReportSaveFailedAtSessionEnd();
}

void ExitSave::TellFailureLeftByLastSession() {
    if (deferredFailure_.Take()) ReportSaveFailedAtSessionEnd();
}

void ExitSave::ReportSaveFailedAtSessionEnd() {
    ReportConfigProblem(dialogs_, settingsWindow_.Handle(),
                        Text(TextId::ConfigWriteFailedAtSessionEnd), store_.File().Path());
}

void ExitSave::RemoveStaleIcons() {
    const std::u16string data = identity_.DataFolder();
    const std::optional<int> unloaded = loader_.FirstUnloadedSlot();
    for (const std::u16string& name : files_.ListFiles(data)) {
        const bool stale = unloaded ? IsStaleIconFile(name, slots_.Count(), *unloaded)
                                    : IsStaleIconFile(name, slots_.Count());
        // A stale icon that cannot be removed now is looked at again at the next exit.
        if (stale) (void)files_.RemoveFile(data + u"\\" + name);
    }
}

}  // namespace quillmere
