// Gate commands (Ping, AREAS, USER) and the ZConnect answers written for them.
#pragma once

#include <cstdint>
#include <string>

#include "converter/reply_buffer.h"
#include "platform/buffered_file.h"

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
// `len` bytes further. Collects at most one answer for the reply buffer.
void answerGateCommand(platform::InputFile& input, ReplyBuffer& reply, uint32_t len,
                       const std::string& command, const std::string& sender,
                       const std::string& mid);
