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

// A local time that a change of offset repeats is its first one, and one that a change skips is
// read with the offset before it, whatever was converted before (the C library alone would
// follow the offset of its previous conversion).
TEST_F(ClockTest, RepeatedAndSkippedLocalTimesDependOnNothingBefore) {
    const auto local = [](int year, int month, int day, int hour, int minute) {
        std::tm fields{};
        fields.tm_year = year - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = hour;
        fields.tm_min = minute;
        return fields;
    };
    const struct {
        const char* zone;
        std::tm asked;
        int64_t time;
        long offset;
    } cases[] = {
        // 28 October 2018, 02:49 in Berlin: 00:49 UTC in summer time, not 01:49 UTC.
        {"Europe/Berlin", local(2018, 10, 28, 2, 49), 1540687740, 7200},
        // 25 March 2018, 02:30 does not exist: read as winter time, 01:30 UTC, shown as 03:30.
        {"Europe/Berlin", local(2018, 3, 25, 2, 30), 1521941400, 7200},
        // 4 November 2018, 01:30 in New York: 05:30 UTC in summer time.
        {"America/New_York", local(2018, 11, 4, 1, 30), 1541309400, -14400},
        // Samoa skipped 30 December 2011: read with the offset of the day before, -10.
        {"Pacific/Apia", local(2011, 12, 30, 12, 0), 1325282400, 50400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        setenv("TZ", c.zone, 1);
        tzset();
        for (const std::tm& before : {local(2018, 1, 15, 12, 0), local(2018, 7, 15, 12, 0)}) {
            std::tm first = before;
            (void)platform::fromLocalTime(first);
            std::tm fields = c.asked;
            EXPECT_EQ(platform::fromLocalTime(fields), c.time);
            EXPECT_EQ(fields.tm_gmtoff, c.offset);
        }
    }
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

TEST_F(ClockTest, FromUtcTimeIgnoresTheLocalZoneAndRollsOver) {
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t expected;
    };
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, 0},
        {1996, 4, 29, 22, 30, 0, 830817000},  // summer time in Berlin, but read as UTC
        {1996, 4, 29, 24, 30, 0, 830824200},  // hour 24 is the next day
        {2000, 2, 29, 12, 0, 0, 951825600},
        {1996, 4, 29, 22, 30, -3600, 830813400},  // negative fields roll back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::tm utc{};
        utc.tm_year = c.year - 1900;
        utc.tm_mon = c.month - 1;
        utc.tm_mday = c.day;
        utc.tm_hour = c.hour;
        utc.tm_min = c.minute;
        utc.tm_sec = c.second;
        utc.tm_isdst = 1;  // not looked at
        EXPECT_EQ(platform::fromUtcTime(utc), c.expected);
    }
}

}  // namespace

// The calendar arithmetic gives what the C library gives, on both sides of 1970, over leap days
// and century years, and for fields that roll over.
TEST_F(ClockTest, UtcConversionsAgreeWithTheCLibrary) {
    for (int64_t time = -5000000000; time < 5000000000; time += 86399 * 37 + 1234) {
        const std::time_t t = static_cast<std::time_t>(time);
        std::tm expected{};
        gmtime_r(&t, &expected);
        const std::tm got = platform::toUtcTime(time);
        ASSERT_EQ(got.tm_year, expected.tm_year) << time;
        ASSERT_EQ(got.tm_mon, expected.tm_mon) << time;
        ASSERT_EQ(got.tm_mday, expected.tm_mday) << time;
        ASSERT_EQ(got.tm_hour, expected.tm_hour) << time;
        ASSERT_EQ(got.tm_min, expected.tm_min) << time;
        ASSERT_EQ(got.tm_sec, expected.tm_sec) << time;
        ASSERT_EQ(got.tm_wday, expected.tm_wday) << time;
        ASSERT_EQ(got.tm_yday, expected.tm_yday) << time;
        ASSERT_EQ(platform::fromUtcTime(got), time);
    }
    const struct {
        int year, month, day, hour, minute, second;
    } rolled[] = {{96, 13, 1, 0, 0, 0},
                  {96, -1, 31, 25, 61, 61},
                  {100, 1, 29, 0, 0, 0},
                  {96, 2, 0, -1, 0, -1},
                  {96, 0, 400, 0, 0, 0}};
    for (const auto& r : rolled) {
        std::tm tm{};
        tm.tm_year = r.year;
        tm.tm_mon = r.month;
        tm.tm_mday = r.day;
        tm.tm_hour = r.hour;
        tm.tm_min = r.minute;
        tm.tm_sec = r.second;
        std::tm copy = tm;
        EXPECT_EQ(platform::fromUtcTime(tm), static_cast<int64_t>(timegm(&copy))) << r.month;
    }
}

