// Fido date texts and EDA texts.
#include "reverse/fido_date.h"

#include <algorithm>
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

}  // namespace

namespace {

// The two digits at `p` as a number; -1 when they are none.
int twoDigits(const char* p) {
    const auto high = static_cast<unsigned>(p[0] - '0');
    const auto low = static_cast<unsigned>(p[1] - '0');
    return high <= 9 && low <= 9 ? static_cast<int>(high * 10 + low) : -1;
}

// The three letters at `p` in lower case, as one number; letters only stay apart from every
// other byte this way.
constexpr uint32_t lowerLetters(const char* p) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(p[0]) | 0x20) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(p[1]) | 0x20) << 8) |
           (static_cast<uint32_t>(static_cast<unsigned char>(p[2]) | 0x20));
}

// The month 1 to 12 of the month name at `p`, in either case; 0 when it is none.
int monthAt(const char* p) {
    constexpr auto Keys = [] {
        std::array<uint32_t, 12> keys{};
        for (size_t i = 0; i < keys.size(); ++i) {
            keys[i] = lowerLetters(MonthNames[i].data());
        }
        return keys;
    }();
    const uint32_t key = lowerLetters(p);
    int month = 0;
    for (size_t i = 0; i < Keys.size(); ++i) {
        month = Keys[i] == key ? static_cast<int>(i) + 1 : month;
    }
    return month;
}

// The form nearly every packer writes, "DD Mon YY  hh:mm:ss", read at fixed places; false for
// any other text, which the words decide.
bool readCommonForm(std::string_view text, FidoDate& date) {
    constexpr std::string_view Form = "00 Mon 00  00:00:00";
    const char* p = text.data();
    if (text.size() != Form.size() || p[2] != ' ' || p[6] != ' ' || p[9] != ' ' || p[10] != ' ' ||
        p[13] != ':' || p[16] != ':') {
        return false;
    }
    const int day = twoDigits(p);
    const int year = twoDigits(p + 7);
    const int month = monthAt(p + 3);
    const int hour = twoDigits(p + 11);
    const int minute = twoDigits(p + 14);
    const int second = twoDigits(p + 17);
    if (day < 0 || year < 0 || month < 1 || hour < 0 || minute < 0 || second < 0) {
        return false;
    }
    date = FidoDate{year >= 80 ? 1900 + year : 2000 + year, month, day, hour, minute, second};
    return true;
}

// True when the fields name a day and a time of it, none out of its range.
bool isValidDate(const FidoDate& date) {
    // Most days of a month are no later than the 28th, which every month has.
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           (date.day <= 28 || date.day <= daysInMonth(date.year, date.month)) && date.hour >= 0 &&
           date.hour <= 23 && date.minute >= 0 && date.minute <= 59 && date.second >= 0 &&
           date.second <= 59;
}

// A date whose fields were read: valid when they name a day and a time.
std::optional<FidoDate> checkedDate(const FidoDate& date) {
    if (!isValidDate(date)) {
        return std::nullopt;
    }
    return date;
}

}  // namespace

