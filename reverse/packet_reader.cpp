// The Fido packet reader.
#include "reverse/packet_reader.h"

#include <array>
#include <cstring>

#include "gateway/config.h"
#include "gateway/packet_layout.h"
#include "gateway/packet_signature.h"
#include "gateway/text.h"
#include "platform/ascii_case.h"
#include "platform/byte_order.h"

namespace {

// Limits of the strings of a packed message, their zero byte included.
constexpr size_t NameField = PackedMessage::NameLimit + 1;
// Counts the zero byte, so readString accepts SubjectLimit characters and fails at one more.
constexpr size_t SubjectField = PackedMessage::SubjectLimit + 1;
// Where the FSC-0045 layout keeps the points (the type 2 layout's year and month).
constexpr size_t Fsc0045OrigPoint = 4;
// These bytes are points only once readLayout has seen the baud mark; in the other layouts they
// are date fields.
constexpr size_t Fsc0045DestPoint = 6;

// Point 0 and a missing point both name the node itself. Mapping 0 to ADDR_UNSET gives them one
// form, so that they compare equal.
uint16_t pointOrUnset(uint16_t point) {
    return point == 0 ? ADDR_UNSET : point;
}

// The layout of a header and the points it gives.
PacketLayout readLayout(const uint8_t* h, PacketInfo& info) {
    // The capability word is stored twice, the copy with its bytes swapped. Bytes 01 00 here and
    // 00 01 in the copy both give 0001 hex and match. A header that leaves both at zero matches
    // too, so the flag bit is tested as well.
    const uint16_t capability = platform::get16le(h, PacketHeader::Capability);
    const auto copy = static_cast<uint16_t>(h[PacketHeader::CapabilityCopy] << 8 |
                                            h[PacketHeader::CapabilityCopy + 1]);
    if (capability == copy && (capability & PacketHeader::Capability2Plus) != 0) {
        // A zero zone here leaves the one that readPacketHeader took from the QmOrigZone field.
        if (const uint16_t zone = platform::get16le(h, PacketHeader::OrigZone); zone != 0) {
            info.origin.zone = zone;
        }
        if (const uint16_t zone = platform::get16le(h, PacketHeader::DestZone); zone != 0) {
            info.destination.zone = zone;
        }
        info.origin.point = platform::get16le(h, PacketHeader::OrigPoint);
        info.destination.point = platform::get16le(h, PacketHeader::DestPoint);
        // A point's packet names its boss's net as the auxiliary net.
        if (info.origin.net == 0xFFFF && info.origin.point != 0) {
            // Needs the raw point read just above: with point 0 the net stays FFFF hex.
            info.origin.net = platform::get16le(h, PacketHeader::AuxNet);
        }
        return PacketLayout::Type2Plus;
    }
    // The FSC-0045 layout marks itself by a "baud" of 2 and keeps the points in front of it.
    if (platform::get16le(h, PacketHeader::Baud) == 2) {
        // Reached only when the capability test failed, so a valid type 2+ header with a baud of 2
        // keeps its own layout.
        info.origin.point = platform::get16le(h, Fsc0045OrigPoint);
        info.destination.point = platform::get16le(h, Fsc0045DestPoint);
        return PacketLayout::Fsc0045;
    }
    // Fields left at zero come out as ADDR_UNSET, since the caller normalises the points
    // afterwards.
    info.origin.point = platform::get16le(h, PacketHeader::OrigPoint);
    info.destination.point = platform::get16le(h, PacketHeader::DestPoint);
    return PacketLayout::Type2;
}

// A packet that names no zone is taken to be from the gateway's own main zone.
uint16_t zoneOrOwn(uint16_t zone) {
    return zone == 0 ? gatewayConfig.mainAddress().zone : zone;
}

// Reads a NUL-terminated string of at most `field` bytes with its zero byte; false when the file
// ends first or the zero byte does not come in time.
bool readString(platform::InputFile& packet, std::string& out, size_t field) {
    out.clear();
    // A string may lie across two buffer fills, so it is gathered piece by piece. With a field of
    // 4, "abc" and its zero byte pass; "abcd" fills the field without one and fails.
    while (out.size() < field) {
        const std::string_view available = packet.buffered();
        if (available.empty()) {
            return false;
        }
        // Caps the search at the bytes the field still allows, so a zero byte further on does not
        // count.
        const std::string_view piece = available.substr(0, field - out.size());
        const size_t nul = piece.find('\0');
        if (nul != std::string_view::npos) {
            out.append(piece.substr(0, nul));
            packet.skip(nul + 1);
            return true;
        }
        out.append(piece);
        packet.skip(piece.size());
    }
    return false;
}

// Reads the text up to its zero byte, keeping the first MaxFidoText bytes; false when the file
// ends first.
bool readText(platform::InputFile& packet, PackedFidoMessage& message) {
    message.text.clear();
    uint64_t length = 0;
    for (;;) {
        const std::string_view available = packet.buffered();
        if (available.empty()) {
            return false;
        }
        const void* nul = std::memchr(available.data(), '\0', available.size());
        const size_t piece =
            nul ? static_cast<size_t>(static_cast<const char*>(nul) - available.data())
                : available.size();
        // Once the limit is reached the room is 0: nothing more is stored, but the loop still
        // reads on to the zero byte, where the next message begins.
        const size_t room = MaxFidoText - message.text.size();
        message.text.append(available.data(), std::min(piece, room));
        length += piece;
        if (nul) {
            packet.skip(piece + 1);
            // The full length, which may exceed the size of the stored text. It stops at the
            // largest 32-bit value: 5,000,000,000 bytes are reported as 4,294,967,295, not wrapped
            // to a small number.
            message.textLength = length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
            return true;
        }
        packet.skip(piece);
    }
}

}  // namespace

