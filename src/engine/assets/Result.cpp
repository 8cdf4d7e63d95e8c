/*
 * Prints the failed Result's error to stderr and then aborts, without unwinding or returning to
 * the caller.
 */
#include "engine/assets/Result.h"

#include <cstdio>
#include <cstdlib>

namespace engine::result_detail {

void ValueOfFailure(const std::string& error) {
    std::fprintf(stderr, "brawlmore: value() of a failed result: %s\n", error.c_str());
    std::abort();
}

} // namespace engine::result_detail
