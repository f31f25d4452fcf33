// The fake decodes the ANSI code page of Japanese Windows, 932, wherever the tests run.

#include "fakes/fake_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace quillmere::fakes {

std::u16string FakeFiles::DecodeAnsi(const std::string& bytes) {
    if (bytes.empty()) return {};
#ifdef _WIN32
    // With a null output buffer the call only measures. The byte count is passed explicitly, so
    // length covers no terminator and the string is sized exactly.
    const int length =
        ::MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0) return {};
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    ::MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()),
                          reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
#else
    // Naming the byte order keeps iconv from writing a byte order mark, and lets the loop at the
    // end join each pair low byte first.
    iconv_t converter = ::iconv_open("UTF-16LE", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) return {};
    // A CP932 byte yields at most one UTF-16 unit, so two output bytes per input byte are enough.
    std::string out(bytes.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        // On an error iconv leaves the pointers just past what it did convert, so the loop
        // replaces one byte and resumes there.
        if (::iconv(converter, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            break;
        // An invalid byte becomes U+FFFD, as the system decoder does.
        if (outLeft < 2) break;
        *outPtr++ = static_cast<char>(0xFD);
        *outPtr++ = static_cast<char>(0xFF);
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    ::iconv_close(converter);
    out.resize(out.size() - outLeft);
    // For example the bytes 82 A0 come out as 42 30 and are joined to U+3042.
    std::u16string text(out.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(out[2 * i]) |
                                        (static_cast<unsigned char>(out[2 * i + 1]) << 8));
    return text;
#endif
}

}  // namespace quillmere::fakes
