#pragma once
// A property a fuzz target checks: when it does not hold, the target says which before it stops,
// so that the finding reads without a debugger.

#include <cstdio>
#include <cstdlib>

namespace fuzz_support
{

inline void Expect(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: expected %s\n", what);
    std::abort();
}

} // namespace fuzz_support