PacketHeaderResult readPacketHeader(platform::InputFile& packet, PacketInfo& info) {
    std::array<uint8_t, PacketHeader::Size> header{};
    const size_t got = packet.read(reinterpret_cast<char*>(header.data()), header.size());
    // Only the bytes really read are passed on, so a short file's zero filling is not taken for
    // header data.
    if (!beginsLikeFidoPacket(
            std::string_view(reinterpret_cast<const char*>(header.data()), got))) {
        return PacketHeaderResult::NotAPacket;
    }
    const uint8_t* h = header.data();
    info = PacketInfo{};
    info.origin = {platform::get16le(h, PacketHeader::QmOrigZone),
                   platform::get16le(h, PacketHeader::OrigNet),
                   platform::get16le(h, PacketHeader::OrigNode), ADDR_UNSET};
    info.destination = {platform::get16le(h, PacketHeader::QmDestZone),
                        platform::get16le(h, PacketHeader::DestNet),
                        platform::get16le(h, PacketHeader::DestNode), ADDR_UNSET};
    info.layout = readLayout(h, info);
    // Must follow readLayout, whose auxiliary net test compares the raw point with 0.
    info.origin.point = pointOrUnset(info.origin.point);
    info.destination.point = pointOrUnset(info.destination.point);
    info.origin.zone = zoneOrOwn(info.origin.zone);
    info.destination.zone = zoneOrOwn(info.destination.zone);
    const char* password = reinterpret_cast<const char*>(h + PacketHeader::Password);
    // A password that fills its field has no zero byte behind it, hence the bounded length.
    info.password.assign(password, strnlen(password, PacketHeader::PasswordSize));
    return PacketHeaderResult::Packet;
}

// Normalises both points, so a configured 2:240/1 with point 0 equals a packet address whose point
// is ADDR_UNSET.
bool sameNodeOrPoint(const FidoAddress& a, const FidoAddress& b) {
    return a.zone == b.zone && a.net == b.net && a.node == b.node &&
           pointOrUnset(a.point) == pointOrUnset(b.point);
}

// Tests destination, origin and password in this order and reports the first mismatch. It expects
// the info as readPacketHeader completed it, with zones filled in.
PacketCheck checkPacketHeader(const PacketInfo& info) {
    const GatewayConfig& config = gatewayConfig;
    bool toGateway = sameNodeOrPoint(info.destination, config.packetabs);
    // The first entry with zone 0 ends the list; entries behind it are not looked at.
    for (size_t i = 0; i < config.zcboxaddress.size() && config.zcboxaddress[i].zone != 0; ++i) {
        toGateway = toGateway || sameNodeOrPoint(info.destination, config.zcboxaddress[i]);
    }
    if (!toGateway) {
        return PacketCheck::WrongDestination;
    }
    if (!sameNodeOrPoint(info.origin, config.packetemp)) {
        return PacketCheck::WrongOrigin;
    }
    // An empty configured password turns this test off, whatever the packet carries. Case is
    // ignored.
    if (!config.packetpw.empty() && !platform::equalIgnoringCase(info.password, config.packetpw)) {
        return PacketCheck::WrongPassword;
    }
    return PacketCheck::Accepted;
}

PackedMessageResult readPackedMessage(platform::InputFile& packet, PackedFidoMessage& message) {
    std::array<uint8_t, PackedMessage::Size> fixed{};
    char* bytes = reinterpret_cast<char*>(fixed.data());
    // Reads the type word alone, because the end marker is just these two bytes and no message
    // header need follow it.
    if (packet.read(bytes, 2) != 2) {
        return PackedMessageResult::PacketDamaged;
    }
    const uint16_t type = platform::get16le(fixed.data(), PackedMessage::Type);
    if (type == 0) {
        return PackedMessageResult::EndOfPacket;
    }
    // The rest goes behind the two bytes already read, so the PackedMessage offsets count from the
    // type word. A message carries no total length, so after damage the next one cannot be located
    // and reading ends.
    if (type != PackedMessage::Type2 ||
        packet.read(bytes + 2, fixed.size() - 2) != fixed.size() - 2) {
        return PackedMessageResult::PacketDamaged;
    }
    const uint8_t* m = fixed.data();
    message.origNode = platform::get16le(m, PackedMessage::OrigNode);
    message.destNode = platform::get16le(m, PackedMessage::DestNode);
    message.origNet = platform::get16le(m, PackedMessage::OrigNet);
    message.destNet = platform::get16le(m, PackedMessage::DestNet);
    message.attribute = platform::get16le(m, PackedMessage::Attribute);
    const char* date = bytes + PackedMessage::DateTime;
    message.dateText.assign(date, strnlen(date, PackedMessage::DateTimeSize));
    // The calls must keep this order, in which the fields lie in the packet; each starts where the
    // one before stopped. On failure the message is left partly overwritten and must not be used.
    if (!readString(packet, message.toName, NameField) ||
        !readString(packet, message.fromName, NameField) ||
        !readString(packet, message.subject, SubjectField) || !readText(packet, message)) {
        return PackedMessageResult::PacketDamaged;
    }
    return PackedMessageResult::MessageRead;
}
