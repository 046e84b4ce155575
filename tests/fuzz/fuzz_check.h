// The fuzz targets' check of what they promise: a broken promise ends the run, naming the line that states
// it, so that the fuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void fuzzCheck(bool condition, const char* file, int line) {
    if (condition)
        return;
    std::fprintf(stderr, "%s:%d: the check failed\n", file, line);
    std::abort();
}

#define FUZZ_CHECK(condition) fuzzCheck((condition), __FILE__, __LINE__)
