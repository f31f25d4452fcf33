// The fuzzers' seed inputs, replayed through the same targets on every unit-test run, so the
// invariants the fuzzers check hold for them on both presets and not only on a clang build.
// A broken invariant aborts the test program; the lines before it name the input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz_targets.h"

namespace quillmere::fuzz {
namespace {

namespace fs = std::filesystem;

// The folder as CMake saw it. Under Wine a Unix path lies on drive Z:, which maps "/"; a
// root-relative path reaches it when the working directory is on Z: as well, and the explicit
// drive covers the case where it is not.
fs::path CorpusFolder() {
    fs::path folder(QUILLMERE_FUZZ_CORPUS_DIR);
#ifdef _WIN32
    std::error_code error;
    if (!fs::is_directory(folder, error)) folder = fs::path("Z:" QUILLMERE_FUZZ_CORPUS_DIR);
#endif
    return folder;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Reader {
    const char* name;  // the fuzzer's folder under fuzz/corpus, which must hold seed inputs
    void (*once)(const std::uint8_t*, std::size_t);
};

void PrintTo(const Reader& reader, std::ostream* out) {
    *out << reader.name;
}

class FuzzCorpusReplay : public ::testing::TestWithParam<Reader> {};

TEST_P(FuzzCorpusReplay, EverySeedInputKeepsTheInvariants) {
    const Reader& reader = GetParam();
    const fs::path root = CorpusFolder();
    // A corpus out of reach or emptied would otherwise pass with nothing replayed.
    std::error_code error;
    ASSERT_TRUE(fs::is_directory(root, error))
        << "the seed corpus is not reachable from here: " << root.string();
    const std::vector<fs::path> files = FilesIn(root / reader.name);
    ASSERT_FALSE(files.empty()) << "no seed inputs in " << (root / reader.name).string();
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file.string();
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::fprintf(stderr, "replaying %s/%s\n", reader.name, file.filename().string().c_str());
        reader.once(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpusReplay,
                         ::testing::Values(Reader{"ini", &IniOnce}, Reader{"ico", &IcoOnce},
                                           Reader{"launch_command", &LaunchCommandOnce},
                                           Reader{"local_state", &LocalStateOnce},
                                           Reader{"profiles_ini", &ProfilesIniOnce},
                                           Reader{"registry_browser", &RegistryBrowserOnce},
                                           Reader{"address", &AddressOnce},
                                           Reader{"link_message", &LinkMessageOnce},
                                           Reader{"address_cleaner", &AddressCleanerOnce},
                                           Reader{"link_pattern", &LinkPatternOnce}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere::fuzz
