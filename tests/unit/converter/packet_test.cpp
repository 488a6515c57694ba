/*
 * Compares the packet writer's output byte by byte with hand-built expectations: the packet
 * header, the packed messages with their kludge lines and body, and the end marker. Tests set up
 * gatewayConfig and a FidoMessage, then let written() or messageText() produce a file and read it
 * back. Dates depend on the TZ variable, so a test that changes it must call tzset() before
 * writing. The own address is taken from gatewayConfig at each messageText() call, so changes to
 * it must come first.
 */
#include "converter/packet.h"

#include "converter/packet_body.h"
#include "gateway/config.h"
#include "gateway/packet_layout.h"
#include "platform/byte_order.h"
#include "platform/clock.h"
#include "scratch_dir.h"

namespace {

class PacketTest : public ScratchDir {
protected:
    // UTC makes the expected date texts independent of the machine. The packet goes from
    // packetabs, 2:240/5, to packetemp, 2:240/1, while zcboxaddress[0] is the address that the
    // messages themselves carry.
    void SetUp() override {
        ScratchDir::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        gatewayConfig = GatewayConfig{};
        gatewayConfig.zcboxaddress[0] = {2, 240, 5, ADDR_UNSET};
        gatewayConfig.packetemp = {2, 240, 1, ADDR_UNSET};
        gatewayConfig.packetabs = {2, 240, 5, ADDR_UNSET};
        gatewayConfig.origin = "Kestrune Testgate";
    }

    // Runs `write` on a fresh packet file and returns the bytes written.
    template <typename Write>
    std::string written(Write write) {
        {
            // The inner block ends the output file's life before the file is read back, and the
            // checked close() reports a failure here instead of as missing bytes in a later
            // comparison.
            platform::OutputFile out(platform::createTruncated(path("out")));
            write(out);
            EXPECT_TRUE(out.close());
        }
        return readFile("out");
    }

    // Writes one message whose body is `body`, read from a buffer file.
    // A message without a body length gets the length of `body`.
    std::string messageText(FidoMessage message, const std::string& body) {
        // 0xFFFFFFFF stands for a length not given. A test that wants an empty body must therefore
        // set 0 itself, as the address cases do.
        if (message.bodyLength == 0xFFFFFFFF) {
            message.bodyLength = static_cast<uint32_t>(body.size());
        }
        // The four marker bytes right behind the body show whether the writer consumed exactly
        // bodyLength bytes. One byte too many or too few, and the read below no longer yields
        // NEXT, just as the next message of a real buffer would be read from the wrong place.
        writeFile("body", body + "NEXT");
        platform::InputFile in;
        EXPECT_TRUE(in.open(path("body")));
        // Built on each call, since tests change zcboxaddress[0] between messages.
        const OwnAddressTexts own = makeOwnAddressTexts(gatewayConfig.mainAddress());
        std::string bytes =
            written([&](platform::OutputFile& out) { writeFidoMessage(in, out, message, own); });
        char next[4];
        EXPECT_EQ(in.read(next, 4), 4u);
        EXPECT_EQ(std::string(next, 4), "NEXT");
        if (!message.uuencoded) {
            // A body that routing filtered once gives the same message.
            std::string kept;
            // Opening the file again puts the input back at the start of the body, which the first
            // pass has used up. The writer that takes a ready text must then produce the same
            // bytes as the one that filters while copying.
            EXPECT_TRUE(in.open(path("body")));
            filterTextBody(in, message.bodyLength, kept);
            EXPECT_EQ(written([&](platform::OutputFile& out) {
                          writeFidoMessage(kept, out, message, own);
                      }),
                      bytes);
        }
        return bytes;
    }

