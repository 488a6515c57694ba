// Fido date texts and EDA texts.
#include "reverse/fido_date.h"

#include <array>
#include <cstdlib>
#include <ctime>

#include "gateway/text.h"
#include "platform/ascii_case.h"
#include "platform/clock.h"
#include "platform/number_text.h"

namespace {

constexpr std::array<std::string_view, 7> WeekdayNames = {"Mon", "Tue", "Wed", "Thu",
                                                          "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct Words {
    std::array<std::string_view, 6> word;
    size_t count = 0;
};

// The words of the text, split at runs of blanks; at most six are taken.
Words wordsOf(std::string_view text) {
    Words words;
    size_t pos = 0;
    while (words.count < words.word.size()) {
        pos = text.find_first_not_of(' ', pos);
        if (pos == std::string_view::npos) {
            break;
        }
        const size_t end = std::min(text.find(' ', pos), text.size());
        words.word[words.count++] = text.substr(pos, end - pos);
        pos = end;
    }
    return words;
}

// The value of a run of `min` to `max` digits that is the whole word; -1 otherwise.
int digitsValue(std::string_view word, size_t min, size_t max) {
    if (word.size() < min || word.size() > max) {
        return -1;
    }
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

template <size_t N>
int indexOfName(const std::array<std::string_view, N>& names, std::string_view word) {
    for (size_t i = 0; i < N; ++i) {
        if (platform::equalIgnoringCase(names[i], word)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Two digits 80 to 99 and 00 to 79, three digits 100 to 179 (years since 1900), or four digits
// 1980 to 2079; -1 otherwise.
int readYear(std::string_view word) {
    const int value = digitsValue(word, 2, 4);
    if (value < 0) {
        return -1;
    }
    switch (word.size()) {
        case 2:
            return value >= 80 ? 1900 + value : 2000 + value;
        case 3:
            return value >= 100 && value <= 179 ? 1900 + value : -1;
        default:
            return value >= 1980 && value <= 2079 ? value : -1;
    }
}

// "hh:mm:ss" or "hh:mm", each part one or two digits.
bool readTime(std::string_view word, FidoDate& date) {
    int parts[3] = {0, 0, 0};
    size_t count = 0;
    size_t pos = 0;
    for (;;) {
        const size_t colon = std::min(word.find(':', pos), word.size());
        if (count == 3) {
            return false;
        }
        parts[count] = digitsValue(word.substr(pos, colon - pos), 1, 2);
        if (parts[count++] < 0) {
            return false;
        }
        if (colon == word.size()) {
            break;
        }
        pos = colon + 1;
    }
    if (count < 2) {
        return false;
    }
    date.hour = parts[0];
    date.minute = parts[1];
    date.second = parts[2];
    return date.hour <= 23 && date.minute <= 59 && date.second <= 59;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : Days[month - 1];
}

// The offset in minutes of a TZUTC value: an optional sign and exactly four digits hhmm.
std::optional<long> tzutcOffset(std::string_view value) {
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    const int hhmm = digitsValue(value, 4, 4);
    if (hhmm < 0 || hhmm % 100 > 59) {
        return std::nullopt;
    }
    const long minutes = hhmm / 100 * 60 + hhmm % 100;
    return negative ? -minutes : minutes;
}

std::tm brokenDown(const FidoDate& date) {
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_hour = date.hour;
    tm.tm_min = date.minute;
    tm.tm_sec = date.second;
    return tm;
}

// The EDA text of a calendar time in the gateway's local time zone, whose local broken-down time
// is `local`.
std::string localEda(int64_t time, const std::tm& local) {
    return formatEda(time, local.tm_isdst > 0 ? 'S' : 'W', local.tm_gmtoff / 60);
}

}  // namespace

std::optional<FidoDate> parseFidoDate(std::string_view text) {
    const Words all = wordsOf(text);
    // The date form of SEAdog begins with the weekday.
    const size_t first = all.count > 0 && indexOfName(WeekdayNames, all.word[0]) >= 0 ? 1 : 0;
    if (all.count - first != 4) {
        return std::nullopt;
    }
    const std::string_view* words = all.word.data() + first;
    FidoDate date;
    date.day = digitsValue(words[0], 1, 2);
    date.month = indexOfName(MonthNames, words[1]) + 1;
    date.year = readYear(words[2]);
    if (date.day < 1 || date.month < 1 || date.year < 0 || !readTime(words[3], date) ||
        date.day > daysInMonth(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

std::string formatEda(int64_t utcTime, char zoneLetter, long offsetMinutes) {
    const std::tm utc = platform::toUtcTime(utcTime);
    const auto offset = static_cast<unsigned long>(std::labs(offsetMinutes));
    std::string text;
    text.reserve(24);
    platform::appendDecimal(text, static_cast<uint64_t>(utc.tm_year + 1900), 4);
    for (const int field : {utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec}) {
        platform::appendDecimal(text, static_cast<uint64_t>(field), 2);
    }
    text += zoneLetter;
    text += offsetMinutes < 0 ? '-' : '+';
    platform::appendDecimal(text, offset / 60);
    if (offset % 60 != 0) {
        text += ':';
        platform::appendDecimal(text, offset % 60, 2);
    }
    return text;
}

namespace {

std::string edaOf(const std::optional<FidoDate>& date, std::optional<std::string_view> tzutc,
                  platform::LocalZoneCache* zones) {
    if (!date) {
        const int64_t now = platform::currentTime();
        return localEda(now, platform::toLocalTime(now));
    }
    if (const std::optional<long> offset = tzutc ? tzutcOffset(*tzutc) : std::nullopt) {
        const int64_t asUtc = platform::fromUtcTime(brokenDown(*date));
        return formatEda(asUtc - *offset * 60, 'W', *offset);
    }
    // The conversion leaves `local` as the local time of its result, with its zone.
    std::tm local = brokenDown(*date);
    const int64_t time =
        zones ? platform::fromLocalTime(local, *zones) : platform::fromLocalTime(local);
    return localEda(time, local);
}

}  // namespace

std::string makeEda(const std::optional<FidoDate>& date, std::optional<std::string_view> tzutc) {
    return edaOf(date, tzutc, nullptr);
}

std::string makeEda(const std::optional<FidoDate>& date, std::optional<std::string_view> tzutc,
                    platform::LocalZoneCache& zones) {
    return edaOf(date, tzutc, &zones);
}
