/*
 * Checks the reading of Fido packets from a file: recognising the header and its layout, comparing
 * addresses and password with the gateway settings, and taking out the messages one by one. The
 * tests build packets in memory with the helpers of the fixture, write them to a scratch file and
 * read that file back. readPacketHeader has to come first, because readPackedMessage goes on from
 * the file position it leaves. checkPacketHeader then works on the filled PacketInfo and the
 * global gatewayConfig, which the tests change as they need.
 */
#include "reverse/packet_reader.h"

#include "converter/packet.h"
#include "reverse_fixture.h"

namespace {

// Both helpers write to the same file name, so a later call in a test replaces the packet of an
// earlier one.
class PacketReaderTest : public ReverseTest {
protected:
    // Reads the header of a packet file with these bytes.
    PacketHeaderResult readHeader(const std::string& bytes, PacketInfo& info) {
        writeFile("packet", bytes);
        platform::InputFile file;
        EXPECT_TRUE(file.open("packet"));
        const PacketHeaderResult result = readPacketHeader(file, info);
        // After a good header the file must stand at the first message, or the message reader
        // would start in the wrong place. For files that are no packets the position is left
        // unchecked.
        if (result == PacketHeaderResult::Packet) {
            EXPECT_EQ(file.position(), PacketHeader::Size);
        }
        return result;
    }

