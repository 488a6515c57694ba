// The clock: current calendar time and its conversion to and from local broken-down time,
// both through the C library, so the TZ variable is honoured.
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

namespace platform {

// Makes the C library read the local time zone once for the whole run. With TZ unset, glibc
// looks at /etc/localtime again at every fromLocalTime; naming that same file in TZ keeps the
// zone and ends the look-ups. A TZ that is set is left as it is.
void pinLocalTimeZone();

// Seconds since 1 January 1970, 00:00 UTC.
int64_t currentTime();

// The local broken-down time of a calendar time.
std::tm toLocalTime(int64_t time);
// The broken-down UTC time of a calendar time.
std::tm toUtcTime(int64_t time);

// The calendar time of a local broken-down time; out-of-range fields roll over linearly, as for
// UTC, and daylight saving time is decided by the conversion (tm_isdst is ignored). A local time
// that a change of the offset repeats is its first one (summer time, in autumn); one that the
// change skips is read with the offset before the change. The answer depends on nothing converted
// before. `local` is left as the local broken-down time of the result, as toLocalTime would give
// it, which saves a second conversion.
int64_t fromLocalTime(std::tm& local);

// What fromLocalTime found out about the local time zone so far: the C library looks at the
// zone's rules on every conversion, which a converter would pay for every message. The cache
// keeps spans of local time in which the zone's offset stays the same, each ending some hours
// before the change of the offset found to the second (the difference to the next offset, two
// hours at least), so that no local time near a change (skipped or repeated) is answered from
// here. It takes the zone for one that changes its offset for no less than a day at a time and
// whose offsets lie no more than 26 hours apart. Valid as long as the time zone does not
// change; one cache serves a run.
struct LocalZoneCache {
    struct Span {
        int64_t localFrom = 0;  // local time counted as if it were UTC, both ends included
        int64_t localTo = 0;
        long offset = 0;  // seconds east of UTC
        int isDst = 0;
        const char* zone = nullptr;
    };
    std::vector<Span> spans;  // by localFrom, apart from each other
    size_t lastUsed = 0;
    // For each stretch of local time of this length from 1900 to 2200, the first span that ends
    // in it or later: a look-up starts there instead of searching all spans.
    static constexpr int64_t BucketSeconds = 32 * 86400;
    std::vector<uint32_t> firstSpanOfBucket;  // as many as spans are known
    // A zone whose offset changes too often to give spans is not searched without end.
    static constexpr uint32_t SearchLimit = 1000;
    uint32_t searches = 0;
    // A search costs some hundred conversions of the C library: a run that converts few times
    // is left to the library, the search begins once this many have been converted.
    static constexpr uint32_t SearchAfter = 1000;
    uint32_t asked = 0;
};

// fromLocalTime with the answers of the cache where it has them.
int64_t fromLocalTime(std::tm& local, LocalZoneCache& cache);

// The zone of a local time: its offset from UTC and what tm_isdst and tm_zone give for it.
struct LocalZone {
    long offset = 0;  // seconds east of UTC
    int isDst = 0;
    const char* zone = nullptr;
};

// The zone that fromLocalTime(local, cache) gives a local time whose fields need no rolling
// over, when the cache alone can answer: `localAsUtc` is the local time counted as if it were
// UTC (fromUtcTime of its fields), the calendar time is localAsUtc - zone.offset. False when the
// cache has no answer; the cache is then unchanged and fromLocalTime must convert the time.
// Saves building and returning the broken-down time where only the zone is wanted.
bool cachedLocalZone(LocalZoneCache& cache, int64_t localAsUtc, LocalZone& zone);

// Days since 1 January 1970 of a date of the Gregorian calendar (month 1 to 12, the day may
// roll over). The year is counted from 1 March, so that the leap day ends it. Inline: every
// converted message's date is counted here.
inline int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + day - 1;
}

// The calendar time of a broken-down UTC time; out-of-range fields roll over. Only tm_year,
// tm_mon, tm_mday, tm_hour, tm_min and tm_sec are read.
int64_t fromUtcTime(const std::tm& utc);

}  // namespace platform
