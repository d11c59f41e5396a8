// Structure-aware mutations for the fuzzer: scenes are changed as JSON trees (numbers pushed to
// extremes, types swapped, keys dropped, lists duplicated or nested deep, references pointed
// elsewhere), then sometimes as text; input scripts and settings files line by line.
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace fuzz {

// A small deterministic generator (the same numbers from a seed with any standard library).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next();
    // A number in [0, n); 0 when n is 0.
    std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(next() % n) : 0; }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

private:
    std::uint64_t state_;
};

// One to four tree mutations, then maybe one text mutation; returns the file text.
std::string mutateScene(const nlohmann::json& scene, Rng& rng);
// Lines of a shipped script changed, added or dropped.
std::string mutateScript(const std::string& script, Rng& rng);
// A settings file, from plausible to garbage.
std::string makeSettings(Rng& rng);

} // namespace fuzz
