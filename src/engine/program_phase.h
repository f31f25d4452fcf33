#pragma once

namespace quillmere {

// Where the program is in its life. Control handlers ignore what the start-up itself puts into
// the controls; the icon window's start waits for the settings window's; nothing is saved
// before everything was loaded; the copy gesture stops waiting once the user chose to end.
class ProgramPhase {
  public:
    // From the creation of the settings window to the first idle pass of the message loop.
    bool IsStarting() const { return start_ != Start::Finished; }
    bool HasSettingsWindowStarted() const { return start_ >= Start::SettingsWindowStarted; }
    bool AreAllSettingsLoaded() const { return start_ >= Start::AllSettingsLoaded; }
    bool IsEnding() const { return ending_; }

    void SettingsWindowStarted() { start_ = Start::SettingsWindowStarted; }
    void AllSettingsLoaded() { start_ = Start::AllSettingsLoaded; }
    void StartFinished() { start_ = Start::Finished; }
    void EndingChosen() { ending_ = true; }

  private:
    enum class Start { LoadingSettings, SettingsWindowStarted, AllSettingsLoaded, Finished };
    Start start_ = Start::LoadingSettings;
    bool ending_ = false;
};

}  // namespace quillmere
