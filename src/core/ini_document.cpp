#include "core/ini_document.h"

namespace quillmere {
}  // namespace quillmere
