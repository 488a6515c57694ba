// Dates of Fido messages: reading the packed message's date text, and the ZConnect EDA text of a
// date with its time zone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

// A broken-down date as the date text gives it.
struct FidoDate {
    int year = 0;   // 1980 to 2079
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Reads "DD Mon YY  hh:mm:ss" (also with a leading weekday, a three-digit or four-digit year and
// without seconds); none when the text is no valid date.
std::optional<FidoDate> parseFidoDate(std::string_view text);

// The EDA text of a date: UTC digits YYYYMMDDhhmmss, the zone letter and the signed offset. With
// a valid TZUTC value (+/-hhmm) the date is that zone's time and the letter "W"; otherwise it is
// the gateway's local time ("S" in daylight saving time). No date gives the current time.
std::string makeEda(const std::optional<FidoDate>& date, std::optional<std::string_view> tzutc);
// The same into `eda`, keeping its storage, with the gateway's offsets taken from the run's
// cache where it has them.
void makeEda(const std::optional<FidoDate>& date, std::optional<std::string_view> tzutc,
             platform::LocalZoneCache& zones, std::string& eda);

// The EDA text of a calendar time with the given zone letter and offset from UTC in minutes.
std::string formatEda(int64_t utcTime, char zoneLetter, long offsetMinutes);
