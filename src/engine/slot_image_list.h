#pragma once

#include <optional>
#include <vector>

#include "core/icon_image.h"
#include "settings/slot_model.h"

namespace quillmere {

// The pictures of the browsers, one per slot (index = slot), that the browser list draws. Once
// filled it follows the slot model: a registered browser's new picture, added and removed slots.
// None stands for the application's icon.
class SlotImageList final : public SlotObserver {
  public:
    void Fill(const SlotModel& slots) {
        slots_ = &slots;
        images_.clear();
        for (int slot = 0; slot < slots.Count(); ++slot) images_.push_back(slots.At(slot).icon);
    }
    int Count() const { return static_cast<int>(images_.size()); }
    const std::optional<IconImage>& At(int slot) const {
        return images_.at(static_cast<std::size_t>(slot));
    }

    // SlotObserver
    void SlotCountChanged(int, int) override {
        if (slots_) Fill(*slots_);
    }
    void SlotChanged(int slot) override {
        if (slots_ && slot >= 0 && slot < Count())
            images_[static_cast<std::size_t>(slot)] = slots_->At(slot).icon;
    }

  private:
    const SlotModel* slots_ = nullptr;  // the model the list follows, once filled
    std::vector<std::optional<IconImage>> images_;
};

}  // namespace quillmere
