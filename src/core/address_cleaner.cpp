#include "core/address_cleaner.h"

namespace quillmere {

std::u16string CleanAddress(std::u16string_view address, CleaningChoices /*choices*/) {
    return std::u16string(address);
}

}  // namespace quillmere
