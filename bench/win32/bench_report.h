#pragma once

// How the Wine timing programs hand their figures to bench/perf.sh: besides their own lines for
// a reader, one "result" line per figure, tab-separated, that the script reads back:
//   result <TAB> key <TAB> median <TAB> min <TAB> max <TAB> unit <TAB> samples
// A figure is always the spread of several samples, so a reader sees the noise beside it.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace quillmere::bench {

struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
};

inline Spread SpreadOf(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    const double median =
        samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    return {median, samples.front(), samples.back()};
}

// No samples means the figure could not be measured: the caller fails instead of printing one.
inline void PrintResult(const std::string& key, const std::vector<double>& samples,
                        const char* unit) {
    const Spread spread = SpreadOf(samples);
    std::printf("result\t%s\t%.3f\t%.3f\t%.3f\t%s\t%zu\n", key.c_str(), spread.median, spread.min,
                spread.max, unit, samples.size());
    std::fflush(stdout);
}

}  // namespace quillmere::bench
