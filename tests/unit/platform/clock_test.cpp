#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <vector>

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
    // The fields are left as the local time of the result.
    EXPECT_EQ(local.tm_mday, 30);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(local.tm_isdst, 1);
}

TEST_F(ClockTest, PinningKeepsTheZone) {
    // A zone that is set stays.
    platform::pinLocalTimeZone();
    EXPECT_STREQ(std::getenv("TZ"), "Europe/Berlin");
    // Without TZ the system zone is named and gives the same local times.
    unsetenv("TZ");
    tzset();
    const int64_t times[] = {0, 830817000, 1698543000, 1711846800};
    std::vector<std::tm> unpinned;
    for (int64_t time : times) {
        unpinned.push_back(platform::toLocalTime(time));
    }
    platform::pinLocalTimeZone();
    EXPECT_STREQ(std::getenv("TZ"), ":/etc/localtime");
    for (size_t i = 0; i < std::size(times); ++i) {
        SCOPED_TRACE(times[i]);
        std::tm pinned = platform::toLocalTime(times[i]);
        EXPECT_EQ(pinned.tm_hour, unpinned[i].tm_hour);
        EXPECT_EQ(pinned.tm_isdst, unpinned[i].tm_isdst);
        EXPECT_EQ(pinned.tm_gmtoff, unpinned[i].tm_gmtoff);
        EXPECT_EQ(platform::fromLocalTime(pinned), times[i]);
    }
}

TEST_F(ClockTest, CurrentTimeIsNow) {
    EXPECT_NEAR(static_cast<double>(platform::currentTime()), static_cast<double>(time(nullptr)),
                2.0);
}

}  // namespace