    // The common message of the netmail and echomail tests; an areaTag turns it into echomail. The
    // reply address has mixed case and a comment in parentheses so that the tests can see both go.
    // dateWrittenLocal stays unset, which makes the writer convert dateWritten itself.
    static FidoMessage netmail() {
        FidoMessage m;
        m.dest = {2, 240, 7, ADDR_UNSET};
        m.fromName = "Hugo Hase";
        m.toName = "Erna";
        m.subject = "Betreff";
        m.origId = "1@meinebox.zer";
        m.replyAddress = "Hugo@MEINEBOX.ZER (Hugo Hase)";
        m.msgId = "<1@meinebox.zer> 12345678";
        m.dateWritten = 826009689;  // 5 March 1996, 07:08:09 UTC
        return m;
    }
};

TEST_F(PacketTest, NormalHeader) {
    gatewayConfig.packetabs.point = 5;
    gatewayConfig.packetpw = "geheim";
    // 5 March 1996, 07:08:09 UTC: the date words, the month counted from 0, then the baud word.
    const std::string h =
        written([](platform::OutputFile& out) { writePacketHeader(out, 826009689); });
    // A wrong size would shift the fields, so the test stops here before comparing them.
    ASSERT_EQ(h.size(), 58u);
    // Words are stored low byte first: CC 07 is 0x07CC, the year 1996, and month 2 is March. The
    // nodes 5 and 1 come first and both nets are 240 (F0). The six letters of the password are
    // filled up with zeros to eight bytes. Point 5 of packetabs stands at offset 50.
    const std::string expected =
        std::string("\x05\x00\x01\x00", 4) +
        std::string("\xCC\x07\x02\x00\x05\x00\x07\x00\x08\x00\x09\x00", 12) + std::string(2, '\0') +
        std::string("\x02\x00\xF0\x00\xF0\x00", 6) + std::string("\0\0", 2) +
        std::string("geheim\0\0", 8) + std::string("\x02\x00\x02\x00", 4) + std::string(12, '\0') +
        std::string("\x05\x00", 2) + std::string(6, '\0');
    EXPECT_EQ(h, expected);
}

TEST_F(PacketTest, ExtendedHeaderAndDestinationPoint) {
    gatewayConfig.specialpacket = true;
    gatewayConfig.packetemp = {1, 100, 2, 3};
    gatewayConfig.packetpw = "12345678";
    // No creation time is passed here, so the date words are left out of the comparison.
    const auto h = written([](platform::OutputFile& out) { writePacketHeader(out); });
    const auto* b = reinterpret_cast<const uint8_t*>(h.data());
    // Eight characters fill the password field completely and leave no room for a terminating
    // zero.
    EXPECT_EQ(h.substr(26, 8), "12345678");
    // The last four of these bytes are the zones, 2 from packetabs and then 1 from packetemp, each
    // low byte first.
    EXPECT_EQ(h.substr(40, 10), std::string("\x00\x01\x00\x0A\x01\x00\x02\x00\x01\x00", 10));
    EXPECT_EQ(platform::get16le(b, PacketHeader::DestPoint), 3);
    EXPECT_EQ(platform::get16le(b, PacketHeader::QmDestZone), 1);
}

TEST_F(PacketTest, EmptyPasswordIsAllZero) {
    const auto h = written([](platform::OutputFile& out) { writePacketHeader(out); });
    EXPECT_EQ(h.substr(26, 8), std::string(8, '\0'));
}

TEST_F(PacketTest, NetmailKludgesInOrder) {
    FidoMessage m = netmail();
    m.replyId = "<0@box> 00000001";
    m.receiptFlag = true;
    m.attribute = Attribute::Private;
    const std::string bytes = messageText(m, "Text\r\n");
    const std::string header =
        std::string("\x02\x00\x05\x00\x07\x00\xF0\x00\xF0\x00\x01\x00\x00\x00", 14) +
        std::string("05 Mar 96  07:08:09\0", 20);
    // The fixed part is 34 bytes: seven words (type 2, nodes 5 and 7, nets 240 and 240, attribute
    // 1 for Private, cost 0) and the date text of 19 characters with its zero. Other tests use
    // this 34 as the offset of the names.
    EXPECT_EQ(bytes.substr(0, 34), header);
    // The names and the subject take 5 + 10 + 8 = 23 bytes with their zeros. Kludge lines end in a
    // bare CR, while the body keeps its CR LF. The literal is split behind \x01 wherever a letter
    // from A to F follows, because the compiler would read that letter as part of the hex escape.
    EXPECT_EQ(bytes.substr(34),
              std::string("Erna\0Hugo Hase\0Betreff\0", 23) +
                  "\x01"
                  "FLAGS: RRQ\r\x01REPLY: <0@box> 00000001\r\x01MSGID: <1@meinebox.zer> "
                  "12345678\r\x01ORIGID: <1@meinebox.zer>\r\x01PID: ORLIVAN 29.04.1996\r"
                  "\x01TZUTC: 0000\r\x01REPLYTO: 2:240/5 Hugo Hase\r"
                  "\x01REPLYADDR: hugo@meinebox.zer\r"
                  "Text\r\n" +
                  std::string(1, '\0'));
}

TEST_F(PacketTest, PointsAndZones) {
    // INTL appears only when the zones differ, naming the destination first and leaving out
    // points. FMPT carries the own point and TOPT the destination's. REPLYTO gives the own address
    // including its point.
    struct Case {
        const char* name;
        FidoAddress own;
        FidoAddress dest;
        std::string expected;  // the addressing and reply kludges
    } cases[] = {
        {"same zone, no points",
         {2, 240, 5, ADDR_UNSET},
         {2, 240, 7, ADDR_UNSET},
         "\x01REPLYTO: 2:240/5 N\r"},
        {"to a point",
         {2, 240, 5, ADDR_UNSET},
         {2, 240, 7, 3},
         "\x01TOPT 3\r\x01REPLYTO: 2:240/5 N\r"},
        {"from a point",
         {2, 240, 5, 9},
         {2, 240, 7, ADDR_UNSET},
         "\x01"
         "FMPT 9\r\x01REPLYTO: 2:240/5.9 N\r"},
        {"to another zone",
         {2, 240, 5, ADDR_UNSET},
         {1, 100, 3, ADDR_UNSET},
         "\x01INTL 1:100/3 2:240/5\r\x01REPLYTO: 2:240/5 N\r"},
        {"own zone 1, to zone 2",
         {1, 100, 3, ADDR_UNSET},
         {2, 240, 7, ADDR_UNSET},
         "\x01INTL 2:240/7 1:100/3\r\x01REPLYTO: 1:100/3 N\r"},
        {"own zone 1, within zone 1",
         {1, 100, 3, ADDR_UNSET},
         {1, 100, 4, ADDR_UNSET},
         "\x01REPLYTO: 1:100/3 N\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gatewayConfig.zcboxaddress[0] = c.own;
        FidoMessage m;
        m.dest = c.dest;
        m.fromName = "N";
        m.replyAddress = "n@box";
        m.bodyLength = 0;
        const std::string bytes = messageText(m, "");
        // Behind the fixed part come an empty recipient, "N" and an empty subject, which take 1 +
        // 2 + 1 = 4 bytes with their zeros.
        const std::string text = bytes.substr(34 + 4);
        // PID and TZUTC are the same in each case and stand between the addressing and the reply
        // kludges, so the expected text is cut at REPLYTO and they are put in between.
        const std::string expected = c.expected.substr(0, c.expected.find("\x01REPLYTO")) +
                                     "\x01PID: ORLIVAN 29.04.1996\r\x01TZUTC: 0000\r" +
                                     c.expected.substr(c.expected.find("\x01REPLYTO")) +
                                     "\x01REPLYADDR: n@box\r" + std::string(1, '\0');
        EXPECT_EQ(text, expected);
    }
}

TEST_F(PacketTest, EchomailHasAreaFirstAndTrailer) {
    FidoMessage m = netmail();
    m.areaTag = "FLEA.GER";
    m.receiptFlag = true;
    // The destination has a point and a receipt is requested, yet neither TOPT nor FLAGS may
    // appear, as both belong to netmail.
    m.dest = {2, 240, 1, 4};
    m.originText = "Verein fuer Datenfunk";
    const std::string bytes = messageText(m, "Hallo\r\n");
    const std::string text = bytes.substr(34 + 23);
    EXPECT_EQ(text.substr(0, 14), "AREA:FLEA.GER\r");
    EXPECT_EQ(text.find("TOPT"), std::string::npos);
    EXPECT_EQ(text.find("FLAGS"), std::string::npos);
    // The message's own originText wins over the configured origin. A CR goes before the tear line
    // even if the body already ends in CR LF. SEEN-BY and PATH name net and node only, while the
    // origin line has the full address.
    EXPECT_NE(text.find("Hallo\r\n\r--- ORLIVAN\r * Origin: Verein fuer Datenfunk (2:240/5)\r"
                        "SEEN-BY: 240/5\r\x01PATH: 240/5\r" +
                        std::string(1, '\0')),
              std::string::npos);
}

TEST_F(PacketTest, EchomailOriginFallsBackAndPointsWriteNoSeenBy) {
    gatewayConfig.zcboxaddress[0] = {2, 240, 5, 9};
    FidoMessage m = netmail();
    m.areaTag = "FLEA.GER";
    const std::string bytes = messageText(m, "x");
    // Without an originText the configured origin is used. The zero right behind the origin line
    // shows that nothing follows it when the own address is a point.
    EXPECT_NE(bytes.find(" * Origin: Kestrune Testgate (2:240/5.9)\r" + std::string(1, '\0')),
              std::string::npos);
    EXPECT_EQ(bytes.find("SEEN-BY"), std::string::npos);
    EXPECT_EQ(bytes.find("PATH"), std::string::npos);
}

TEST_F(PacketTest, UucpSenderGetsAFromLine) {
    FidoMessage m = netmail();
    m.fromName = "uucp";
    m.replyAddress = "Jemand@Sehr.Lange.Domain.Example.ORG";
    const std::string bytes = messageText(m, "Text");
    // The sender name uucp does not tell who wrote the message, so the lower-cased address is put
    // on a From line at the head of the body, parted from the text by an empty line.
    EXPECT_NE(bytes.find("\x01REPLYADDR: jemand@sehr.lange.domain.example.org\r"
                         "From: jemand@sehr.lange.domain.example.org\r\n\r\nText"),
              std::string::npos);
}

TEST_F(PacketTest, TextBodyDropsControlBytesAndStopsAtTheEnd) {
    FidoMessage m = netmail();
    m.bodyLength = 13;
    // The length 13 is given explicitly because the body holds a zero byte, which would end a
    // plain literal. Tab, form feed, zero and escape go; CR, LF, 7F and 81 stay, which leaves 9
    // bytes.
    const std::string bytes = messageText(m, std::string("a\tb\x0C"
                                                         "c\0d\r\ne\x1B\x7F\x81",
                                                         13));
    EXPECT_NE(bytes.find(std::string("abcd\r\ne\x7F\x81", 9) + '\0'), std::string::npos);

    writeFile("short", "abc");
    platform::InputFile in;
    ASSERT_TRUE(in.open(path("short")));
    // A length beyond the end of the file is no error: the copy stops after the three bytes there
    // are and fills nothing up.
    std::string copied = written([&](platform::OutputFile& out) { copyTextBody(in, out, 100); });
    EXPECT_EQ(copied, "abc");
}

TEST_F(PacketTest, UuencodedBodies) {
    struct Case {
        const char* name;
        std::string body;
        // The number of leading body bytes that are plain comment. They are written as text before
        // the begin line, and a value past the body's end is limited to the body.
        uint32_t kom;
        // Only what follows the last slash or backslash is kept, then control bytes are dropped.
        // The check for an empty name, one dot or two dots must come after that, or a control byte
        // between two dots would slip past it; such names become binaer.zer.
        std::string file;
        // Each value has 32 added: a full line of 45 bytes starts with M (77), and zero bytes
        // become blanks. "abc" splits into 24, 22, 9 and 35, giving 86)C behind the length
        // character # (3 + 32). The line with a single blank has length 0 and closes the data.
        std::string expected;
    } cases[] = {
        {"empty", "", 0, "bild.gif", "\r\nbegin 644 bild.gif\r\n \r\nend\r\n"},
        {"45 bytes", std::string(45, '\0'), 0, "x",
         "\r\nbegin 644 x\r\nM" + std::string(60, ' ') + "\r\n \r\nend\r\n"},
        {"with comment", "Hi!abc", 3, "a.bin",
         "Hi!\r\n\r\nbegin 644 a.bin\r\n#86)C\r\n \r\nend\r\n"},
        {"comment longer than the body", "Hi!", 10, "a.bin",
         "Hi!\r\n\r\nbegin 644 a.bin\r\n \r\nend\r\n"},
        {"directories are dropped from the name", "", 0, "..\\..\\C:\\AUTOEXEC.BAT",
         "\r\nbegin 644 AUTOEXEC.BAT\r\n \r\nend\r\n"},
        {"unix path", "", 0, "/etc/passwd", "\r\nbegin 644 passwd\r\n \r\nend\r\n"},
        {"control bytes are dropped", "", 0, "bi\x1b[2Jld\x7f\t.gif",
         "\r\nbegin 644 bi[2Jld.gif\r\n \r\nend\r\n"},
        {"no name is left", "", 0, "ordner/", "\r\nbegin 644 binaer.zer\r\n \r\nend\r\n"},
        {"only control bytes", "", 0, "\x01\x1b\r", "\r\nbegin 644 binaer.zer\r\n \r\nend\r\n"},
        {"the parent directory", "", 0, "..", "\r\nbegin 644 binaer.zer\r\n \r\nend\r\n"},
        {"the directory itself", "", 0, "a\\.", "\r\nbegin 644 binaer.zer\r\n \r\nend\r\n"},
        {"dots joined by a control byte", "", 0, ".\x01.",
         "\r\nbegin 644 binaer.zer\r\n \r\nend\r\n"},
        {"three dots are a name", "", 0, "...", "\r\nbegin 644 ...\r\n \r\nend\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FidoMessage m;
        m.uuencoded = true;
        m.bodyLength = static_cast<uint32_t>(c.body.size());
        m.commentLength = c.kom;
        m.fileName = c.file;
        const std::string bytes = messageText(m, c.body);
        // With no reply address set, TZUTC is the last kludge, so the rest of the message is
        // exactly the body and its zero.
        const std::string_view lastKludge = "TZUTC: 0000\r";
        const size_t tzutc = bytes.find(lastKludge);
        ASSERT_NE(tzutc, std::string::npos);
        EXPECT_EQ(bytes.substr(tzutc + lastKludge.size()), c.expected + std::string(1, '\0'));
    }
}

// The header is dated in the gateway's local time, in both layouts.
TEST_F(PacketTest, HeaderCarriesTheLocalCreationTime) {
    struct Case {
        const char* zone;
        int64_t created;
        uint16_t fields[6];  // year, month from 0, day, hour, minute, second
    } cases[] = {
        {"Europe/Berlin", 826009689, {1996, 2, 5, 8, 8, 9}},
        {"America/St_Johns", 826009689, {1996, 2, 5, 3, 38, 9}},
        // The last second of a leap February, and of a year.
        {"UTC", 825638399, {1996, 1, 29, 23, 59, 59}},
        {"Europe/Berlin", 946681199, {1999, 11, 31, 23, 59, 59}},
    };
    for (const bool special : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.zone) + (special ? ", type 2+" : ", type 2"));
            // tzset() makes the C library take up the new zone. In St. John's, 3:30 hours behind
            // UTC, 07:08:09 becomes 03:38:09; in Berlin, one hour ahead, it becomes 08:08:09.
            setenv("TZ", c.zone, 1);
            tzset();
            gatewayConfig.specialpacket = special;
            const std::string h =
                written([&](platform::OutputFile& out) { writePacketHeader(out, c.created); });
            const auto* b = reinterpret_cast<const uint8_t*>(h.data());
            for (size_t i = 0; i < 6; ++i) {
                // The six date fields are consecutive words, so the field number times two is the
                // distance from the year.
                EXPECT_EQ(platform::get16le(b, PacketHeader::Year + 2 * i), c.fields[i]) << i;
            }
            EXPECT_EQ(platform::get16le(b, PacketHeader::Baud), 0);
        }
    }
}

