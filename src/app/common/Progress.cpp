/*
 * Chooses the stored entries that count as progress by their names alone. resetProgress hands that
 * test to the store, so a key it does not accept survives a reset.
 */
#include "app/common/Progress.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace app {

bool isProgressKey(std::string_view key) {
    static constexpr std::array<std::string_view, 5> kKeys = {
        "kacincilevel", "playerTrueLastLevel", "playerLastSpecialOrderLevel", "playerLoopCount", "heartTotal"};
    if (std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end()) return true;
    constexpr std::string_view stars = "bestStars"; // bestStars1 .. bestStarsN, one per level
    // The <= also turns away a bare "bestStars", since all_of over no characters is true.
    // "bestStars12" passes, "bestStars1x" fails.
    if (key.size() <= stars.size() || key.substr(0, stars.size()) != stars) return false;
    return std::all_of(key.begin() + static_cast<std::ptrdiff_t>(stars.size()), key.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

int resetProgress(eng::FileKeyValueStore& store) { return store.removeIf(isProgressKey); }

} // namespace app
