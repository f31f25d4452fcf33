#include "core/texts.h"

namespace quillmere {

namespace {

// LANG_JAPANESE; the primary language is the low ten bits of a LANGID.
constexpr std::uint16_t kPrimaryJapanese = 0x11;
constexpr std::uint16_t kPrimaryLanguageMask = 0x3FF;

// Written once, before any window exists, and read from then on by the one UI thread.
Language gLanguage = Language::Japanese;

}  // namespace

Language LanguageForUiLanguage(std::uint16_t langId) {
    return (langId & kPrimaryLanguageMask) == kPrimaryJapanese ? Language::Japanese
                                                               : Language::English;
}

namespace texts {

std::u16string_view In(Language language, TextId id) {
    switch (language) {
        case Language::Japanese:
            return Japanese(id);
        case Language::English:
            return English(id);
    }
    return Japanese(id);
}

std::u16string Filled(std::u16string_view text, std::u16string_view value) {
    constexpr std::u16string_view kPlace = u"{}";
    const std::size_t at = text.find(kPlace);
    if (at == std::u16string_view::npos) return std::u16string(text);
    std::u16string filled(text.substr(0, at));
    filled.append(value).append(text.substr(at + kPlace.size()));
    return filled;
}

void Use(Language language) {
    gLanguage = language;
}

Language Current() {
    return gLanguage;
}

}  // namespace texts

std::u16string Text(TextId id) {
    return std::u16string(texts::In(gLanguage, id));
}

std::u16string Text(TextId id, std::u16string_view value) {
    return texts::Filled(texts::In(gLanguage, id), value);
}

}  // namespace quillmere
