// Reading the header of one ZConnect message from a buffer.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/buffered_file.h"
#include "platform/clock.h"

// The longest header line kept; the rest of a longer line is read and dropped.
constexpr size_t HeaderLineLimit = 100;
constexpr size_t HeaderValueLimit = 98;
constexpr size_t EdaLimit = 28;
constexpr size_t FidoToLimit = 35;
constexpr size_t SubjectLimit = 70;
constexpr size_t MaxRecipients = 49;
// The value of `len` while no LEN header was read.
constexpr uint32_t LenAbsent = 0xFFFFFFFF;

// The parsed header of one ZConnect message. Texts are code page 437, cut to their limits.
struct ZcHeader {
    std::string abs;
    std::string bet;
    std::string bez;
    std::string eda;
    std::vector<std::string> emp;  // at most MaxRecipients, in header order
    std::string fTo;
    std::string file = "binaer.zer";
    uint32_t kom = 0;
    uint32_t len = LenAbsent;
    std::string mid;
    std::string org;
    bool receiptRequested = false;
    bool isReceipt = false;
    bool receiptBySubject = false;
    bool typPresent = false;
    bool uControl = false;
};

enum class HeaderLine { LineRead, EndOfFile };
enum class HeaderResult { HeaderComplete, EndOfBuffer, BufferDamaged };

// Reads one header line up to its line feed into `line`: carriage returns are dropped, bytes
// beyond `limit` are consumed and dropped, and the text ends at a NUL byte. EndOfFile when the
// file ends before a line feed (the partial line is not used).
HeaderLine readHeaderLine(platform::InputFile& file, std::string& line, size_t limit);

// Reads a whole message header. HeaderComplete leaves the file at the first body byte.
HeaderResult readZcHeader(platform::InputFile& file, ZcHeader& header);

// Reads a ZConnect number: optional sign and decimal digits, stopping at the first other
// character; no digits give 0, a value beyond 32 bits gives all bits set.
uint32_t parseZcNumber(std::string_view text);

// The calendar time of an EDA text (YYYYMMDDhhmmss in UTC, zone letter, signed hour offset with
// optional ":mm"), the sender's local time read as the gateway's; the current time when the text
// is malformed, too short or before 1980. An offset of a day or more counts as 0.
int64_t parseZcDate(std::string_view eda);
// The same, also giving the result's local broken-down time.
int64_t parseZcDate(std::string_view eda, std::tm& local);
// The same, also giving the offset from UTC in minutes under which `local` shows the instant
// the EDA names (the gateway's own offset for the current time).
int64_t parseZcDate(std::string_view eda, std::tm& local, int32_t& utcOffset);
// The same with what a run learnt of the local time zone, which saves most of its conversions.
int64_t parseZcDate(std::string_view eda, std::tm& local, int32_t& utcOffset,
                    platform::LocalZoneCache& zones);

// Trims an ORG value in place: cut at a control character or parenthesis, trailing blanks
// removed, and emptied unless 10 to 40 characters remain.
void cleanOrganisation(std::string& org);
