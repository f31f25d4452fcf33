#pragma once

#include <cstdint>

namespace quillmere::ui {

// Under Wine a window manager may stack a newly shown window above the icon a moment after it
// came to the front, without the system's z-order saying so: the X server puts a window Wine maps
// on top, and Wine leaves the icon below it for as long as the system sees the icon on top. For a
// second after the window in front changes, the icon is therefore taken out of the top-most band
// and put back at every tick, a real change of place that Wine passes on to the X server.
// Windows keeps its z-order true and needs none of it; there the restack costs one call a tick
// for a second.
class WineRestackAfterFrontChange {
  public:
    static constexpr std::uint64_t kSettlingMs = 1000;

    void FrontWindowChanged(std::uint64_t nowMs) { settledAtMs_ = nowMs + kSettlingMs; }
    // While settling, the z-order is not to be trusted: the icon may be covered whatever it says.
    bool IsSettling(std::uint64_t nowMs) const { return nowMs < settledAtMs_; }

  private:
    std::uint64_t settledAtMs_ = 0;
};

}  // namespace quillmere::ui
