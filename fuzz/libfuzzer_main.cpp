// libFuzzer's entry point. Each fuzzer compiles this file with QUILLMERE_FUZZ_TARGET naming the
// function of fuzz_targets.h it drives.

#include "fuzz_targets.h"

#ifndef QUILLMERE_FUZZ_TARGET
#error "QUILLMERE_FUZZ_TARGET must name a target, such as IniOnce"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quillmere::fuzz::QUILLMERE_FUZZ_TARGET(data, size);
    return 0;
}
