// Counts operator new calls in the benchmark program (AllocationCount.cpp replaces the global
// operator new), so benchmarks can report allocations per frame; steady state should be 0.
#pragma once
#include <cstdint>

namespace bench {
std::uint64_t allocationsSoFar();
}
