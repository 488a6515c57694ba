// Reading a Fido packet: its header, checked against the gateway's settings, and one packed
// message at a time, with the decision when a packet counts as damaged.
#pragma once

#include <cstdint>
#include <string>

#include "gateway/address.h"
#include "platform/buffered_file.h"

// The most bytes of a message text that are kept; a longer text is read to its end and counted.
constexpr uint32_t MaxFidoText = 1048576;

// Which of the header layouts a packet uses.
enum class PacketLayout { Type2, Type2Plus, Fsc0045 };

// The packet header as far as it is read. A point of 0 is kept unset; a zone of 0 became the
// own main address's zone.
struct PacketInfo {
    FidoAddress origin{};
    FidoAddress destination{};
    std::string password;  // at most 8 bytes: the field up to its first zero byte
    PacketLayout layout = PacketLayout::Type2;
};

enum class PacketHeaderResult { Packet, NotAPacket };

// Reads the 58-byte header. Packet leaves the file at the first message; NotAPacket for a file
// shorter than a header or with another packet type than 2.
PacketHeaderResult readPacketHeader(platform::InputFile& packet, PacketInfo& info);

enum class PacketCheck { Accepted, WrongDestination, WrongOrigin, WrongPassword };

// Whether the packet is addressed to the gateway by its packet partner with the right password.
PacketCheck checkPacketHeader(const PacketInfo& info);

// One message as it stands in the packet. Texts are bytes, NUL excluded.
struct PackedFidoMessage {
    uint16_t origNode = 0;
    uint16_t destNode = 0;
    uint16_t origNet = 0;
    uint16_t destNet = 0;
    uint16_t attribute = 0;
    std::string dateText;     // at most 20 characters
    std::string toName;       // at most 35 characters
    std::string fromName;     // at most 35 characters
    std::string subject;      // at most 71 characters
    std::string text;         // the first MaxFidoText bytes of the text
    uint32_t textLength = 0;  // every byte of the text, up to 2^32 - 1
};

enum class PackedMessageResult { MessageRead, EndOfPacket, PacketDamaged };

// Reads the next message. MessageRead leaves the file at the next message type. The message's
// texts keep their storage from call to call.
PackedMessageResult readPackedMessage(platform::InputFile& packet, PackedFidoMessage& message);

// True when both addresses are equal, a point of 0 and an unset point counting alike.
bool sameNodeOrPoint(const FidoAddress& a, const FidoAddress& b);