std::optional<FidoDate> parseFidoDate(std::string_view text) {
    if (FidoDate common; readCommonForm(text, common)) {
        return checkedDate(common);
    }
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

namespace {

// Writes `value` in decimal at `p`, with leading zeros up to `minDigits` digits; returns the end.
char* putDecimal(char* p, uint64_t value, unsigned minDigits) {
    platform::DigitBuffer buffer;
    const std::string_view digits = platform::decimalDigits(value, buffer);
    for (size_t i = digits.size(); i < minDigits; ++i) {
        *p++ = '0';
    }
    return std::copy(digits.begin(), digits.end(), p);
}

// Writes a field of 0 to 99 as two digits.
char* putTwoDigits(char* p, int value) {
    p[0] = static_cast<char>('0' + value / 10);
    p[1] = static_cast<char>('0' + value % 10);
    return p + 2;
}

// Sets `text` to the EDA text of the broken-down UTC time, keeping its storage.
void assignEda(std::string& text, const FidoDate& utc, char zoneLetter, long offsetMinutes) {
    // The longest text: a year and an offset of 20 digits each (which no date has).
    char out[64];
    char* p = out;
    if (utc.year >= 1000 && utc.year <= 9999) {
        p = putTwoDigits(putTwoDigits(p, utc.year / 100), utc.year % 100);
    } else {
        p = putDecimal(p, static_cast<uint64_t>(utc.year), 4);
    }
    for (const int field : {utc.month, utc.day, utc.hour, utc.minute, utc.second}) {
        p = putTwoDigits(p, field);
    }
    *p++ = zoneLetter;
    *p++ = offsetMinutes < 0 ? '-' : '+';
    const auto offset = static_cast<unsigned long>(std::labs(offsetMinutes));
    const unsigned long hours = offset / 60;
    if (hours < 10) {
        *p++ = static_cast<char>('0' + hours);
    } else if (hours < 100) {
        p = putTwoDigits(p, static_cast<int>(hours));
    } else {
        p = putDecimal(p, hours, 1);
    }
    if (offset % 60 != 0) {
        *p++ = ':';
        p = putTwoDigits(p, static_cast<int>(offset % 60));
    }
    text.assign(out, static_cast<size_t>(p - out));
}

// The seconds since 1970 of a valid date, counted as if it were UTC.
int64_t localSeconds(const FidoDate& date) {
    return platform::daysFromCivil(date.year, date.month, date.day) * 86400 + date.hour * 3600 +
           date.minute * 60 + date.second;
}

// The broken-down UTC time of a calendar time.
FidoDate utcFields(int64_t time) {
    const std::tm utc = platform::toUtcTime(time);
    return FidoDate{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                    utc.tm_hour,        utc.tm_min,     utc.tm_sec};
}

void assignEda(std::string& text, int64_t utcTime, char zoneLetter, long offsetMinutes) {
    assignEda(text, utcFields(utcTime), zoneLetter, offsetMinutes);
}

constexpr int SecondsPerDay = 86400;

// The UTC time of a valid date of a zone `offset` seconds east of UTC. An offset of less than a
// day moves the date by a day at most, which needs no calendar arithmetic.
FidoDate utcOfValidDate(FidoDate date, long offset) {
    if (offset <= -SecondsPerDay || offset >= SecondsPerDay) {
        return utcFields(localSeconds(date) - offset);
    }
    long second = date.hour * 3600L + date.minute * 60L + date.second - offset;
    if (second < 0) {
        second += SecondsPerDay;
        if (--date.day == 0) {
            if (--date.month == 0) {
                date.month = 12;
                --date.year;
            }
            date.day = daysInMonth(date.year, date.month);
        }
    } else if (second >= SecondsPerDay) {
        second -= SecondsPerDay;
        if (++date.day > daysInMonth(date.year, date.month)) {
            date.day = 1;
            if (++date.month == 13) {
                date.month = 1;
                ++date.year;
            }
        }
    }
    date.hour = static_cast<int>(second / 3600);
    date.minute = static_cast<int>(second / 60 % 60);
    date.second = static_cast<int>(second % 60);
    return date;
}

// utcOfValidDate for any date: fields out of their range roll over as the C library rolls them.
FidoDate utcOfZoneDate(const FidoDate& date, long offset) {
    if (!isValidDate(date)) {
        return utcFields(platform::fromUtcTime(brokenDown(date)) - offset);
    }
    return utcOfValidDate(date, offset);
}

}  // namespace

std::string formatEda(int64_t utcTime, char zoneLetter, long offsetMinutes) {
    std::string text;
    assignEda(text, utcTime, zoneLetter, offsetMinutes);
    return text;
}

namespace {

char zoneLetter(int isDst) {
    return isDst > 0 ? 'S' : 'W';
}

void assignLocalEda(std::string& eda, int64_t time, const std::tm& local) {
    assignEda(eda, time, zoneLetter(local.tm_isdst), local.tm_gmtoff / 60);
}

void assignEdaOf(std::string& eda, const std::optional<FidoDate>& date,
                 std::optional<std::string_view> tzutc, platform::LocalZoneCache* zones) {
    if (!date) {
        const int64_t now = platform::currentTime();
        assignLocalEda(eda, now, platform::toLocalTime(now));
        return;
    }
    if (const std::optional<long> offset = tzutc ? tzutcOffset(*tzutc) : std::nullopt) {
        assignEda(eda, utcOfZoneDate(*date, *offset * 60), 'W', *offset);
        return;
    }
    platform::LocalZone zone;
    if (zones && isValidDate(*date) &&
        platform::cachedLocalZone(*zones, localSeconds(*date), zone)) {
        assignEda(eda, utcOfValidDate(*date, zone.offset), zoneLetter(zone.isDst),
                  zone.offset / 60);
        return;
    }
    // The conversion leaves `local` as the local time of its result, with its zone.
    std::tm local = brokenDown(*date);
    const int64_t time =
        zones ? platform::fromLocalTime(local, *zones) : platform::fromLocalTime(local);
    assignLocalEda(eda, time, local);
}

}  // namespace

std::string makeEda(const std::optional<FidoDate>& date, std::optional<std::string_view> tzutc) {
    std::string eda;
    assignEdaOf(eda, date, tzutc, nullptr);
    return eda;
}

void makeEda(const std::optional<FidoDate>& date, std::optional<std::string_view> tzutc,
             platform::LocalZoneCache& zones, std::string& eda) {
    assignEdaOf(eda, date, tzutc, &zones);
}
