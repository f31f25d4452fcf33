#pragma once

// The system's own texts, kept in one place and used as they stand.

namespace quillmere::texts {

inline constexpr char16_t kProductName[] = u"クイルメア";
inline constexpr char16_t kVersion[] = u"1.31";

}  // namespace quillmere::texts
