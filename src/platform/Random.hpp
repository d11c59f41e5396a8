// Deterministic pseudo-random numbers. Seeded from the engine clock, which the headless
// runner derives from --seed and the step count, so a replay draws the same numbers.
#pragma once
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed) {
        state_ = seed ^ 0x9E3779B97F4A7C15ull;
        next();
    }
    std::uint32_t next() {
        // splitmix64: tiny, fast and identical on every platform.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }
    // Uniform integer in [0, n); 0 when n <= 0.
    int range(int n) {
        if (n <= 0) return 0;
        return static_cast<int>((static_cast<std::uint64_t>(next()) * static_cast<std::uint64_t>(n)) >> 32);
    }

private:
    std::uint64_t state_ = 0;
};

} // namespace eng
