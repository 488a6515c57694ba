// The clock: current calendar time and its conversion to and from local broken-down time,
// both through the C library, so the TZ variable is honoured.
#pragma once

#include <cstdint>
#include <ctime>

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

// The calendar time of a local broken-down time; out-of-range fields roll over and daylight
// saving time is decided by the conversion (tm_isdst is ignored). `local` is left as the local
// broken-down time of the result, as toLocalTime would give it, which saves a second conversion.
int64_t fromLocalTime(std::tm& local);

// The calendar time of a broken-down UTC time; out-of-range fields roll over. Only tm_year,
// tm_mon, tm_mday, tm_hour, tm_min and tm_sec are read.
int64_t fromUtcTime(const std::tm& utc);

}  // namespace platform
