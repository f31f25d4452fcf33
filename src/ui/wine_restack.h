#pragma once

#include <cstdint>

namespace quillmere::ui {

// Under Wine a window manager may stack a newly shown window above the icon a moment after it
// came to the front, without the system's z-order saying so: the X server puts a window Wine maps
// on top, and Wine leaves the icon below it for as long as the system sees the icon on top. For a
// second after the window in front changes, the icon is therefore taken out of the top-most band
// and put back at every tick, a real change of place that Wine passes on to the X server.
// Windows keeps its z-order true and needs none of it: there the rule stays off, and a restack
// would only push the icon through the other top-most windows (a picture-in-picture video) for
// a second after every change of the window in front.
class WineRestackAfterFrontChange {
  public:
    static constexpr std::uint64_t kSettlingMs = 1000;

    // `underWine`: where the rule applies (win32::RunsUnderWine).
    explicit WineRestackAfterFrontChange(bool underWine = true) : underWine_(underWine) {}

    void FrontWindowChanged(std::uint64_t nowMs) {
        if (underWine_) settledAtMs_ = nowMs + kSettlingMs;
    }
    // While settling, the z-order is not to be trusted: the icon may be covered whatever it says.
    bool IsSettling(std::uint64_t nowMs) const { return nowMs < settledAtMs_; }

  private:
    bool underWine_;
    std::uint64_t settledAtMs_ = 0;
};

}  // namespace quillmere::ui
