// ZConnect buffers: reading one message header, and writing gate answers into the reply buffer.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/buffered_file.h"
#include "platform/file.h"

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

// The calendar time of an EDA text (YYYYMMDDhhmmss, zone letter, signed hour offset); the
// current time when the text is malformed, too short or before 1980.
int64_t parseZcDate(std::string_view eda);
// The same, also giving the result's local broken-down time.
int64_t parseZcDate(std::string_view eda, std::tm& local);

// Trims an ORG value in place: cut at a control character or parenthesis, trailing blanks
// removed, and emptied unless 10 to 40 characters remain.
void cleanOrganisation(std::string& org);

// The reply buffer puffer.prv, opened for appending for one run. Each answer is appended with a
// single write; after a failed write the buffer can be cut back to its length at opening.
struct ReplyBuffer {
    std::string path;
    platform::FileHandle file;
    uint64_t sizeAtOpen = 0;
    bool failed = false;
};

// Opens (creating when missing) the reply buffer for appending; false when it cannot be opened.
bool openReplyBuffer(ReplyBuffer& reply, const std::string& path);
// Appends one whole answer; a failure is remembered in `failed`.
void appendToReplyBuffer(ReplyBuffer& reply, std::string_view answer);
// Cuts the reply buffer back to the length it had when it was opened.
void restoreReplyBuffer(ReplyBuffer& reply);

// One outgoing ZConnect message.
struct ZcReply {
    std::string abs;
    std::string bet;
    std::string bez;
    std::string rot;
    bool eb = false;
    int64_t eda = 0;
    std::string emp;
    std::string file;
    std::string gate;  // set to the gate header text when the reply is started
    uint32_t kom = 0;
    uint32_t len = 0;
    std::string mailer;
    std::string mid;
    std::string org;
    bool statEb = false;
    bool typBin = false;
};

// Appends the header lines of `reply` and the empty line that ends them to `out`.
void writeZcReplyHeader(std::string& out, const ZcReply& reply);

// The EDA text of a calendar time: UTC digits YYYYMMDDhhmmss, 'S' in daylight saving time or
// 'W' otherwise, and the signed offset of local time from UTC in hours (":MM" when not whole).
std::string formatZcDate(int64_t time);

// Answers one gate command mail. The input stands at the first body byte; on return it stands
// `len` bytes further. Writes at most one answer into the reply buffer.
void answerGateCommand(platform::InputFile& input, ReplyBuffer& reply, uint32_t len,
                       const std::string& command, const std::string& sender,
                       const std::string& mid);
