// Counting of malloc calls (all threads) between start and stop.
#pragma once
#include <cstdint>

namespace alloc_test {
void startCounting();
std::uint64_t stopCounting(); // the number of allocations since startCounting()
} // namespace alloc_test
