// The libFuzzer driver of one target; FUZZ_ENTRY names its entry function (fuzz/targets).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem = fuzz::FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "fuzz property failed: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
