// Test support for Brisolt: packets built byte by byte, and a scratch gateway whose settings and
// lists are those of the end-to-end fixture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter_fixture.h"
#include "gateway/config.h"
#include "gateway/lists.h"
#include "gateway/packet_layout.h"
#include "platform/byte_order.h"
#include "test_gateway.h"

// One packed message for a test packet.
struct TestMessage {
    // The defaults make a message from 240/1 to 240/5. There is no zone here because a packed
    // message carries only net and node; the zone has to come from the packet header or from a
    // kludge.
    uint16_t origNode = 1;
    uint16_t destNode = 5;
    uint16_t origNet = 240;
    uint16_t destNet = 240;
    uint16_t attribute = 0;
    std::string date = "05 Mar 96  07:08:09";
    std::string to = "All";
    std::string from = "Hugo Hase";
    std::string subject = "Betreff";
    std::string text;
};

// The fields of a test packet header.
struct TestHeader {
    // The node 2:240/1 sends to the gateway at 2:240/5; point 0 means no point.
    uint16_t origZone = 2, origNet = 240, origNode = 1, origPoint = 0;
    uint16_t destZone = 2, destNet = 240, destNode = 5, destPoint = 0;
    std::string password = "geheim";
    bool type2Plus = false;
};

// The array starts as zeros, so a field that is not set below reads as 0.
inline std::string packetHeader(const TestHeader& h = {}) {
    uint8_t bytes[PacketHeader::Size] = {};
    platform::put16le(bytes, PacketHeader::OrigNode, h.origNode);
    platform::put16le(bytes, PacketHeader::DestNode, h.destNode);
    platform::put16le(bytes, PacketHeader::PacketType, 2);
    platform::put16le(bytes, PacketHeader::OrigNet, h.origNet);
    platform::put16le(bytes, PacketHeader::DestNet, h.destNet);
    // A password longer than the field is cut; a shorter one is padded by the zeros already there.
    for (size_t i = 0; i < h.password.size() && i < PacketHeader::PasswordSize; ++i) {
        bytes[PacketHeader::Password + i] = static_cast<uint8_t>(h.password[i]);
    }
    platform::put16le(bytes, PacketHeader::QmOrigZone, h.origZone);
    platform::put16le(bytes, PacketHeader::QmDestZone, h.destZone);
    if (h.type2Plus) {
        // The copy holds the capability word with its bytes swapped: 1 is stored as 01 00 in
        // Capability and as 00 01 here. Readers compare the two to tell a type 2+ header, so both
        // must be changed together.
        bytes[PacketHeader::CapabilityCopy + 1] = 1;
        platform::put16le(bytes, PacketHeader::Capability, 1);
        platform::put16le(bytes, PacketHeader::OrigZone, h.origZone);
        platform::put16le(bytes, PacketHeader::DestZone, h.destZone);
    }
    // Written whatever type2Plus says, so a point set without it gives a header with points but no
    // capability word.
    platform::put16le(bytes, PacketHeader::OrigPoint, h.origPoint);
    platform::put16le(bytes, PacketHeader::DestPoint, h.destPoint);
    // The length is passed because the header contains zero bytes, at which a plain C string would
    // end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

inline std::string packedMessage(const TestMessage& m) {
    uint8_t fixed[PackedMessage::Size] = {};
    platform::put16le(fixed, PackedMessage::Type, 2);
    platform::put16le(fixed, PackedMessage::OrigNode, m.origNode);
    platform::put16le(fixed, PackedMessage::DestNode, m.destNode);
    platform::put16le(fixed, PackedMessage::OrigNet, m.origNet);
    platform::put16le(fixed, PackedMessage::DestNet, m.destNet);
    platform::put16le(fixed, PackedMessage::Attribute, m.attribute);
    // A date that fills the field leaves no zero behind it, and a longer one is cut.
    for (size_t i = 0; i < m.date.size() && i < PackedMessage::DateTimeSize; ++i) {
        fixed[PackedMessage::DateTime + i] = static_cast<uint8_t>(m.date[i]);
    }
    std::string bytes(reinterpret_cast<const char*>(fixed), sizeof fixed);
    // The packet format fixes this order, and the zero is the only mark between the fields. A zero
    // byte inside one of them would shift all that follow.
    for (const std::string* field : {&m.to, &m.from, &m.subject, &m.text}) {
        bytes += *field;
        bytes += '\0';
    }
    return bytes;
}

// Stands where the type word of a next message would be. The explicit length is needed, since the
// literal alone would give an empty string.
inline const std::string PacketEnd("\0\0", 2);

inline std::string testPacket(const std::vector<TestMessage>& messages, const TestHeader& h = {}) {
    std::string packet = packetHeader(h);
    for (const TestMessage& m : messages) {
        packet += packedMessage(m);
    }
    return packet + PacketEnd;
}

// A netmail from 2:240/7 to the gateway.
inline TestMessage netmail(const std::string& to, const std::string& text) {
    TestMessage m;
    // Only the node changes; the net and the destination 240/5 come from the defaults.
    m.origNode = 7;
    m.to = to;
    m.text = text;
    return m;
}

// An echomail text: the AREA line, the lines of `body` and the trailer of a tosser.
inline std::string echomailText(const std::string& area, const std::string& body,
                                const std::string& origin = "Erna BBS (2:240/7)") {
    // `body` has to end with its own "\r" when it is not empty, or the tear line would run on from
    // its last line.
    return "AREA:" + area + "\r" + body + "--- Tosser 1.0\r * Origin: " + origin +
           "\rSEEN-BY: 240/1 5 7\r\x01PATH: 240/7 1\r";
}

class ReverseTest : public ConverterTest {
protected:
    void SetUp() override {
        ConverterTest::SetUp();
        setUpTestGateway();
    }

    // A missing log reads as an empty one, so a test can check that nothing was logged.
    std::string log() const { return exists("brisolt.log") ? readFile("brisolt.log") : ""; }
};