namespace {

struct Converted {
    int64_t time;
    std::tm local;
};

// Converts every local time in turn, with the cache or without; the C library's state from
// earlier conversions is the same at the start of both.
std::vector<Converted> convertAll(const std::vector<std::tm>& locals, bool cached) {
    std::tm start{};
    start.tm_year = 70;
    start.tm_mday = 1;
    platform::fromLocalTime(start);
    platform::LocalZoneCache cache;
    std::vector<Converted> out;
    for (std::tm local : locals) {
        const int64_t time =
            cached ? platform::fromLocalTime(local, cache) : platform::fromLocalTime(local);
        out.push_back({time, local});
    }
    return out;
}

// The cached conversions of the local times give the C library's.
void expectSameConversions(const std::vector<std::tm>& locals) {
    const std::vector<Converted> expected = convertAll(locals, false);
    const std::vector<Converted> got = convertAll(locals, true);
    for (size_t i = 0; i < locals.size(); ++i) {
        const std::tm& e = expected[i].local;
        const std::tm& g = got[i].local;
        ASSERT_EQ(got[i].time, expected[i].time) << i;
        ASSERT_EQ(std::vector<long>({g.tm_year, g.tm_mon, g.tm_mday, g.tm_hour, g.tm_min, g.tm_sec,
                                     g.tm_wday, g.tm_yday, g.tm_isdst, g.tm_gmtoff}),
                  std::vector<long>({e.tm_year, e.tm_mon, e.tm_mday, e.tm_hour, e.tm_min, e.tm_sec,
                                     e.tm_wday, e.tm_yday, e.tm_isdst, e.tm_gmtoff}))
            << i;
        ASSERT_STREQ(g.tm_zone, e.tm_zone) << i;
    }
}

}  // namespace

// The cached conversion gives what the uncached one gives, for times next to the changes of
// daylight saving time too (skipped and repeated hours), in zones east and west, with half hours
// and with days skipped, and at the ends of the years the cache answers.
TEST_F(ClockTest, CachedLocalTimesAgreeWithTheCLibrary) {
    std::vector<std::tm> locals;
    uint32_t seed = 1;
    const auto below = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % n);
    };
    for (int i = 0; i < 20000; ++i) {
        std::tm local{};
        local.tm_year = 80 + below(100);
        // Every other one near the changes in March and October (April and November west).
        local.tm_mon = i % 2 == 0 ? below(12) : 2 + 7 * below(2) + below(2);
        local.tm_mday = 1 + (i % 2 == 0 ? below(28) : below(31));
        local.tm_hour = i % 4 == 1 ? 2 : below(24);
        local.tm_min = below(60);
        local.tm_sec = below(60);
        // Every tenth at the ends of the cached years, with months that roll over beyond them.
        if (i % 10 == 9) {
            local.tm_year = below(2) == 0 ? below(2) : 299 + below(2);
            local.tm_mon = below(16) - 2;
        }
        locals.push_back(local);
    }
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe",
                             "Africa/Casablanca", "Pacific/Apia", "UTC"}) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        expectSameConversions(locals);
    }
}

namespace {

// The local times of every change of the zone's offset in the year, found hour by hour.
std::vector<int64_t> changesOfYear(int year) {
    std::tm start{};
    start.tm_year = year - 1900;
    start.tm_mday = 1;
    std::vector<int64_t> changes;
    const int64_t from = platform::fromUtcTime(start);
    long offset = platform::toLocalTime(from).tm_gmtoff;
    for (int64_t time = from; time < from + 366 * 86400; time += 3600) {
        const long next = platform::toLocalTime(time + 3600).tm_gmtoff;
        if (next != offset) {
            changes.push_back(time + offset);
            offset = next;
        }
    }
    return changes;
}

}  // namespace

// Next to each change of the offset, minute by minute, the cached conversion gives what the C
// library gives: the cache answers up to a few hours from a change, and the library's own
// answers for skipped and repeated times depend on what it converted before, so each time is
// followed by one far from any change, of the other offset or of the same one.
TEST_F(ClockTest, CachedLocalTimesAgreeNextToEveryChange) {
    for (const char* zone :
         {"Europe/Berlin", "America/New_York", "America/Sao_Paulo", "Australia/Lord_Howe",
          "Europe/Dublin", "Europe/Moscow", "Antarctica/Troll", "Pacific/Apia", "Asia/Tehran",
          "Pacific/Kwajalein"}) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        std::vector<std::tm> locals;
        // Enough far times first that the cache begins to learn.
        for (int i = 0; i < 1200; ++i) {
            locals.push_back(platform::toUtcTime(int64_t{86400} * 365 * (10 + i % 60) + i * 7919));
        }
        for (const int year : {1969, 1996, 2011, 2014, 2024, 2041}) {
            for (const int64_t change : changesOfYear(year)) {
                for (int64_t local = change - 30 * 3600; local <= change + 30 * 3600;
                     local += 7 * 60) {
                    locals.push_back(platform::toUtcTime(local));
                    // In the other half of the year or in the same one.
                    const int64_t days = (local / 60) % 2 == 0 ? 180 : 364;
                    locals.push_back(platform::toUtcTime(local + days * 86400));
                }
            }
        }
        for (std::tm& local : locals) {
            local.tm_isdst = 0;
            local.tm_gmtoff = 0;
            local.tm_zone = nullptr;
        }
        expectSameConversions(locals);
    }
}