    // The results of reading every message of the packet until the reader stops.
    std::vector<PackedMessageResult> readAll(const std::string& bytes,
                                             std::vector<PackedFidoMessage>& messages) {
        writeFile("packet", bytes);
        platform::InputFile file;
        EXPECT_TRUE(file.open("packet"));
        PacketInfo info;
        EXPECT_EQ(readPacketHeader(file, info), PacketHeaderResult::Packet);
        std::vector<PackedMessageResult> results;
        // The same object is passed to each call, so a field that the reader fails to reset would
        // show up in the next message. The second message of ReadsMessagesToTheEndMarker, with its
        // empty sender and text, depends on this.
        PackedFidoMessage message;
        for (;;) {
            results.push_back(readPackedMessage(file, message));
            // The result that stops the loop is stored too, so results is one longer than
            // messages: two messages give three results.
            if (results.back() != PackedMessageResult::MessageRead) {
                return results;
            }
            messages.push_back(message);
        }
    }
};

// Takes the bytes by value and returns the changed copy, so calls can be nested to patch several
// words. The word must lie wholly inside the bytes, as nothing here checks the offset.
std::string withWord(std::string bytes, size_t offset, uint16_t value) {
    platform::put16le(reinterpret_cast<uint8_t*>(bytes.data()), offset, value);
    return bytes;
}

bool sameAddress(const FidoAddress& a, const FidoAddress& b) {
    return sameFidoAddress(a, b);
}

// Writer and reader are tested against each other: packetabs has to come back as the origin and
// packetemp as the destination, points included, whether or not the 2+ layout is written.
TEST_F(PacketReaderTest, ReadsOrlivansHeaderInBothLayouts) {
    for (const bool specialPacket : {false, true}) {
        SCOPED_TRACE(specialPacket);
        gatewayConfig.packetabs = {2, 240, 1, 5};
        gatewayConfig.packetemp = {2, 240, 5, 9};
        gatewayConfig.specialpacket = specialPacket;
        {
            // The inner scope ends the life of the output file before the file is read back;
            // otherwise some of the header could still be waiting to be written.
            platform::OutputFile out(platform::createTruncated("written"));
            writePacketHeader(out);
        }
        PacketInfo info;
        ASSERT_EQ(readHeader(readFile("written"), info), PacketHeaderResult::Packet);
        EXPECT_TRUE(sameAddress(info.origin, {2, 240, 1, 5}));
        EXPECT_TRUE(sameAddress(info.destination, {2, 240, 5, 9}));
        EXPECT_EQ(info.password, "geheim");
        EXPECT_EQ(info.layout, specialPacket ? PacketLayout::Type2Plus : PacketLayout::Type2);
    }
}

TEST_F(PacketReaderTest, HeaderLayouts) {
    const std::string plain = packetHeader();
    // A point packet puts 0xFFFF in the net field and its real net in AuxNet. With 240 there, node
    // 1 and point 3, the origin reads as 2:240/1.3.
    std::string point2Plus = packetHeader({.origNet = 0xFFFF, .origPoint = 3, .type2Plus = true});
    point2Plus = withWord(point2Plus, PacketHeader::AuxNet, 240);
    // The value 2 in the baud word selects the FSC-0045 layout, in which the words at offsets 4
    // and 6 are read as the points: 7 for the origin and 8 for the destination.
    std::string fsc0045 = withWord(packetHeader(), PacketHeader::Baud, 2);
    fsc0045 = withWord(withWord(fsc0045, 4, 7), 6, 8);
    // The 2+ zones replace the other ones; zeros there leave them.
    std::string zones2Plus = withWord(packetHeader({.type2Plus = true}), PacketHeader::OrigZone, 3);
    zones2Plus = withWord(zones2Plus, PacketHeader::DestZone, 0);
    const std::string noZones = packetHeader({.origZone = 0, .destZone = 0});
    // A header without zones takes the zone of the first gateway address, so the last case gets
    // zone 4 on both sides. The other cases bring their own zones and are not touched by it.
    gatewayConfig.zcboxaddress[0].zone = 4;
    struct Case {
        const char* name;
        std::string bytes;
        FidoAddress origin;
        FidoAddress destination;
        PacketLayout layout;
    } cases[] = {
        {"plain type 2",
         plain,
         {2, 240, 1, ADDR_UNSET},
         {2, 240, 5, ADDR_UNSET},
         PacketLayout::Type2},
        {"point packet 2+",
         point2Plus,
         {2, 240, 1, 3},
         {2, 240, 5, ADDR_UNSET},
         PacketLayout::Type2Plus},
        {"FSC-0045", fsc0045, {2, 240, 1, 7}, {2, 240, 5, 8}, PacketLayout::Fsc0045},
        {"2+ zones",
         zones2Plus,
         {3, 240, 1, ADDR_UNSET},
         {2, 240, 5, ADDR_UNSET},
         PacketLayout::Type2Plus},
        {"no zones",
         noZones,
         {4, 240, 1, ADDR_UNSET},
         {4, 240, 5, ADDR_UNSET},
         PacketLayout::Type2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacketInfo info;
        ASSERT_EQ(readHeader(c.bytes, info), PacketHeaderResult::Packet);
        EXPECT_EQ(formatFidoAddress(info.origin), formatFidoAddress(c.origin));
        EXPECT_EQ(formatFidoAddress(info.destination), formatFidoAddress(c.destination));
        EXPECT_EQ(info.layout, c.layout);
    }
}

TEST_F(PacketReaderTest, FilesThatAreNoPackets) {
    // The second entry is one byte short of the 58 bytes of a type 2 header, and the third is long
    // enough but has another packet type. The last is a ZConnect message, which must not be taken
    // for a packet.
    const std::string cases[] = {
        "",
        packetHeader().substr(0, 57),
        withWord(packetHeader(), PacketHeader::PacketType, 1),
        "ABS: hugo@MEINEBOX.ZER\r\nBET: Test\r\nEDA: 19960305060809S+1\r\nEMP: /FIDO/FLEA_GER\r\n"
        "MID: 1@meinebox.zer\r\nLEN: 4\r\n\r\nText",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        PacketInfo info;
        EXPECT_EQ(readHeader(bytes, info), PacketHeaderResult::NotAPacket);
    }
}

TEST_F(PacketReaderTest, ChecksDestinationOriginAndPassword) {
    // Each case changes at most one header field against the defaults of TestHeader, so the
    // expected result can be traced to that field. Passwords are compared as a whole but without
    // regard to case, and a gateway without packetpw takes any password.
    struct Case {
        const char* name;
        TestHeader header;
        const char* packetpw;
        PacketCheck expected;
    } cases[] = {
        {"to the main address", {}, "geheim", PacketCheck::Accepted},
        {"to the AKA", {.destNode = 500}, "geheim", PacketCheck::Accepted},
        {"to packetabs", {.destNode = 99}, "geheim", PacketCheck::Accepted},
        {"to another node", {.destNode = 9}, "geheim", PacketCheck::WrongDestination},
        {"to a point of the gateway", {.destPoint = 1}, "geheim", PacketCheck::WrongDestination},
        {"from another node", {.origNode = 2}, "geheim", PacketCheck::WrongOrigin},
        {"from another zone", {.origZone = 1}, "geheim", PacketCheck::WrongOrigin},
        {"password in other case", {.password = "GeHeIm"}, "geheim", PacketCheck::Accepted},
        {"longer password", {.password = "geheim2"}, "geheim", PacketCheck::WrongPassword},
        {"no password", {.password = ""}, "geheim", PacketCheck::WrongPassword},
        {"any password without packetpw", {.password = "egal"}, "", PacketCheck::Accepted},
    };
    // Node 99 is no address of the gateway box itself; it is accepted as a destination just
    // because it stands in packetabs.
    gatewayConfig.packetabs = {2, 240, 99, ADDR_UNSET};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gatewayConfig.packetpw = c.packetpw;
        PacketInfo info;
        ASSERT_EQ(readHeader(packetHeader(c.header), info), PacketHeaderResult::Packet);
        EXPECT_EQ(checkPacketHeader(info), c.expected);
    }
}

TEST_F(PacketReaderTest, PointZeroAndUnsetPointCountAlike) {
    gatewayConfig.zcboxaddress[0] = {2, 240, 5, 0};
    gatewayConfig.packetemp = {2, 240, 1, 0};
    PacketInfo info;
    ASSERT_EQ(readHeader(packetHeader(), info), PacketHeaderResult::Packet);
    EXPECT_EQ(checkPacketHeader(info), PacketCheck::Accepted);
    gatewayConfig.zcboxaddress[0] = {2, 240, 5, 1};
    // packetabs counts as a destination as well, so it has to move to the point address too. The
    // header still names 2:240/5 without a point, which now matches neither of them.
    gatewayConfig.packetabs = gatewayConfig.zcboxaddress[0];
    EXPECT_EQ(checkPacketHeader(info), PacketCheck::WrongDestination);
}

// Eight characters leave no room for a zero byte, so the reader must stop at the end of the field
// instead of looking for a terminator.
TEST_F(PacketReaderTest, PasswordOfEightCharactersFillsTheField) {
    PacketInfo info;
    ASSERT_EQ(readHeader(packetHeader({.password = "12345678"}), info), PacketHeaderResult::Packet);
    EXPECT_EQ(info.password, "12345678");
}

TEST_F(PacketReaderTest, ReadsMessagesToTheEndMarker) {
    TestMessage first;
    first.attribute = 0x0101;
    first.text = "AREA:FLEA.GER\rText\r";
    first.date = std::string(20, 'D');  // a full field without zero byte
    TestMessage second;
    second.origNode = 7;
    second.destNode = 8;
    second.origNet = 241;
    second.destNet = 242;
    // 35 characters here and 71 in the subject are the longest that are accepted; DamagedMessages
    // has the same fields one character longer.
    second.to = std::string(35, 'T');
    second.from = "";
    second.subject = std::string(71, 'S');
    second.text = "";
    std::vector<PackedFidoMessage> messages;
    // The bytes behind the end marker must not be read as a message or turn the result into
    // damage.
    const auto results = readAll(testPacket({first, second}) + "trailing bytes", messages);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results.back(), PackedMessageResult::EndOfPacket);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].attribute, 0x0101);
    EXPECT_EQ(messages[0].dateText, first.date);
    EXPECT_EQ(messages[0].toName, "All");
    EXPECT_EQ(messages[0].fromName, "Hugo Hase");
    EXPECT_EQ(messages[0].text, first.text);
    EXPECT_EQ(messages[0].textLength, first.text.size());
    EXPECT_EQ(messages[1].origNode, 7);
    EXPECT_EQ(messages[1].destNode, 8);
    EXPECT_EQ(messages[1].origNet, 241);
    EXPECT_EQ(messages[1].destNet, 242);
    EXPECT_EQ(messages[1].toName, second.to);
    EXPECT_EQ(messages[1].fromName, "");
    EXPECT_EQ(messages[1].subject, second.subject);
    EXPECT_EQ(messages[1].textLength, 0u);
}

