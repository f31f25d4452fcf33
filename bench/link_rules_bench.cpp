// What the rules cost a link: 256 rules (hosts, subdomain wildcards, path prefixes, rules for a
// program) matched against an address that only the last rule takes, or none does. The goal is
// under 20 us a link, however the user's rules are spread; and what loading them at start costs.

#include <benchmark/benchmark.h>

#include <string>

#include "core/ini_document.h"
#include "core/utf16.h"
#include "engine/link_rules.h"

namespace {

using namespace quillmere;

constexpr char16_t kOutlook[] = u"C:\\Program Files\\Microsoft Office\\root\\Office16\\OUTLOOK.EXE";
const char16_t* const kBrowsers[] = {u"C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe",
                                     u"C:\\Program Files\\Mozilla Firefox\\firefox.exe",
                                     u"Microsoft Edge"};
const char16_t* const kPrograms[] = {u"outlook.exe", u"ms-teams.exe", u"slack.exe"};

// Six slots: three browsers, Chrome's work profile, two empty.
SlotModel Slots() {
    SlotModel slots;
    slots.Resize(6);
    for (int slot = 0; slot < 3; ++slot) slots.SetExeName(slot, kBrowsers[slot]);
    slots.SetExeName(3, kBrowsers[0]);
    slots.SetOptions(3, {u"Profile 2", false, u""});
    return slots;
}

// Rule i of a realistic list: mostly hosts, one in four a subdomain wildcard, one in three with a
// path prefix, one in five only for a program, the browsers taken in turn.
LinkRule RuleNumber(int i) {
    const std::u16string n = Utf8ToUtf16(std::to_string(i));
    std::u16string pattern =
        i % 4 == 0 ? u"*.corp" + n + u".example" : u"site" + n + u".example.com";
    if (i % 3 == 0) pattern += u"/docs/team" + n;
    const std::u16string program = i % 5 == 0 ? kPrograms[i % 3] : u"";
    LaunchOptions options;
    if (i % 7 == 0) options.profile = u"Profile 2";
    return {pattern, program, kBrowsers[i % 7 == 0 ? 0 : i % 3], options};
}

void FillRules(LinkRules& rules, bool lastTakesTheAddress) {
    for (int i = 0; i < 255; ++i) rules.Add(RuleNumber(i));
    rules.Add(lastTakesTheAddress
                  ? LinkRule{u"mail.example.org/inbox", u"outlook.exe", kBrowsers[1], {}}
                  : RuleNumber(255));
}

constexpr char16_t kAddress[] =
    u"https://mail.example.org/inbox/message/1234?utm_source=newsletter&id=987654#top";

void BM_RulesTheLastWins(benchmark::State& state) {
    const SlotModel slots = Slots();
    LinkRules rules(slots);
    FillRules(rules, true);
    if (rules.TargetFor(kAddress, kOutlook) != 1) state.SkipWithError("the last rule did not win");
    for (auto _ : state) benchmark::DoNotOptimize(rules.TargetFor(kAddress, kOutlook));
}
BENCHMARK(BM_RulesTheLastWins);

void BM_RulesNoneMatches(benchmark::State& state) {
    const SlotModel slots = Slots();
    LinkRules rules(slots);
    FillRules(rules, false);
    if (rules.TargetFor(kAddress, kOutlook)) state.SkipWithError("a rule matched");
    for (auto _ : state) benchmark::DoNotOptimize(rules.TargetFor(kAddress, kOutlook));
}
BENCHMARK(BM_RulesNoneMatches);

// Every rule matches the host, but their browsers are gone but the last's: each one's slots
// are looked at.
void BM_RulesEveryBrowserGone(benchmark::State& state) {
    const SlotModel slots = Slots();
    LinkRules rules(slots);
    for (int i = 0; i < 255; ++i) rules.Add({u"example.org", u"", u"C:\\Old\\gone.exe", {}});
    rules.Add({u"example.org", u"", kBrowsers[2], {}});
    if (rules.TargetFor(kAddress, u"") != 2) state.SkipWithError("the last rule did not win");
    for (auto _ : state) benchmark::DoNotOptimize(rules.TargetFor(kAddress, u""));
}
BENCHMARK(BM_RulesEveryBrowserGone);

void BM_LoadRules(benchmark::State& state) {
    const SlotModel slots = Slots();
    LinkRules written(slots);
    FillRules(written, true);
    IniDocument ini;
    written.Save(ini);
    const std::u16string text = ini.Serialize();
    for (auto _ : state) {
        LinkRules rules(slots);
        rules.Load(IniDocument::Parse(text));
        benchmark::DoNotOptimize(rules.Count());
    }
}
BENCHMARK(BM_LoadRules)->Unit(benchmark::kMicrosecond);

}  // namespace
