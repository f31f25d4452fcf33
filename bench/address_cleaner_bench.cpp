// What cleaning costs on every road before the rules see an address: a plain address, one with
// tracking parameters, a Safe Links wrapper, wrappers nested to the bound, and a query of 1 K to
// 32 K units (the command line's bound) that should grow with its length, never with its square.

#include <benchmark/benchmark.h>

#include <string>

#include "core/address_cleaner.h"

namespace {

using namespace quillmere;

constexpr CleaningChoices kBoth{.trackingParameters = true, .redirectWrappers = true};

void Clean(benchmark::State& state, const std::u16string& address) {
    for (auto _ : state) benchmark::DoNotOptimize(CleanAddress(address, kBoth));
}

void BM_CleanPlain(benchmark::State& state) {
    Clean(state, u"https://example.com/docs/page?id=42&lang=en#section");
}
BENCHMARK(BM_CleanPlain);

void BM_CleanTracking(benchmark::State& state) {
    Clean(state,
          u"https://example.com/docs/page?id=42&utm_source=news&utm_medium=mail&utm_campaign=x"
          u"&fbclid=IwAR0abc&lang=en#section");
}
BENCHMARK(BM_CleanTracking);

void BM_CleanSafeLinks(benchmark::State& state) {
    Clean(state,
          u"https://nam12.safelinks.protection.outlook.com/?url=https%3A%2F%2Fexample.com%2Fdocs%3F"
          u"id%3D42%26utm_source%3Dmail&data=05%7C01%7Cuser%40corp.example%7C0123456789abcdef%7C"
          u"&sdata=abcdefghijklmnop%3D&reserved=0");
}
BENCHMARK(BM_CleanSafeLinks);

std::u16string Encoded(const std::u16string& address) {
    std::u16string encoded;
    for (const char16_t c : address) {
        if (c == u':' || c == u'/' || c == u'?' || c == u'=' || c == u'&' || c == u'%') {
            constexpr char16_t kHex[] = u"0123456789ABCDEF";
            encoded += u'%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

void BM_CleanNestedToTheBound(benchmark::State& state) {
    std::u16string address = u"https://example.com/?utm_source=x&id=1";
    for (std::size_t level = 0; level < kMaxNestedRedirects; ++level)
        address = u"https://www.google.com/url?q=" + Encoded(address) + u"&sa=D";
    Clean(state, address);
}
BENCHMARK(BM_CleanNestedToTheBound);

void BM_CleanLongQuery(benchmark::State& state) {
    std::u16string address = u"https://example.com/?";
    while (address.size() < static_cast<std::size_t>(state.range(0)))
        address += u"a=1&utm_source=x&gclid=y&";
    Clean(state, address);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * address.size() * 2));
}
BENCHMARK(BM_CleanLongQuery)->Arg(1 << 10)->Arg(32 << 10);

}  // namespace
