// Byte layout of a Fido packet (packet type 2, and the type 2+ extension of its header):
// offsets and sizes. The numbers are little-endian words (platform/byte_order.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace PacketHeader {
constexpr size_t Size = 58;
constexpr size_t OrigNode = 0;
constexpr size_t DestNode = 2;
constexpr size_t Year = 4;  // year to second: six words, 4 to 15
constexpr size_t Baud = 16;
constexpr size_t PacketType = 18;
constexpr size_t OrigNet = 20;
constexpr size_t DestNet = 22;
constexpr size_t ProductCode = 24;
constexpr size_t Revision = 25;
constexpr size_t Password = 26;
constexpr size_t PasswordSize = 8;
constexpr size_t QmOrigZone = 34;
constexpr size_t QmDestZone = 36;
constexpr size_t AuxNet = 38;
constexpr size_t CapabilityCopy = 40;  // the capability word byte-swapped
constexpr size_t ProductCodeHigh = 42;
constexpr size_t MinorRevision = 43;
constexpr size_t Capability = 44;
constexpr size_t OrigZone = 46;
constexpr size_t DestZone = 48;
constexpr size_t OrigPoint = 50;
constexpr size_t DestPoint = 52;
constexpr size_t ProductData = 54;
constexpr uint16_t Type2 = 2;
constexpr uint16_t Capability2Plus = 0x0001;
constexpr uint8_t MinorRevision2Plus = 10;
}  // namespace PacketHeader

// The fixed part of a packed message; four NUL-terminated strings follow it.
namespace PackedMessage {
constexpr size_t Size = 34;
constexpr size_t Type = 0;
constexpr size_t OrigNode = 2;
constexpr size_t DestNode = 4;
constexpr size_t OrigNet = 6;
constexpr size_t DestNet = 8;
constexpr size_t Attribute = 10;
constexpr size_t Cost = 12;
constexpr size_t DateTime = 14;
constexpr size_t DateTimeSize = 20;
constexpr uint16_t Type2 = 2;
constexpr size_t NameLimit = 35;
constexpr size_t SubjectLimit = 71;
}  // namespace PackedMessage

// Message attribute bits.
namespace Attribute {
constexpr uint16_t Private = 0x0001;
constexpr uint16_t ReturnReceiptRequest = 0x1000;
constexpr uint16_t IsReturnReceipt = 0x2000;
}  // namespace Attribute
