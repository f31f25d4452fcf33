// How long the settings file and icon files take to read and write, at the sizes the program
// meets: a file of six or sixty-four slots, the 4 MiB that a damaged file is cut to, and icons
// of 32 and 256 pixels.

#include <benchmark/benchmark.h>

#include <string>

#include "core/ico_codec.h"
#include "core/ini_document.h"
#include "core/utf16.h"

namespace {

using namespace quillmere;

// Prepares settings text, raw bytes and icon pixels in memory, then times the codec, parser and
// serializer on them. Each benchmark builds its input before its loop, so the loop holds little
// but the work being measured. The text made here feeds both the read and the save benchmark: one
// encodes it to bytes once, the other parses it once and copies the result for every pass.
std::u16string ConfigText(int slots) {
    std::u16string text = u"[ToBrowser]\r\nCount=" + Utf8ToUtf16(std::to_string(slots)) + u"\r\n";
    for (int n = 0; n < slots; ++n) {
        const std::u16string index = Utf8ToUtf16(std::to_string(n));
        text += u"[ToBrowser" + index + u"]\r\nExeName=C:\\Program Files\\Browser" + index +
                u"\\browser.exe\r\nBrowserName=ブラウザ" + index + u"\r\n[HotKey" + index +
                u"]\r\nValue=-1\r\nName=\r\n";
    }
    return text + u"[IconFormRightMargin]\r\nValue=280\r\n[NoHotKeyBrowser]\r\nID=1\r\n";
}

void BM_ReadConfig(benchmark::State& state) {
    const std::string bytes = EncodeIniText(ConfigText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        IniDocument ini = IniDocument::Parse(
            DecodeIniBytes(bytes, [](const std::string& s) { return Utf8ToUtf16(s); }));
        // Reading one value gives the parsed document a use, so the compiler cannot drop the
        // parse.
        benchmark::DoNotOptimize(ini.ReadInteger(u"ToBrowser", u"Count", 6));
    }
    // Passes times input size gives throughput, which lets the 6 and 64 slot runs be compared
    // despite their different lengths.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadConfig)->Arg(6)->Arg(64);

// The exit save: every slot's four values written, then the text encoded.
void BM_ExitSave(benchmark::State& state) {
    const int slots = static_cast<int>(state.range(0));
    const IniDocument original = IniDocument::Parse(ConfigText(slots));
    for (auto _ : state) {
        // A fresh copy makes every pass write over the original values, not those left by the pass
        // before. The copy is part of the measured time.
        IniDocument ini = original;
        for (int n = 0; n < slots; ++n) {
            const std::u16string index = Utf8ToUtf16(std::to_string(n));
            ini.WriteString(u"ToBrowser" + index, u"ExeName", u"C:\\b\\browser.exe");
            ini.WriteString(u"ToBrowser" + index, u"BrowserName", u"name");
            ini.WriteInteger(u"HotKey" + index, u"Value", 112);
            ini.WriteString(u"HotKey" + index, u"Name", u"[F1]");
        }
        benchmark::DoNotOptimize(EncodeIniText(ini.Serialize()));
    }
}
BENCHMARK(BM_ExitSave)->Arg(6)->Arg(64);

void BM_ReadDamagedFourMebibytes(benchmark::State& state) {
    std::string bytes(4u << 20, 'x');
    // Newlines at 0, 97, 194 and so on leave lines of 96 x, with no section header or equals sign:
    // over 43,000 lines without a setting.
    for (std::size_t i = 0; i < bytes.size(); i += 97) bytes[i] = '\n';
    for (auto _ : state) {
        IniDocument ini = IniDocument::Parse(
            DecodeIniBytes(bytes, [](const std::string& s) { return Utf8ToUtf16(s); }));
        benchmark::DoNotOptimize(ini.SectionNames());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadDamagedFourMebibytes)->Unit(benchmark::kMillisecond);

void BM_IconRoundTrip(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    IconImage image;
    image.width = image.height = size;
    // Both arrays hold one entry per pixel: 1,024 at size 32, 65,536 at 256.
    image.bgra.assign(static_cast<std::size_t>(size * size), 0xFF2040C0u);
    image.transparentMask.assign(static_cast<std::size_t>(size * size), 0);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeIco(EncodeIco(image)));
}
BENCHMARK(BM_IconRoundTrip)->Arg(32)->Arg(256);

}  // namespace
