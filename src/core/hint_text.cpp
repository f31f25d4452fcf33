#include "core/hint_text.h"

#include <algorithm>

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

// No line of the hint shows more than this many units, however narrow its characters: a longer
// text is taken as too wide, so a text of any length costs at most a handful of measurements of
// this many units.
constexpr std::size_t kMaxMeasuredUnits = 1024;

// The most units of `text`'s head that fit, found by halving (a longer head is never narrower);
// the whole text only when it is no longer than kMaxMeasuredUnits and fits.
std::size_t LongestFittingPrefix(std::u16string_view text,
                                 const std::function<bool(std::u16string_view)>& fits) {
    if (text.size() <= kMaxMeasuredUnits && fits(text)) return text.size();
    std::size_t fitting = 0;                                             // known to fit, or nothing
    std::size_t tooWide = std::min(text.size(), kMaxMeasuredUnits + 1);  // known not to
    while (tooWide - fitting > 1) {
        const std::size_t middle = fitting + (tooWide - fitting) / 2;
        if (fits(text.substr(0, middle)))
            fitting = middle;
        else
            tooWide = middle;
    }
    return fitting;
}

}  // namespace

std::u16string WithoutWebSchemes(std::u16string text) {
    RemoveEvery(text, u"http://");
    RemoveEvery(text, u"https://");
    return text;
}

std::u16string HintFirstLine(std::u16string text, std::int32_t width, const TextWidth& measure) {
    if (text.empty()) return {};
    const std::size_t fitting = LongestFittingPrefix(text, [&](std::u16string_view head) {
        return measure(Quoted(std::u16string(head))) <= width;
    });
    if (fitting < text.size()) {
        text.resize(fitting > kUnitsForEllipsis ? fitting - kUnitsForEllipsis : 0);
        text.append(kEllipsis);
    }
    return Quoted(text);
}

std::u16string FitBrowserName(std::u16string name, std::int32_t width, const TextWidth& measure) {
    const auto line = [](std::u16string_view n) {
        return Text(TextId::HintShowIn, std::u16string(n));
    };
    const std::size_t fitting = LongestFittingPrefix(
        name, [&](std::u16string_view head) { return measure(line(head)) <= width; });
    if (fitting == name.size()) return line(name);
    name.resize(fitting > 0 ? fitting - 1 : 0);
    name.push_back(u' ');
    return line(name);
}

}  // namespace quillmere
