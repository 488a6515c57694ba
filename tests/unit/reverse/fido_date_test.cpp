#include "reverse/fido_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/clock.h"

namespace {

void setZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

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
        const std::optional<std::string_view> tzutc =
            c.tzutc ? std::optional<std::string_view>(c.tzutc) : std::nullopt;
        EXPECT_EQ(makeEda(c.date, tzutc), c.eda);
    }
    setZone("UTC");
}

TEST(FidoDateTest, InvalidDateIsTheCurrentTime) {
    setZone("Europe/Berlin");
    const int64_t before = platform::currentTime();
    const std::string eda = makeEda(std::nullopt, "-0500");
    const int64_t after = platform::currentTime();
    EXPECT_TRUE(eda == formatEda(before, platform::toLocalTime(before).tm_isdst > 0 ? 'S' : 'W',
                                 platform::toLocalTime(before).tm_gmtoff / 60) ||
                eda == formatEda(after, platform::toLocalTime(after).tm_isdst > 0 ? 'S' : 'W',
                                 platform::toLocalTime(after).tm_gmtoff / 60))
        << eda;
    setZone("UTC");
}

}  // namespace
