#pragma once

// The fake's text metric: deterministic, so a test knows the width a text takes.

#include "platform/desktop_text_metrics.h"

namespace quillmere::fakes {

class FakeTextMetrics : public virtual DesktopTextMetrics {
  public:
    // --- DesktopTextMetrics ------------------------------------------------------------------
    std::int32_t MeasureTextWidth(const FontSpec& font, const std::u16string& text) override;
};

}  // namespace quillmere::fakes
