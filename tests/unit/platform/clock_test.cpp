#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        saved_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::string saved_;
    bool hadTz_ = false;
};

TEST_F(ClockTest, LocalTimeHonoursTz) {
    // 29 April 1996, 22:30 UTC is 30 April, 00:30 summer time in Berlin.
    const std::tm local = platform::toLocalTime(830817000);
    EXPECT_EQ(local.tm_mday, 30);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_min, 30);
    EXPECT_EQ(local.tm_isdst, 1);
}

TEST_F(ClockTest, FromLocalTimeRollsOverOutOfRangeHours) {
    std::tm local{};
    local.tm_year = 96;
    local.tm_mon = 3;
    local.tm_mday = 29;
    local.tm_hour = 24;  // the next day's midnight
    local.tm_min = 30;
    EXPECT_EQ(platform::fromLocalTime(local), 830817000);
}

TEST_F(ClockTest, CurrentTimeIsNow) {
    EXPECT_NEAR(static_cast<double>(platform::currentTime()), static_cast<double>(time(nullptr)),
                2.0);
}

}  // namespace
