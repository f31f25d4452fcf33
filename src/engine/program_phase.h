#pragma once

namespace quillmere {

// Where the program is in its life. Control handlers ignore what the start-up itself puts into
// the controls; the icon window's start waits for the settings; the copy gesture stops waiting
// once the user has chosen to end the program.
class ProgramPhase {
public:
    // From the creation of the settings window to the first idle pass of the message loop.
    bool IsStarting() const { return phase_ == Phase::LoadingSettings || phase_ == Phase::Started; }
    bool AreSettingsLoaded() const { return phase_ != Phase::LoadingSettings; }
    bool IsEnding() const { return phase_ == Phase::Ending; }

    void SettingsLoaded() { phase_ = Phase::Started; }
    void StartFinished() { phase_ = Phase::Running; }
    void EndingChosen() { phase_ = Phase::Ending; }

private:
    enum class Phase { LoadingSettings, Started, Running, Ending };
    Phase phase_ = Phase::LoadingSettings;
};

}  // namespace quillmere
