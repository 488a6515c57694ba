// Calendar time conversions: local time through the C library, UTC by the calendar's arithmetic
// (the library's conversions look at the time zone on every call, which the converters would pay
// for every message).
#include "platform/clock.h"

#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

constexpr int64_t SecondsPerDay = 86400;

// The quotient rounded down, for a negative dividend too.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// Days since 1 January 1970 of a date of the Gregorian calendar (month 1 to 12, the day may
// roll over). The year is counted from 1 March, so that the leap day ends it.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = floorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + day - 1;
}

// The date of a day since 1 January 1970.
void civilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    const int64_t z = days + 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // from March
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

// The file that glibc reads when TZ is unset, as a TZ value (the colon marks a file).
constexpr const char* SystemZoneFile = ":/etc/localtime";

void pinLocalTimeZone() {
    if (std::getenv("TZ") == nullptr) {
        setenv("TZ", SystemZoneFile, 0);
        tzset();
    }
}

int64_t currentTime() {
    return static_cast<int64_t>(std::time(nullptr));
}

std::tm toLocalTime(int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm result{};
    localtime_r(&t, &result);
    return result;
}

std::tm toUtcTime(int64_t time) {
    const int64_t days = floorDiv(time, SecondsPerDay);
    const int64_t second = time - days * SecondsPerDay;
    int64_t year = 0;
    int month = 0, day = 0;
    civilFromDays(days, year, month, day);
    std::tm result{};
    if (year - 1900 < INT32_MIN || year - 1900 > INT32_MAX) {
        return result;  // as the C library leaves a year that a tm cannot hold
    }
    result.tm_year = static_cast<int>(year - 1900);
    result.tm_mon = month - 1;
    result.tm_mday = day;
    result.tm_hour = static_cast<int>(second / 3600);
    result.tm_min = static_cast<int>(second / 60 % 60);
    result.tm_sec = static_cast<int>(second % 60);
    // 1 January 1970 was a Thursday.
    result.tm_wday = static_cast<int>(floorDiv(days + 4, 7) * -7 + days + 4);
    result.tm_yday = static_cast<int>(days - daysFromCivil(year, 1, 1));
    result.tm_zone = "GMT";
    return result;
}

int64_t fromLocalTime(std::tm& local) {
    local.tm_isdst = -1;
    const std::time_t result = std::mktime(&local);
    if (result == static_cast<std::time_t>(-1)) {
        // A failed conversion leaves the fields as they were.
        local = toLocalTime(-1);
    }
    return static_cast<int64_t>(result);
}

int64_t fromUtcTime(const std::tm& utc) {
    const int64_t months = static_cast<int64_t>(utc.tm_year) * 12 + utc.tm_mon;
    const int64_t year = 1900 + floorDiv(months, 12);
    const int64_t month = months - floorDiv(months, 12) * 12 + 1;
    const int64_t days = daysFromCivil(year, month, 1) + utc.tm_mday - 1;
    return days * SecondsPerDay + static_cast<int64_t>(utc.tm_hour) * 3600 +
           static_cast<int64_t>(utc.tm_min) * 60 + utc.tm_sec;
}

}  // namespace platform
