/*
 * Checks the reading of message dates and the EDA texts made from them. An EDA text is the time in
 * UTC, the letter S or W, and the offset from UTC, taken from a TZUTC value or from the local
 * zone. That zone belongs to the whole process: the tests set it with setZone before they convert
 * and put UTC back at their end. The last test compares makeEda with a LocalZoneCache against
 * makeEda without one over many dates.
 */
#include "reverse/fido_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace {

// The 1 overwrites a TZ that is already set, and tzset makes the C library read the new value;
// changing the environment alone need not take effect.
void setZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

// Two-digit years from 80 on belong to the 1900s and those below to the 2000s, so 79 is 2079.
// Three digits count from 1900: 100 is 2000 and 179 is 2079. Four digits must lie between 1980 and
// 2079. The weekday and the seconds may be missing, and missing seconds are 0. Day and hour take
// one or two digits, so 005 and 007 fail, and the day must exist in its month.
TEST(FidoDateTest, DateTexts) {
    struct Case {
        const char* text;
        bool valid;
        FidoDate date;
    } cases[] = {
        {"05 Mar 96  07:08:09", true, {1996, 3, 5, 7, 8, 9}},
        {"Tue  5 Mar 96 07:08", true, {1996, 3, 5, 7, 8, 0}},
        {"tue 5 mar 96 07:08", true, {1996, 3, 5, 7, 8, 0}},
        {"01 Jan 00  00:00:00", true, {2000, 1, 1, 0, 0, 0}},
        {"01 Jan 100 00:00:00", true, {2000, 1, 1, 0, 0, 0}},
        {"31 Dec 179 23:59:59", true, {2079, 12, 31, 23, 59, 59}},
        {"01 Jan 1980 0:0:0", true, {1980, 1, 1, 0, 0, 0}},
        {"29 Feb 00  12:00:00", true, {2000, 2, 29, 12, 0, 0}},
        {"31 Dec 79  1:2:3", true, {2079, 12, 31, 1, 2, 3}},
        {"31 Feb 96  00:00:00", false, {}},
        {"29 Feb 97  00:00:00", false, {}},
        {"5 Mrz 96 07:08:09", false, {}},
        {"", false, {}},
        {"05 Mar 96", false, {}},
        {"05 Mar 96 07:08:09 extra", false, {}},
        {"Tue Wed 5 Mar 96 07:08", false, {}},
        {"05 Mar 1979 07:08:09", false, {}},
        {"05 Mar 2080 07:08:09", false, {}},
        {"05 Mar 99 24:00:00", false, {}},
        {"05 Mar 96 07:60", false, {}},
        {"05 Mar 96 07", false, {}},
        {"05 Mar 96 07:08:09:10", false, {}},
        {"05 Mar 96 007:08", false, {}},
        {"005 Mar 96 07:08", false, {}},
        {"0 Mar 96 07:08", false, {}},
        {"05 Mar 9x 07:08", false, {}},
        // The common form of 19 characters and texts of its length that differ from it.
        {"05 mAR 80  07:08:09", true, {1980, 3, 5, 7, 8, 9}},
        {"5  Mar 96  07:08:09", true, {1996, 3, 5, 7, 8, 9}},
        {"05 Mar 96 07:08:09 ", true, {1996, 3, 5, 7, 8, 9}},
        {"05 Mar 96  7:08:09 ", true, {1996, 3, 5, 7, 8, 9}},
        {"00 Mar 96  07:08:09", false, {}},
        {"31 Apr 96  07:08:09", false, {}},
        {"05 Mar 96  23:59:60", false, {}},
        {"05 Mar 96  07:08:0x", false, {}},
        {"05 Mon 96  07:08:09", false, {}},
        {"05 Mar 96  07-08:09", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<FidoDate> date = parseFidoDate(c.text);
        // This has to stop the test on a mismatch, because the lines below read the date and must
        // not do so when there is none.
        ASSERT_EQ(date.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(date->year, c.date.year);
            EXPECT_EQ(date->month, c.date.month);
            EXPECT_EQ(date->day, c.date.day);
            EXPECT_EQ(date->hour, c.date.hour);
            EXPECT_EQ(date->minute, c.date.minute);
            EXPECT_EQ(date->second, c.date.second);
        }
    }
}

// Without TZUTC the zone's rules apply: 22:30 in Berlin is 20:30 UTC with S+2 in April, but 21:30
// with W+1 in January. A valid TZUTC replaces the zone and gives the letter W: 0100 makes it
// 21:30, and -0330 makes it 02:00 on the next day. Malformed values such as 2, 0160 or +-0100 are
// ignored, which gives S+2 again.
TEST(FidoDateTest, EdaTexts) {
    const FidoDate april{1996, 4, 29, 22, 30, 0};
    const FidoDate january{1996, 1, 29, 22, 30, 0};
    struct Case {
        const char* zone;
        FidoDate date;
        const char* tzutc;  // null: no kludge
        const char* eda;
    } cases[] = {
        {"Europe/Berlin", april, nullptr, "19960429203000S+2"},
        {"Europe/Berlin", january, nullptr, "19960129213000W+1"},
        {"UTC", april, nullptr, "19960429223000W+0"},
        {"Asia/Kolkata", april, nullptr, "19960429170000W+5:30"},
        {"America/St_Johns", january, nullptr, "19960130020000W-3:30"},
        {"Europe/Berlin", april, "0100", "19960429213000W+1"},
        {"Europe/Berlin", april, "+0200", "19960429203000W+2"},
        {"Europe/Berlin", april, "-0330", "19960430020000W-3:30"},
        {"UTC", april, "0000", "19960429223000W+0"},
        {"UTC", april, "-0000", "19960429223000W+0"},
        {"Europe/Berlin", april, "2", "19960429203000S+2"},
        {"Europe/Berlin", april, "0160", "19960429203000S+2"},
        {"Europe/Berlin", april, "01000", "19960429203000S+2"},
        {"Europe/Berlin", april, "+-0100", "19960429203000S+2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + (c.tzutc ? c.tzutc : "-"));
        setZone(c.zone);
        // The null pointer has to become an empty optional, as a string_view must not be built
        // from null.
        const std::optional<std::string_view> tzutc =
            c.tzutc ? std::optional<std::string_view>(c.tzutc) : std::nullopt;
        EXPECT_EQ(makeEda(c.date, tzutc), c.eda);
    }
    setZone("UTC");
}

TEST(FidoDateTest, InvalidDateIsTheCurrentTime) {
    setZone("Europe/Berlin");
    // The clock is read before and after, since a second may pass during the call; a match with
    // either reading will do.
    const int64_t before = platform::currentTime();
    // Without a valid date the TZUTC value is left out of account too: the expected texts use the
    // offset of the zone, not -0500.
    const std::string eda = makeEda(std::nullopt, "-0500");
    const int64_t after = platform::currentTime();
    // tm_gmtoff is in seconds and formatEda takes minutes, so 7200 becomes 120.
    EXPECT_TRUE(eda == formatEda(before, platform::toLocalTime(before).tm_isdst > 0 ? 'S' : 'W',
                                 platform::toLocalTime(before).tm_gmtoff / 60) ||
                eda == formatEda(after, platform::toLocalTime(after).tm_isdst > 0 ? 'S' : 'W',
                                 platform::toLocalTime(after).tm_gmtoff / 60))
        << eda;
    setZone("UTC");
}

// The EDA texts of many dates, each with the TZUTC value of its turn; the C library's state from
// earlier conversions is the same at the start, with the cache or without.
std::vector<std::string> edasOf(const std::vector<FidoDate>& dates,
                                const std::vector<const char*>& tzutcs, bool cached) {
    std::tm start{};
    // tm_year counts from 1900 and the month stays 0 for January, so this is 1 January 1970.
    start.tm_year = 70;
    start.tm_mday = 1;
    platform::fromLocalTime(start);
    // One cache serves the whole run, so later dates meet what earlier ones left in it. It is made
    // anew in each call and thus never carries over from another zone.
    platform::LocalZoneCache zones;
    std::vector<std::string> edas;
    for (size_t i = 0; i < dates.size(); ++i) {
        // The value depends on the index alone, so both runs pair the same date with the same
        // TZUTC.
        const char* value = tzutcs[i % tzutcs.size()];
        const std::optional<std::string_view> tzutc =
            value ? std::optional<std::string_view>(value) : std::nullopt;
        // The old text shows that the cached form replaces the string and does not append to it.
        std::string eda = "left over";
        if (cached) {
            makeEda(dates[i], tzutc, zones, eda);
        } else {
            eda = makeEda(dates[i], tzutc);
        }
        edas.push_back(eda);
    }
    return edas;
}

// The cached way gives the EDA texts of the uncached one: with and without TZUTC (offsets that
// move the date by days too), next to the changes of daylight saving time, across the ends of
// days, months and years, in zones east and west, with half hours and a skipped day.
TEST(FidoDateTest, CachedEdaTextsAgreeWithUncachedOnes) {
    std::vector<FidoDate> dates;
    // The seed is fixed, so a failing index means the same date on the next run.
    uint32_t seed = 7;
    const auto below = [&seed](uint32_t n) {
        // The unsigned product wraps at 32 bits by definition. The shift drops the lowest bits,
        // which repeat after few steps in such a generator.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % n);
    };
    constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < 30000; ++i) {
        FidoDate date;
        date.year = 1980 + below(100);
        const bool leap = date.year % 4 == 0 && date.year % 100 != 0;
        // Two of three dates fall in month 3, 4, 10 or 11, close to where many zones change their
        // clocks; the others take any month.
        date.month = i % 3 == 0 ? 1 + below(12) : 3 + 7 * below(2) + below(2);
        const int last = Days[date.month - 1] + (leap && date.month == 2 ? 1 : 0);
        // Every third date at the first or last day of its month, an hour from its end.
        date.day = i % 3 == 1 ? (below(2) == 0 ? 1 : last) : 1 + below(last);
        date.hour = i % 3 == 1 ? (below(2) == 0 ? below(2) : 22 + below(2)) : below(24);
        date.minute = below(60);
        date.second = below(60);
        dates.push_back(date);
    }
    dates.push_back(FidoDate{1980, 1, 1, 0, 0, 0});
    dates.push_back(FidoDate{2079, 12, 31, 23, 59, 59});
    // Fields out of their range, which the reader never gives, roll over either way.
    for (const FidoDate& rolled :
         {FidoDate{1996, 4, 31, 10, 0, 0}, FidoDate{1996, 13, 1, 0, 0, 0},
          FidoDate{2000, 2, 30, 24, 60, 60}, FidoDate{1996, 1, 0, -1, 0, 0}}) {
        // Nine copies in a row match the nine TZUTC values, so each of these dates meets every one
        // of them wherever the run of copies starts.
        for (int i = 0; i < 9; ++i) {
            dates.push_back(rolled);
        }
    }
    // The three nulls stand at 0, 1 and 2, so each of the three sorts of dates made above, which
    // go by i % 3, also passes through the zone's own rules. An offset of 99:59 moves the time by
    // more than four days.
    const std::vector<const char*> tzutcs = {nullptr, nullptr, nullptr, "0100", "-0330",
                                             "+9959", "-9959", "2400",  "0000"};
    for (const char* zone : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe",
                             "America/St_Johns", "Pacific/Apia", "Pacific/Kiritimati", "UTC"}) {
        SCOPED_TRACE(zone);
        // The zone must be set before edasOf runs, as its first conversion and its new cache both
        // work in the current zone.
        setZone(zone);
        const std::vector<std::string> expected = edasOf(dates, tzutcs, false);
        const std::vector<std::string> got = edasOf(dates, tzutcs, true);
        for (size_t i = 0; i < dates.size(); ++i) {
            // Stopping at the first difference keeps one error from printing thousands of lines.
            ASSERT_EQ(got[i], expected[i]) << i;
        }
    }
    setZone("UTC");
}

}  // namespace