TEST_F(PacketReaderTest, PacketCutAnywhereIsDamagedBehindItsLastWholeMessage) {
    TestMessage one;
    one.text = "Eins\r";
    TestMessage two;
    two.text = "Zwei\r";
    const std::string first = packetHeader() + packedMessage(one);
    const std::string whole = first + packedMessage(two) + PacketEnd;
    // The cuts begin behind the header, because readAll expects a complete one, and end one byte
    // before the whole packet.
    for (size_t size = PacketHeader::Size; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        std::vector<PackedFidoMessage> messages;
        const auto results = readAll(whole.substr(0, size), messages);
        EXPECT_EQ(results.back(), PackedMessageResult::PacketDamaged);
        // A cut inside the first message leaves none, and a cut from its end up to the end of the
        // second leaves one. The two longest cuts hold both messages but lack all or half of the
        // two-byte end marker, which still counts as damage.
        EXPECT_EQ(messages.size(), size < first.size() ? 0u : size < whole.size() - 2 ? 1u : 2u);
    }
}

TEST_F(PacketReaderTest, DamagedMessages) {
    TestMessage good;
    good.text = "Text\r";
    TestMessage longTo = good;
    longTo.to = std::string(36, 'T');
    TestMessage longFrom = good;
    longFrom.from = std::string(36, 'F');
    TestMessage longSubject = good;
    longSubject.subject = std::string(72, 'S');
    std::string wrongType = packedMessage(good);
    // The first byte is the low half of the message type, so this turns type 2 into 3.
    wrongType[0] = 3;
    struct Case {
        const char* name;
        std::string message;
    } cases[] = {
        {"to-name of 36 characters", packedMessage(longTo)},
        {"from-name of 36 characters", packedMessage(longFrom)},
        {"subject of 72 characters", packedMessage(longSubject)},
        {"message type 3", wrongType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PackedFidoMessage> messages;
        const auto results =
            readAll(packetHeader() + packedMessage(good) + c.message + PacketEnd, messages);
        // The good message in front must still be delivered; damage affects what comes from the
        // bad message on.
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(results.back(), PackedMessageResult::PacketDamaged);
    }
}

TEST_F(PacketReaderTest, OverlongTextIsReadToItsEndAndCounted) {
    TestMessage big;
    big.text = std::string(MaxFidoText + 1, 'x');
    TestMessage next;
    next.text = "Danach\r";
    std::vector<PackedFidoMessage> messages;
    const auto results = readAll(testPacket({big, next}), messages);
    EXPECT_EQ(results.back(), PackedMessageResult::EndOfPacket);
    ASSERT_EQ(messages.size(), 2u);
    // textLength counts the full text while text is cut at MaxFidoText, so a caller can tell from
    // the difference that something was dropped. The rest has to be read all the same, or the next
    // message would start in the middle of this one.
    EXPECT_EQ(messages[0].textLength, MaxFidoText + 1);
    EXPECT_EQ(messages[0].text.size(), MaxFidoText);
    EXPECT_EQ(messages[1].text, "Danach\r");
}

}  // namespace
