// The shipped levels as test parameters: their build indices (1..N; index 0 is the start scene),
// read from the build list so a new level is tested without an edit, and a case name for each.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ReadFile.hpp"

namespace testing_support {

inline std::vector<int> shippedLevels() {
    auto list = nlohmann::json::parse(readFile(RUNNER_SOURCE_DIR "/assets/build.json"), nullptr, false);
    int count = list.is_object() && list["scenes"].is_array() ? static_cast<int>(list["scenes"].size()) - 1 : 0;
    std::vector<int> all;
    for (int i = 1; i <= count; ++i) all.push_back(i);
    return all;
}

inline std::string levelCaseName(const testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); }

} // namespace testing_support
