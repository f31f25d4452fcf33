#include "core/hint_text.h"

#include "core/texts.h"

namespace quillmere {

namespace {

constexpr std::u16string_view kQuote = u"\"";
constexpr std::u16string_view kEllipsis = u"...";
// After the line fits, this many more units make room for the ellipsis.
constexpr std::size_t kUnitsForEllipsis = 3;

void RemoveEvery(std::u16string& text, std::u16string_view what) {
    std::u16string kept;
    kept.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t found = text.find(what); found != std::u16string::npos;
         found = text.find(what, from)) {
        kept.append(text, from, found - from);
        from = found + what.size();
    }
    kept.append(text, from, std::u16string::npos);
    text = std::move(kept);
}

std::u16string Quoted(const std::u16string& text) {
    return Text(TextId::HintOpen, std::u16string(kQuote) + text + std::u16string(kQuote));
}

}  // namespace

std::u16string WithoutWebSchemes(std::u16string text) {
    RemoveEvery(text, u"http://");
    RemoveEvery(text, u"https://");
    return text;
}

std::u16string HintFirstLine(std::u16string text, std::int32_t width, const TextWidth& measure) {
    if (text.empty()) return {};
    if (measure(Quoted(text)) > width) {
        while (!text.empty() && measure(Quoted(text)) > width) text.pop_back();
        text.resize(text.size() > kUnitsForEllipsis ? text.size() - kUnitsForEllipsis : 0);
        text.append(kEllipsis);
    }
    return Quoted(text);
}

std::u16string FitBrowserName(std::u16string name, std::int32_t width, const TextWidth& measure) {
    const auto line = [](const std::u16string& n) { return Text(TextId::HintShowIn, n); };
    if (measure(line(name)) <= width) return line(name);
    while (!name.empty() && measure(line(name)) > width) name.pop_back();
    if (!name.empty()) name.pop_back();
    name.push_back(u' ');
    return line(name);
}

}  // namespace quillmere
