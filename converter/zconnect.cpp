// Reading ZConnect message headers.
#include "converter/zconnect.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "gateway/text.h"
#include "platform/clock.h"

namespace {

// Appends the bytes of `piece` except carriage returns while `line` is below `limit`.
void appendWithoutCr(std::string& line, std::string_view piece, size_t limit) {
    while (!piece.empty() && line.size() < limit) {
        const size_t cr = piece.find('\r');
        line.append(piece.substr(0, std::min(cr, limit - line.size())));
        if (cr == std::string_view::npos) {
            return;
        }
        piece.remove_prefix(cr + 1);
    }
}

using HeaderHandler = void (*)(ZcHeader&, std::string_view);

struct HeaderKeyword {
    std::string_view name;
    HeaderHandler handle;
};

// What each known header name does with its value (already cut to HeaderValueLimit), sorted by
// name.
constexpr HeaderKeyword HeaderKeywords[] = {
    {"ABS", [](ZcHeader& h, std::string_view v) { h.abs = v; }},
    {"BET", [](ZcHeader& h, std::string_view v) { h.bet = v; }},
    {"BEZ", [](ZcHeader& h, std::string_view v) { h.bez = v; }},
    {"EB", [](ZcHeader& h, std::string_view) { h.receiptRequested = true; }},
    {"EDA", [](ZcHeader& h, std::string_view v) { h.eda = prefixOf(v, EdaLimit); }},
    {"EMP",
     [](ZcHeader& h, std::string_view v) {
         if (h.emp.size() < MaxRecipients) {
             h.emp.emplace_back(v);
         }
     }},
    {"F-TO",
     [](ZcHeader& h, std::string_view v) {
         if (v.size() <= FidoToLimit) {
             h.fTo = v;
         }
     }},
    {"FILE", [](ZcHeader& h, std::string_view v) { h.file = v; }},
    {"KOM", [](ZcHeader& h, std::string_view v) { h.kom = parseZcNumber(v); }},
    {"LEN", [](ZcHeader& h, std::string_view v) { h.len = parseZcNumber(v); }},
    {"MID", [](ZcHeader& h, std::string_view v) { h.mid = v; }},
    {"ORG", [](ZcHeader& h, std::string_view v) { h.org = v; }},
    {"STAT",
     [](ZcHeader& h, std::string_view v) {
         if (platform::equalIgnoringCase(v, "EB")) {
             h.isReceipt = true;
         }
     }},
    {"TYP", [](ZcHeader& h, std::string_view) { h.typPresent = true; }},
    {"U-CONTROL", [](ZcHeader& h, std::string_view) { h.uControl = true; }},
};

static_assert(std::is_sorted(std::begin(HeaderKeywords), std::end(HeaderKeywords),
                             [](const HeaderKeyword& a, const HeaderKeyword& b) {
                                 return a.name < b.name;
                             }));

// Where the keywords of each first letter begin in the table; std::size(HeaderKeywords) for a
// letter that none has.
constexpr std::array<uint8_t, 26> makeFirstKeywordOfLetter() {
    std::array<uint8_t, 26> first{};
    for (size_t letter = 0; letter < first.size(); ++letter) {
        first[letter] = static_cast<uint8_t>(std::size(HeaderKeywords));
    }
    for (size_t i = std::size(HeaderKeywords); i-- > 0;) {
        first[static_cast<size_t>(HeaderKeywords[i].name.front() - 'A')] = static_cast<uint8_t>(i);
    }
    return first;
}

// Splits a non-empty header line at its first colon and hands the value to its keyword; false
// when the line has no colon.
bool handleHeaderLine(ZcHeader& header, std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view name = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && isBlankOrTab(value.front())) {
        value.remove_prefix(1);
    }
    value = prefixOf(value, HeaderValueLimit);
    const char first = name.empty() ? '\0' : platform::asciiUpper(name.front());
    if (first < 'A' || first > 'Z') {
        return true;
    }
    // Only the keywords of the same first letter are compared.
    static constexpr std::array<uint8_t, 26> FirstKeywordOfLetter = makeFirstKeywordOfLetter();
    for (size_t i = FirstKeywordOfLetter[static_cast<size_t>(first - 'A')];
         i < std::size(HeaderKeywords) && HeaderKeywords[i].name.front() == first; ++i) {
        if (platform::equalIgnoringCase(name, HeaderKeywords[i].name)) {
            HeaderKeywords[i].handle(header, value);
            break;
        }
    }
    return true;
}

