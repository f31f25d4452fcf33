#pragma once

#include <optional>
#include <vector>

#include "core/icon_image.h"
#include "settings/slot_model.h"

namespace quillmere {

// The icon window's pictures of the browsers, one per slot (index = slot), that the hint and
// the browser list draw. None stands for the application's icon.
class SlotImageList {
public:
    void Fill(const SlotModel& slots) {
        images_.clear();
        for (int slot = 0; slot < slots.Count(); ++slot) images_.push_back(slots.At(slot).icon);
    }
    int Count() const { return static_cast<int>(images_.size()); }
    const std::optional<IconImage>& At(int slot) const {
        return images_.at(static_cast<std::size_t>(slot));
    }

    // Slots added at the end show the application's icon until they are registered.
    void Resize(int count) {
        if (count >= 0) images_.resize(static_cast<std::size_t>(count));
    }
    void Set(int slot, std::optional<IconImage> image) {
        if (slot >= 0 && slot < Count()) images_[static_cast<std::size_t>(slot)] = std::move(image);
    }

private:
    std::vector<std::optional<IconImage>> images_;
};

}  // namespace quillmere
