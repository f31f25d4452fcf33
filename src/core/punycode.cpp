#include "core/punycode.h"

#include <cstdint>
#include <limits>

namespace quillmere {

namespace {

constexpr std::uint32_t kBase = 36;
constexpr std::uint32_t kTMin = 1;
constexpr std::uint32_t kTMax = 26;
constexpr std::uint32_t kSkew = 38;
constexpr std::uint32_t kDamp = 700;
constexpr std::uint32_t kInitialBias = 72;
constexpr std::uint32_t kInitialN = 0x80;
constexpr std::uint32_t kMaxInt = std::numeric_limits<std::uint32_t>::max();
constexpr char16_t kDelimiter = u'-';

bool IsScalarValue(std::uint32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The bias adaptation of RFC 3492 section 6.1.
std::uint32_t Adapt(std::uint32_t delta, std::uint32_t numPoints, bool firstTime) {
    delta = firstTime ? delta / kDamp : delta / 2;
    delta += delta / numPoints;
    std::uint32_t k = 0;
    while (delta > ((kBase - kTMin) * kTMax) / 2) {
        delta /= kBase - kTMin;
        k += kBase;
    }
    return k + (kBase - kTMin + 1) * delta / (delta + kSkew);
}

std::uint32_t Threshold(std::uint32_t k, std::uint32_t bias) {
    if (k <= bias) return kTMin;
    if (k >= bias + kTMax) return kTMax;
    return k - bias;
}

// Lower-case digits, the form DNS names are compared in.
char16_t EncodeDigit(std::uint32_t digit) {
    return static_cast<char16_t>(digit < 26 ? u'a' + digit : u'0' + (digit - 26));
}

std::optional<std::uint32_t> DecodeDigit(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - u'a';
    if (c >= u'A' && c <= u'Z') return c - u'A';
    if (c >= u'0' && c <= u'9') return c - u'0' + 26;
    return std::nullopt;
}

}  // namespace

std::optional<std::u16string> EncodePunycode(std::u32string_view codePoints) {
    std::u16string output;
    for (const char32_t c : codePoints) {
        if (!IsScalarValue(c)) return std::nullopt;
        if (c < kInitialN) output += static_cast<char16_t>(c);
    }
    if (codePoints.size() >= kMaxInt) return std::nullopt;
    const auto basicCount = static_cast<std::uint32_t>(output.size());
    const auto total = static_cast<std::uint32_t>(codePoints.size());
    if (basicCount > 0) output += kDelimiter;

    std::uint32_t n = kInitialN;
    std::uint32_t delta = 0;
    std::uint32_t bias = kInitialBias;
    std::uint32_t handled = basicCount;
    while (handled < total) {
        std::uint32_t m = kMaxInt;
        for (const char32_t c : codePoints)
            if (c >= n && c < m) m = c;
        if (m - n > (kMaxInt - delta) / (handled + 1)) return std::nullopt;
        delta += (m - n) * (handled + 1);
        n = m;
        for (const char32_t c : codePoints) {
            if (c < n && ++delta == 0) return std::nullopt;
            if (c != n) continue;
            std::uint32_t q = delta;
            for (std::uint32_t k = kBase;; k += kBase) {
                const std::uint32_t t = Threshold(k, bias);
                if (q < t) break;
                output += EncodeDigit(t + (q - t) % (kBase - t));
                q = (q - t) / (kBase - t);
            }
            output += EncodeDigit(q);
            bias = Adapt(delta, handled + 1, handled == basicCount);
            delta = 0;
            ++handled;
        }
        ++delta;
        ++n;
    }
    return output;
}

std::optional<std::u32string> DecodePunycode(std::u16string_view encoded) {
    const std::size_t delimiter = encoded.rfind(kDelimiter);
    const std::size_t basicCount = delimiter == std::u16string_view::npos ? 0 : delimiter;
    std::u32string output;
    for (std::size_t i = 0; i < basicCount; ++i) {
        if (encoded[i] >= kInitialN) return std::nullopt;
        output += encoded[i];
    }
    if (encoded.size() >= kMaxInt) return std::nullopt;

    std::uint32_t n = kInitialN;
    std::uint32_t i = 0;
    std::uint32_t bias = kInitialBias;
    for (std::size_t in = basicCount > 0 ? basicCount + 1 : 0; in < encoded.size();) {
        const std::uint32_t oldI = i;
        std::uint32_t w = 1;
        for (std::uint32_t k = kBase;; k += kBase) {
            if (in >= encoded.size()) return std::nullopt;
            const std::optional<std::uint32_t> digit = DecodeDigit(encoded[in++]);
            if (!digit || *digit > (kMaxInt - i) / w) return std::nullopt;
            i += *digit * w;
            const std::uint32_t t = Threshold(k, bias);
            if (*digit < t) break;
            if (w > kMaxInt / (kBase - t)) return std::nullopt;
            w *= kBase - t;
        }
        const auto length = static_cast<std::uint32_t>(output.size()) + 1;
        bias = Adapt(i - oldI, length, oldI == 0);
        if (i / length > kMaxInt - n) return std::nullopt;
        n += i / length;
        i %= length;
        if (!IsScalarValue(n)) return std::nullopt;
        output.insert(output.begin() + i, static_cast<char32_t>(n));
        ++i;
    }
    return output;
}

}  // namespace quillmere