// The next header line when it stands whole in the buffered bytes and reads the same there as
// readHeaderLine would give it (no CR but a last one, no NUL, within the limit); `consumed` is
// then the number of bytes up to and including its line feed.
std::optional<std::string_view> plainBufferedLine(platform::InputFile& file, size_t& consumed) {
    const std::string_view available = file.buffered();
    const size_t lineFeed = available.find('\n');
    if (lineFeed == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view line = available.substr(0, lineFeed);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.size() > HeaderLineLimit || line.find('\r') != std::string_view::npos ||
        line.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    consumed = lineFeed + 1;
    return line;
}

bool isHeaderComplete(const ZcHeader& header) {
    return header.len != LenAbsent && !header.abs.empty() && !header.eda.empty() &&
           !header.emp.empty() && !header.mid.empty();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of the two (or four) digits at `start`.
int digitsValue(std::string_view text, size_t start, size_t count) {
    int value = 0;
    for (size_t i = start; i < start + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The offset in minutes of an EDA zone text: a sign, the hours and optionally ":" and the
// minutes ("+2", "-5", "-3:30"). An offset of a day or more names no zone and counts as 0.
int parseZoneMinutes(std::string_view text) {
    constexpr int DayMinutes = 24 * 60;
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int hours = 0;
    for (; i < text.size() && isDigit(text[i]) && hours < DayMinutes; ++i) {
        hours = hours * 10 + (text[i] - '0');
    }
    int minutes = 0;
    if (i < text.size() && text[i] == ':') {
        for (size_t j = i + 1; j < text.size() && j < i + 3 && isDigit(text[j]); ++j) {
            minutes = minutes * 10 + (text[j] - '0');
        }
    }
    const int total = hours * 60 + minutes;
    if (total >= DayMinutes) {
        return 0;
    }
    return negative ? -total : total;
}

// The offset from UTC, in minutes, under which the broken-down time shows the instant.
int32_t offsetOfShownTime(const std::tm& shown, int64_t instant) {
    return static_cast<int32_t>((platform::fromUtcTime(shown) - instant) / 60);
}

}  // namespace

HeaderLine readHeaderLine(platform::InputFile& file, std::string& line, size_t limit) {
    line.clear();
    for (;;) {
        std::string_view available = file.buffered();
        if (available.empty()) {
            return HeaderLine::EndOfFile;
        }
        const void* lineFeed = std::memchr(available.data(), '\n', available.size());
        const size_t length =
            lineFeed ? static_cast<size_t>(static_cast<const char*>(lineFeed) - available.data())
                     : available.size();
        appendWithoutCr(line, available.substr(0, length), limit);
        if (lineFeed) {
            file.skip(length + 1);
            line.resize(untilNul(line).size());
            return HeaderLine::LineRead;
        }
        file.skip(length);
    }
}

HeaderResult readZcHeader(platform::InputFile& file, ZcHeader& header) {
    // Fresh defaults; the recipient list keeps its storage, which assigning would give up.
    std::vector<std::string> emp = std::move(header.emp);
    emp.clear();
    header = ZcHeader{};
    header.emp = std::move(emp);
    std::string copied;
    for (;;) {
        // Most lines are used where they stand in the input buffer; the others are read.
        size_t consumed = 0;
        std::optional<std::string_view> line = plainBufferedLine(file, consumed);
        if (!line) {
            if (readHeaderLine(file, copied, HeaderLineLimit) == HeaderLine::EndOfFile) {
                return HeaderResult::EndOfBuffer;
            }
            line = copied;
        }
        if (line->empty()) {
            file.skip(consumed);
            break;
        }
        if (!handleHeaderLine(header, *line)) {
            return HeaderResult::BufferDamaged;
        }
        file.skip(consumed);
    }
    if (!isHeaderComplete(header)) {
        return HeaderResult::BufferDamaged;
    }
    if (header.bet.size() >= 2 && header.bet[0] == '#' && header.bet[1] == '#') {
        header.receiptBySubject = true;
        header.bet.erase(0, 2);
    }
    cutTo(header.bet, SubjectLimit);
    return HeaderResult::HeaderComplete;
}

uint32_t parseZcNumber(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        if (value > 0xFFFFFFFFu) {
            return LenAbsent;
        }
    }
    const auto result = static_cast<uint32_t>(value);
    return negative ? static_cast<uint32_t>(0u - result) : result;
}

int64_t parseZcDate(std::string_view eda) {
    std::tm local;
    return parseZcDate(eda, local);
}

int64_t parseZcDate(std::string_view eda, std::tm& local) {
    int32_t utcOffset = 0;
    return parseZcDate(eda, local, utcOffset);
}

namespace {
int64_t parseZcDateWith(std::string_view eda, std::tm& local, int32_t& utcOffset,
                        platform::LocalZoneCache* zones);
}  // namespace

int64_t parseZcDate(std::string_view eda, std::tm& local, int32_t& utcOffset) {
    return parseZcDateWith(eda, local, utcOffset, nullptr);
}

int64_t parseZcDate(std::string_view eda, std::tm& local, int32_t& utcOffset,
                    platform::LocalZoneCache& zones) {
    return parseZcDateWith(eda, local, utcOffset, &zones);
}

namespace {

int64_t parseZcDateWith(std::string_view eda, std::tm& local, int32_t& utcOffset,
                        platform::LocalZoneCache* zones) {
    const auto fallback = [&local, &utcOffset] {
        const int64_t now = platform::currentTime();
        local = platform::toLocalTime(now);
        utcOffset = offsetOfShownTime(local, now);
        return now;
    };
    if (eda.size() < 17) {
        return fallback();
    }
    for (size_t i = 0; i < 14; ++i) {
        if (!isDigit(eda[i])) {
            return fallback();
        }
    }
    const int offset = parseZoneMinutes(eda.substr(15));
    const int year = digitsValue(eda, 0, 4);
    const int month = digitsValue(eda, 4, 2);
    if (year < 1980 || month == 0) {
        return fallback();
    }
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = digitsValue(eda, 6, 2);
    utc.tm_hour = digitsValue(eda, 8, 2);
    utc.tm_min = digitsValue(eda, 10, 2);
    utc.tm_sec = digitsValue(eda, 12, 2);
    const int64_t instant = platform::fromUtcTime(utc);
    local = utc;
    local.tm_min += offset;
    const int64_t result =
        zones ? platform::fromLocalTime(local, *zones) : platform::fromLocalTime(local);
    // The local time may have rolled over an hour that daylight saving time skips; the offset
    // follows it, so that the date and the offset still name the instant.
    utcOffset = offsetOfShownTime(local, instant);
    return result;
}

}  // namespace

void cleanOrganisation(std::string& org) {
    size_t end = 0;
    while (end < org.size()) {
        const auto c = static_cast<unsigned char>(org[end]);
        if ((c >= 1 && c <= 31) || c == '(' || c == ')') {
            break;
        }
        ++end;
    }
    if (end == 0) {
        org.clear();
        return;
    }
    org.resize(end);
    while (org.size() > 1 && org.back() == ' ') {
        org.pop_back();
    }
    if (org.size() < 10 || org.size() > 40) {
        org.clear();
    }
}
