// Writing the Fido packet: its header, one packed message per converted recipient (kludges,
// body, echomail trailer) and the end marker. The body itself is packet_body.h.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "gateway/address.h"
#include "platform/buffered_file.h"

// One outgoing Fido message, filled by the routing step. Texts are code page 437.
struct FidoMessage {
    FidoAddress dest{2, ADDR_UNSET, ADDR_UNSET, ADDR_UNSET};
    uint16_t attribute = 0;
    std::string fromName;
    std::string toName;
    std::string subject;
    std::string areaTag;  // empty for netmail
    std::string msgId;    // empty: no MSGID kludge
    std::string origId;
    std::string replyId;  // empty: no REPLY kludge
    std::string replyAddress;
    std::string fileName;
    std::string originText;
    int64_t dateWritten = 0;
    std::tm dateWrittenLocal{};  // dateWritten as local time; all zero: the writer converts it
    int32_t utcOffset = 0;       // minutes east of UTC under which dateWrittenLocal is the instant
    bool receiptFlag = false;
    bool uuencoded = false;
    uint32_t bodyLength = 0xFFFFFFFF;
    uint32_t commentLength = 0;
};

// The texts of the own main address that every packed message repeats, made once per run.
struct OwnAddressTexts {
    std::string numbers;    // zone:net/node and .point when there is one (REPLYTO)
    std::string originEnd;  // the end of the origin line, the SEEN-BY and the PATH line
};
OwnAddressTexts makeOwnAddressTexts(const FidoAddress& own);

// Writes the 58-byte packet header from packetabs, packetemp, packetpw and specialpacket, dated
// with the current time (local time).
void writePacketHeader(platform::OutputFile& packet);
// The same, dated with the given calendar time.
void writePacketHeader(platform::OutputFile& packet, int64_t created);

// Writes one packed message, `own` made from the main address. The input stands at the first
// body byte; afterwards it stands `bodyLength` bytes further (fewer only when the file ends
// early).
void writeFidoMessage(platform::InputFile& input, platform::OutputFile& packet,
                      const FidoMessage& message, const OwnAddressTexts& own);
// The same for a plain-text message whose body is given as the bytes that copyTextBody keeps
// of it: routing filters a body that several recipients share only once. No input is read.
void writeFidoMessage(std::string_view keptBody, platform::OutputFile& packet,
                      const FidoMessage& message, const OwnAddressTexts& own);

// Writes the end marker of the packet.
void writePacketEnd(platform::OutputFile& packet);

// The packet date text of a calendar time, "DD Mon YY  hh:mm:ss" in local time.
std::string formatFidoDate(int64_t time);
std::string formatFidoDate(const std::tm& local);

// The value of a TZUTC kludge for an offset from UTC in minutes: hhmm, "-" in front for zones
// west of UTC, no sign for the others.
std::string formatTzutc(int32_t utcOffset);
