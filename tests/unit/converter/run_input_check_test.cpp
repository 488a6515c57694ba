/*
 * Checks two judgements made on the first bytes of a file: mayBeZcBuffer, whether they can still
 * be a ZConnect buffer, and beginsLikeFidoPacket, whether they open like a type 2 packet. The
 * packets come from the gateway's test helpers, and withWord then alters single header words. Both
 * checks see plain byte strings, so no file is opened here.
 */
#include "converter/run_input_check.h"

#include <gtest/gtest.h>

#include <string>

#include "gateway/packet_signature.h"
#include "reverse/reverse_fixture.h"

namespace {

// Writes the value low byte first, the byte order of packet headers: 0x0102 becomes 02 01. The
// string is taken by value, so the caller's header stays unchanged and calls can be nested. offset
// + 1 must lie inside the string.
std::string withWord(std::string bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
    return bytes;
}

// A packet from 2:240/58: its first byte is ':', so the header begins like an empty header name
// with a value, and its message texts hold LF-separated lines that read like ZConnect headers.
std::string forgeryPacket() {
    // 58 is 0x3A, the ASCII code of ':'. The message and the packet header carry the same node.
    TestMessage m;
    m.origNode = 58;
    m.text =
        "AREA:FLEA.GER\rABS: hugo@MEINEBOX.ZER (Hugo Hase)\nEMP: /FIDO/FLEA_GER\n"
        "MID: 1@MEINEBOX.ZER\nLEN: 3\n\nabc";
    return testPacket({m}, {.origNode = 58});
}

TEST(BufferCheckTest, RefusesWhatIsPlainlyNoZConnectBuffer) {
    std::string fsc0045 = withWord(packetHeader(), PacketHeader::Baud, 2);
    fsc0045 = withWord(withWord(fsc0045, 4, 7), 6, 8);
    // Only a start that is plainly something else gives false; an empty file or a header line
    // without a value stays true. Texts with an embedded NUL are built with an explicit length, as
    // they would otherwise end at the NUL.
    const struct {
        const char* name;
        std::string bytes;
        bool mayBeBuffer;
    } cases[] = {
        {"type 2 packet", testPacket({TestMessage{}}), false},
        {"type 2+ packet", testPacket({TestMessage{}}, {.type2Plus = true}), false},
        {"FSC-0045 packet", fsc0045 + PacketEnd, false},
        {"packet of only a header", packetHeader(), false},
        {"packet from 2:240/58", forgeryPacket(), false},
        {"packet whose header holds LF bytes", packetHeader({.origNode = 0x0A0A}), false},
        {"text file", "Hallo Sysop,\r\nhier ist die Liste.\r\n", false},
        {"text line with a colon after words", "Liebe Leute: hallo\r\n", false},
        {"zip archive", std::string("PK\x03\x04\x14\x00\x00\x00", 8) + "file.txt", false},
        {"gzip archive", std::string("\x1F\x8B\x08\x00\x00\x00", 6), false},
        {"NUL in the first line", std::string("ABS: hugo\0@box\r\n", 16), false},
        {"empty first line", "\r\nABS: hugo@box\r\n", false},
        {"name without value separator", "ABS hugo@box\r\n", false},
        {"empty file", "", true},
        {"buffer", "ABS: hugo@MEINEBOX.ZER\r\nEMP: /FIDO/FLEA_GER\r\n", true},
        {"buffer with LF line ends", "X-Nummer: 5\nABS: a@b\n", true},
        {"header line without value", "BET:\r\n", true},
        {"first line longer than the look", "ABS:" + std::string(2000, 'x'), true},
        {"damage only after the first line", "ABS: a@b\r\n\x01\x02\0\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // substr takes a shorter string whole, so the empty case passes through unchanged.
        const std::string start = c.bytes.substr(0, BufferCheckBytes);
        EXPECT_EQ(mayBeZcBuffer(start), c.mayBeBuffer);
    }
}

TEST(BufferCheckTest, BrisoltTakesWhatOrlivanRefusesAsAPacket) {
    EXPECT_TRUE(beginsLikeFidoPacket(packetHeader()));
    EXPECT_TRUE(beginsLikeFidoPacket(forgeryPacket()));
    // One byte less than a full header is refused, while the header alone is enough.
    EXPECT_FALSE(beginsLikeFidoPacket(packetHeader().substr(0, PacketHeader::Size - 1)));
    EXPECT_FALSE(beginsLikeFidoPacket(withWord(packetHeader(), PacketHeader::PacketType, 1)));
    EXPECT_FALSE(beginsLikeFidoPacket("ABS: hugo@MEINEBOX.ZER\r\n" + std::string(60, 'x')));
}

}  // namespace
