#pragma once

#include <deque>
#include <string>

namespace quillmere {

// Where an address handed over by another program goes: the browser of a hotkey held as it
// arrives, else the list at the pointer. Addresses wait their turn, in order, and none is lost.
class LinkRouter {
  public:
    void Arrive(std::u16string address) { arrived_.push_back(std::move(address)); }
    std::size_t WaitingCount() const { return arrived_.size(); }

  private:
    std::deque<std::u16string> arrived_;
};

}  // namespace quillmere
