// What hostile sizes of outside input cost the readers and the hint: an address of 1 K, 32 K and
// 1 M units shortened to the hint's width, a megabyte of profiles.ini sections without a name,
// and a Local State of 10,000 profiles. Each should stay flat (the hint) or grow with the bytes
// (the readers), never with their square.

#include <benchmark/benchmark.h>

#include <string>

#include "core/hint_text.h"
#include "core/ini_document.h"
#include "core/profile_lists.h"
#include "core/utf16.h"

namespace {

using namespace quillmere;

// Like the label's font: the cost of a measurement grows with the text measured.
std::int32_t Measure(std::u16string_view text) {
    std::int32_t width = 0;
    for (const char16_t unit : text) width += unit < 0x80 ? 6 : 12;
    return width;
}

void BM_HintFirstLine(benchmark::State& state) {
    const std::u16string address =
        u"example.com/" + std::u16string(static_cast<std::size_t>(state.range(0)), u'a');
    for (auto _ : state) benchmark::DoNotOptimize(HintFirstLine(address, 158, Measure));
}
BENCHMARK(BM_HintFirstLine)->Arg(1 << 10)->Arg(32 << 10)->Arg(1 << 20);

void BM_FitBrowserName(benchmark::State& state) {
    const std::u16string name(static_cast<std::size_t>(state.range(0)), u'n');
    for (auto _ : state) benchmark::DoNotOptimize(FitBrowserName(name, 158, Measure));
}
BENCHMARK(BM_FitBrowserName)->Arg(1 << 10)->Arg(32 << 10)->Arg(1 << 20);

std::u16string UnnamedSections(std::size_t units) {
    std::u16string text;
    for (int i = 0; text.size() < units; ++i)
        text += u"[Profile" + Utf8ToUtf16(std::to_string(i)) + u"]\r\nIsRelative=1\r\nPath=x\r\n";
    return text;
}

void BM_FirefoxProfilesUnnamed(benchmark::State& state) {
    const std::u16string text = UnnamedSections(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ReadFirefoxProfiles(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_FirefoxProfilesUnnamed)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_LocalStateProfiles(benchmark::State& state) {
    std::string json = R"({"profile":{"info_cache":{)";
    for (int i = 0; i < state.range(0); ++i)
        json += (i ? ",\"P" : "\"P") + std::to_string(i) + R"(":{"name":"n"})";
    json += "}}}";
    for (auto _ : state) benchmark::DoNotOptimize(ReadLocalStateProfiles(json));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_LocalStateProfiles)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