// The offset of the message's own date: the routing step's, or the gateway's for a date that the
// writer converts itself.
TEST_F(PacketTest, TzutcNamesTheOffsetOfTheDate) {
    struct Case {
        const char* name;
        int32_t utcOffset;
        const char* zone;  // for the writer's own conversion, when utcOffset is not given
        const char* expected;
    } cases[] = {
        {"east", 120, nullptr, "\x01TZUTC: 0200\r"},
        {"west with minutes", -210, nullptr, "\x01TZUTC: -0330\r"},
        {"UTC", 0, nullptr, "\x01TZUTC: 0000\r"},
        {"gateway in Berlin, winter", 0, "Europe/Berlin", "\x01TZUTC: 0100\r"},
        {"gateway west", 0, "America/New_York", "\x01TZUTC: -0500\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("TZ", c.zone ? c.zone : "UTC", 1);
        tzset();
        FidoMessage m = netmail();
        // Without a zone the test plays the routing step and hands over the local date together
        // with its offset. With a zone both stay unset, and the writer must find the offset itself
        // from TZ.
        if (c.zone == nullptr) {
            m.dateWrittenLocal = platform::toLocalTime(m.dateWritten);
            m.utcOffset = c.utcOffset;
        }
        const std::string bytes = messageText(m, "x");
        EXPECT_NE(bytes.find(std::string("\x01PID: ORLIVAN 29.04.1996\r") + c.expected),
                  std::string::npos);
    }
    // The minus sign must survive although the hours are 0. 765 minutes are 12 * 60 + 45, and a
    // positive offset gets no plus sign.
    EXPECT_EQ(formatTzutc(-45), "-0045");
    EXPECT_EQ(formatTzutc(765), "1245");
}

// CHRS names the gateway's code page behind PID, in netmail and echomail alike.
TEST_F(PacketTest, CharsetKludgeFollowsPidWhenSet) {
    for (const bool echomail : {false, true}) {
        SCOPED_TRACE(echomail ? "echomail" : "netmail");
        FidoMessage m = netmail();
        if (echomail) {
            m.areaTag = "FLEA.GER";
        }
        // The first pass leaves the setting at IBMPC, so it has to be cleared again for the
        // second.
        gatewayConfig.chrs.clear();
        EXPECT_EQ(messageText(m, "x").find("CHRS"), std::string::npos);
        gatewayConfig.chrs = "IBMPC";
        EXPECT_NE(messageText(m, "x").find("\x01PID: ORLIVAN 29.04.1996\r\x01"
                                           "CHRS: IBMPC 2\r\x01TZUTC: 0000\r"),
                  std::string::npos);
    }
}

TEST_F(PacketTest, EndMarkerAndDateText) {
    // The two zero bytes stand where a further message would have its type word 2, which is how a
    // reader tells the end.
    EXPECT_EQ(written([](platform::OutputFile& out) { writePacketEnd(out); }),
              std::string(2, '\0'));
    EXPECT_EQ(formatFidoDate(826009689), "05 Mar 96  07:08:09");
    // The last second of 1999 in UTC; the year is written with two digits.
    EXPECT_EQ(formatFidoDate(946684799), "31 Dec 99  23:59:59");
}

}  // namespace
