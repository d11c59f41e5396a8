// `runner --autoplay`: the bot plays every level of the shipped build list in a row, from a
// fresh store, and prints each finished level's labels.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

TEST(AutoplayBot, PlaysEveryLevelInARowAndPrintsTheLabels) {
    std::string command = std::string(RUNNER_BINARY) + " --headless --autoplay 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    ASSERT_EQ(pclose(p), 0);
    std::regex line(R"(autoplay: level (\d+): (\d+) (\d+) (\d+))");
    int expected = 1, tens = 0;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it, ++expected) {
        EXPECT_EQ(std::stoi((*it)[1]), expected) << "levels in build order";
        tens += (*it)[2] == "10" && (*it)[3] == "10" && (*it)[4] == "10";
    }
    EXPECT_EQ(expected - 1, 8) << "every level finished";
    EXPECT_EQ(tens, 8) << "every level finished with the whole target look";
}
