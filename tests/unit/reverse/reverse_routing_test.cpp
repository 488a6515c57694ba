#include "reverse/reverse_routing.h"

#include "converter/zconnect.h"
#include "reverse_fixture.h"

namespace {

// One ZConnect message as Orlivan's reader reads it back, with its raw header text.
struct ReadBack {
    ZcHeader header;
    std::string headerText;
    std::string body;
};

class ReverseRoutingTest : public ReverseTest {
protected:
    // Converts every message of the packet; the messages written, read back by Orlivan's reader.
    std::vector<ReadBack> convert(const std::vector<TestMessage>& messages,
                                  const TestHeader& header = {}) {
        writeFile("packet", testPacket(messages, header));
        platform::InputFile packet;
        EXPECT_TRUE(packet.open("packet"));
        PacketInfo info;
        EXPECT_EQ(readPacketHeader(packet, info), PacketHeaderResult::Packet);
        int16_t runStatus = 20;
        uint32_t written = 0;
        {
            platform::OutputFile buffer(platform::createTruncated("buffer"));
            FidoMessageWork work;
            while (convertNextFidoMessage(packet, info, buffer, runStatus, written, work) ==
                   FidoStep::Continue) {
            }
            EXPECT_TRUE(buffer.close());
        }
        EXPECT_EQ(runStatus, 0);
        std::vector<ReadBack> result = readBack(readFile("buffer"));
        EXPECT_EQ(result.size(), written);
        return result;
    }

    static std::vector<ReadBack> readBack(const std::string& bytes) {
        std::vector<ReadBack> messages;
        size_t at = 0;
        while (at < bytes.size()) {
            const size_t end = bytes.find("\r\n\r\n", at);
            if (end == std::string::npos) {
                ADD_FAILURE() << "no header end at " << at;
                break;
            }
            ReadBack message;
            message.headerText = bytes.substr(at, end + 4 - at);
            std::string single = message.headerText;
            platform::OutputFile(platform::createTruncated("single")).write(single);
            platform::InputFile file;
            EXPECT_TRUE(file.open("single"));
            EXPECT_EQ(readZcHeader(file, message.header), HeaderResult::HeaderComplete);
            message.body = bytes.substr(end + 4, message.header.len);
            at = end + 4 + message.header.len;
            messages.push_back(message);
        }
        return messages;
    }

    static TestMessage echomail(const std::string& area, const std::string& body) {
        TestMessage m;
        m.origNode = 7;
        m.text = echomailText(area, body);
        return m;
    }

    bool logHas(const std::string& text) const { return log().find(text) != std::string::npos; }
};

TEST_F(ReverseRoutingTest, EchomailWithEveryHeader) {
    TestMessage m;
    m.origNode = 1;  // the packet partner passes it on; the origin line names the sender
    m.text =
        "AREA:FLEA.GER\r\x01MSGID: 2:240/7 1a2b3c4d\r\x01REPLY: 2:240/7 01020304\r"
        "\x01PID: Reader 2\r\x01TZUTC: 0100\rWer hat einen Floh?\rHugo\r\r--- Tosser\r"
        " * Origin: Hugos BBS (2:240/7)\rSEEN-BY: 240/1 5 7\r\x01PATH: 240/7 1\r";
    const auto messages = convert({m});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].headerText,
              "ABS: Hugo_Hase@nachbar.zer (Hugo Hase)\r\n"
              "BET: Betreff\r\n"
              "BEZ: MSGID_2=3A240=2F7_01020304@fidonet.org\r\n"
              "EDA: 19960305060809W+1\r\n"
              "EMP: /FIDO/FLEA_GER\r\n"
              "GATE: FIDO FG MEINEBOX.ZER [BRISOLT vom 29.04.1996]\r\n"
              "LEN: 27\r\n"
              "MAILER: Reader 2\r\n"
              "MID: MSGID_2=3A240=2F7_1a2b3c4d@fidonet.org\r\n"
              "ORG: Hugos BBS\r\n"
              "ROT: testgate\r\n\r\n");
    EXPECT_EQ(messages[0].body, "Wer hat einen Floh?\r\nHugo\r\n");
}

// Every header line that comes from the Fido message, fed every control byte through the field
// it comes from, holds none of them: nothing the sender writes reaches a reader's terminal.
TEST_F(ReverseRoutingTest, NoControlByteReachesAHeader) {
    // The parts of a message that a field may go into.
    struct Parts {
        TestMessage m;
        std::string kludges, trailer;
    };
    using Put = void (*)(Parts & p, const std::string& bad);
    const struct {
        const char* name;
        Put put;
    } fields[] = {
        {"subject", [](Parts& p, const std::string& b) { p.m.subject = "Be" + b + "treff"; }},
        {"from-name", [](Parts& p, const std::string& b) { p.m.from = "Hugo" + b + " Hase"; }},
        {"to-name", [](Parts& p, const std::string& b) { p.m.to = "Hugo" + b + " Hase"; }},
        {"date", [](Parts& p, const std::string& b) { p.m.date = "05 Mar 96" + b + "07:08"; }},
        {"PID", [](Parts& p, const std::string& b) { p.kludges = "\x01PID: Evil" + b + "\r"; }},
        {"tear line", [](Parts& p, const std::string& b) { p.trailer = "\r--- Evil" + b + "\r"; }},
        {"origin",
         [](Parts& p, const std::string& b) {
             p.trailer = "\r--- T\r * Origin: Ev" + b + "il (2:240/7)\r";
         }},
        {"MSGID",
         [](Parts& p, const std::string& b) { p.kludges = "\x01MSGID: 2:240/7" + b + " 1\r"; }},
        {"REPLY",
         [](Parts& p, const std::string& b) { p.kludges = "\x01REPLY: <a" + b + "@b> 1\r"; }},
        {"TZUTC", [](Parts& p, const std::string& b) { p.kludges = "\x01TZUTC: 01" + b + "\r"; }},
        {"other kludge",
         [](Parts& p, const std::string& b) { p.kludges = "\x01X-Evil: a" + b + "b\r"; }},
    };
    for (const bool netmail : {false, true}) {
        for (const auto& field : fields) {
            size_t converted = 0;
            for (int c = 1; c < 0x20; ++c) {
                if (c == '\r' || c == '\n') {
                    continue;  // they end the line, and with it the field
                }
                SCOPED_TRACE(std::string(field.name) + (netmail ? " in netmail, " : ", ") +
                             std::to_string(c));
                Parts p;
                p.m.origNode = 7;
                p.m.to = netmail ? "Hugo Hase" : "All";
                field.put(p, std::string(1, static_cast<char>(c)));
                p.m.text = (netmail ? "" : "AREA:FLEA.GER\r") + p.kludges + "Text\r" + p.trailer;
                for (const ReadBack& back : convert({p.m})) {
                    ++converted;
                    const std::string& h = back.headerText;
                    for (size_t i = 0; i < h.size(); ++i) {
                        const bool lineEnd = h.compare(i, 2, "\r\n") == 0 ||
                                             (i > 0 && h.compare(i - 1, 2, "\r\n") == 0);
                        EXPECT_TRUE(static_cast<unsigned char>(h[i]) >= 0x20 || lineEnd)
                            << "byte " << i << " of " << h;
                    }
                }
            }
            // A field that makes every message a refusal proves nothing; a netmail to an unknown
            // name is refused.
            const bool refusedAlways = netmail && std::string(field.name) == "to-name";
            EXPECT_TRUE(converted > 0 || refusedAlways) << field.name;
        }
    }
}

TEST_F(ReverseRoutingTest, EchomailToSomeoneHasFTo) {
    TestMessage m = echomail("FLEA.GER", "Text\r");
    m.to = "Karl";
    TestMessage all = echomail("KESTRUNE.TEST", "Text\r");
    all.to = "aLL";
    const auto messages = convert({m, all});
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].headerText.find("EMP: /FIDO/FLEA_GER\r\nF-TO: Karl\r\nGATE: "),
              std::string::npos);
    EXPECT_EQ(messages[0].header.fTo, "Karl");
    EXPECT_EQ(messages[1].header.emp, std::vector<std::string>{"/Z-NETZ/KESTRUNE/TEST"});
    EXPECT_EQ(messages[1].headerText.find("F-TO:"), std::string::npos);
}

TEST_F(ReverseRoutingTest, NetmailToUsersOfTheGateway) {
    TestMessage hugo = netmail("Hugo Hase", "Hallo\r");
    hugo.attribute = 0x1000;
    TestMessage gate = netmail("Gate", "To: erna@box.zer\r\rHallo Erna\r");
    TestMessage receipt = netmail("hugo",
                                  "\x01"
                                  "FLAGS RRQ\rDanke\r");
    receipt.attribute = 0x2000;
    const auto messages = convert({hugo, gate, receipt});
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].header.emp, std::vector<std::string>{"hugo@MEINEBOX.ZER"});
    EXPECT_TRUE(messages[0].header.receiptRequested);
    EXPECT_EQ(messages[0].header.org, "Testnetz");
    EXPECT_EQ(messages[0].header.abs, "Hugo_Hase@nachbar.zer (Hugo Hase)");
    EXPECT_EQ(messages[1].header.emp, std::vector<std::string>{"erna@box.zer"});
    EXPECT_EQ(messages[1].body, "Hallo Erna\r\n");
    EXPECT_TRUE(messages[2].header.receiptRequested);
    EXPECT_TRUE(messages[2].header.isReceipt);
    EXPECT_EQ(messages[2].header.emp, std::vector<std::string>{"hugo@MEINEBOX.ZER"});
}

TEST_F(ReverseRoutingTest, Refusals) {
    TestMessage attach = netmail("Hugo Hase", "Datei\r");
    attach.attribute = 0x0010;
    TestMessage request = netmail("Hugo Hase", "Datei\r");
    request.attribute = 0x0800;
    TestMessage update = netmail("Hugo Hase", "Datei\r");
    update.attribute = 0x8000;
    TestMessage elsewhere = netmail("Hugo Hase", "Text\r");
    elsewhere.destNode = 9;
    TestMessage noSender = netmail("Hugo Hase", "Text\r");
    noSender.from = "()";
    TestMessage big = echomail("FLEA.GER", std::string(MaxFidoText, 'x'));
    struct Case {
        const char* name;
        TestMessage message;
        const char* reason;
    } cases[] = {
        {"file attach", attach, "Dateianh\x84nge und Dateianforderungen werden nicht konvertiert!"},
        {"file request", request,
         "Dateianh\x84nge und Dateianforderungen werden nicht konvertiert!"},
        {"file update", update, "Dateianh\x84nge und Dateianforderungen werden nicht konvertiert!"},
        {"area manager", netmail("Areafix", "%LIST\r"),
         "Nachricht an \"Areafix\" wird nicht konvertiert!"},
        {"unknown recipient", netmail("Karl Otto", "Text\r"),
         "Mailempf\x84nger \"Karl Otto\" unbekannt!"},
        {"other node", elsewhere, "Netmail an 2:240/9 ist nicht f\x81r dieses Gate!"},
        {"unknown area", echomail("UNKNOWN_AREA", "Text\r"),
         "F\x81r die Area \"UNKNOWN_AREA\" gibt es kein Brett!"},
        {"sender", noSender, "Absender \"()\" konnte nicht konvertiert werden!"},
        {"too long", big, "Mail zu gro\xE1!"},
    };
    gatewayConfig.convertdot = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path("brisolt.log"));
        const auto messages = convert({c.message, echomail("FLEA.GER", "Danach\r")});
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].body, "Danach");
        EXPECT_TRUE(logHas("\r\nGrund: " + std::string(c.reason) + "\r\n")) << log();
    }
}

TEST_F(ReverseRoutingTest, RefusalEntryLineByLine) {
    TestMessage m = netmail("Karl Otto", "Text\r");
    m.subject = "Frage\x1B[2J";
    convert({m});
    const std::string text = log();
    ASSERT_GT(text.size(), 14u);
    EXPECT_EQ(text.substr(14),
              "Nachricht wurde nicht konvertiert!\r\n"
              "Grund: Mailempf\x84nger \"Karl Otto\" unbekannt!\r\n"
              "AREA: Netmail\r\n"
              "AN: Karl Otto (2:240/5)\r\n"
              "VON: Hugo Hase (2:240/7)\r\n"
              "BET: Frage?[2J\r\n"
              "DATUM: 05 Mar 96  07:08:09\r\n"
              "\r\n\r\n");
}

TEST_F(ReverseRoutingTest, EchomailRefusalNamesTheArea) {
    TestMessage m = echomail("NO_SUCH", "Text\r");
    m.to = "Karl";
    m.destNet = 241;
    m.destNode = 2;
    gatewayConfig.convertdot = true;
    convert({m});
    EXPECT_TRUE(logHas("\r\nAREA: NO_SUCH\r\nAN: Karl (2:241/2)\r\nVON: Hugo Hase (2:240/7)\r\n"))
        << log();
}

TEST_F(ReverseRoutingTest, OwnMailDoesNotComeBack) {
    TestMessage fromGate = echomail("FLEA.GER", "Text\r");
    fromGate.text =
        "AREA:FLEA.GER\r\x01MSGID: <1@meinebox.zer> 12345678\r"
        "\x01ORIGID: <1@meinebox.zer>\rText\r--- ORLIVAN\r"
        " * Origin: Kestrune Testgate (2:240/5)\rSEEN-BY: 240/5\r\x01PATH: 240/5\r";
    TestMessage netFromGate = netmail("Erna", "\x01ORIGID: <2@meinebox.zer>\rText\r");
    netFromGate.origNode = 5;
    TestMessage otherGate = echomail("FLEA.GER", "Text\r");
    otherGate.text = "AREA:FLEA.GER\r\x01ORIGID: <3@other.gate>\rText\r * Origin: X (2:240/7)\r";
    TestMessage pathShort = echomail("FLEA.GER", "Text\r");
    pathShort.text = "AREA:FLEA.GER\rText\r * Origin: X (2:240/7)\r\x01PATH: 240/1 5\r";
    TestMessage pathAka = echomail("FLEA.GER", "Text\r");
    pathAka.text = "AREA:FLEA.GER\rText\r * Origin: X (2:240/7)\r\x01PATH: 241/5 x 240/500\r";
    TestMessage pathOther = echomail("FLEA.GER", "Text\r");
    pathOther.text = "AREA:FLEA.GER\rText\r * Origin: X (2:240/7)\r\x01PATH: 241/5 70000 5x\r";
    TestMessage seenBy = echomail("FLEA.GER", "Text\r");
    seenBy.text = "AREA:FLEA.GER\rText\r * Origin: X (2:240/7)\rSEEN-BY: 240/1 5\r";
    const auto messages =
        convert({fromGate, netFromGate, otherGate, pathShort, pathAka, pathOther, seenBy});
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].headerText.find("X-FTN-KLUDGE: ORIGID: <3@other.gate>\r\n"),
              std::string::npos);
    const std::string text = log();
    // Four entries of two lines with "!" each.
    EXPECT_EQ(std::count(text.begin(), text.end(), '!'), 8) << text;
    size_t own = 0;
    for (size_t at = text.find("Grund: Nachricht stammt von diesem Gate!"); at != std::string::npos;
         at = text.find("Grund: Nachricht stammt von diesem Gate!", at + 1)) {
        ++own;
    }
    EXPECT_EQ(own, 2u);
    EXPECT_TRUE(logHas("Grund: Nachricht war schon in diesem Gate (PATH 240/5)!"));
    EXPECT_TRUE(logHas("Grund: Nachricht war schon in diesem Gate (PATH 240/500)!"));
}

TEST_F(ReverseRoutingTest, PointGatewayIsNotInAnyPath) {
    gatewayConfig.zcboxaddress[0] = {2, 240, 5, 1};
    gatewayConfig.zcboxaddress[1] = {};
    TestMessage m = echomail("FLEA.GER", "Text\r");
    m.text = "AREA:FLEA.GER\rText\r * Origin: X (2:240/7)\r\x01PATH: 240/5\r";
    EXPECT_EQ(convert({m}, {.destPoint = 1}).size(), 1u);
}

TEST_F(ReverseRoutingTest, MessagesKeepTheirOrder) {
    const auto messages = convert({echomail("KESTRUNE.TEST", "Eins\r"),
                                   echomail("FLEA.GER", "Zwei\r"), netmail("Hugo Hase", "Drei\r")});
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].body, "Eins");
    EXPECT_EQ(messages[1].body, "Zwei");
    EXPECT_EQ(messages[2].body, "Drei\r\n");
}

TEST_F(ReverseRoutingTest, CharacterSetsBecomeCodePage437) {
    TestMessage latin = netmail("Hugo Hase",
                                "\x01"
                                "CHRS: LATIN-1 2\rGr\xFC\xDF"
                                "e\r");
    latin.subject = "\xC4rger";
    latin.from = "J\xFCrgen";
    TestMessage utf8 = netmail("Hugo Hase",
                               "\x01"
                               "CHRS: UTF-8 4\r\xC3\xA4 \xE2\x82\xAC\r");
    TestMessage kept = netmail("Hugo Hase",
                               "\x01"
                               "CHRS: CP866 2\r\xE4\r");
    const auto messages = convert({latin, utf8, kept});
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].header.bet, "\x8Erger");
    EXPECT_EQ(messages[0].header.abs, "Juergen@nachbar.zer (J\x81rgen)");
    EXPECT_EQ(messages[0].body,
              "Gr\x81\xE1"
              "e\r\n");
    EXPECT_EQ(messages[0].headerText.find("CHRS"), std::string::npos);
    EXPECT_EQ(messages[1].body, "\x84 ?\r\n");
    EXPECT_EQ(messages[1].header.len, 5u);
    EXPECT_EQ(messages[2].body, "\xE4\r\n");
    EXPECT_NE(messages[2].headerText.find("X-FTN-KLUDGE: CHRS: CP866 2\r\n"), std::string::npos);
}

TEST_F(ReverseRoutingTest, NoMsgIdsAreTheSameForTheSameMessage) {
    TestMessage one = netmail("Hugo Hase", "Text\r");
    TestMessage other = one;
    other.text = "Text!\r";
    const auto first = convert({one, other, one});
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].header.mid.substr(0, 8), "NOMSGID_");
    EXPECT_EQ(first[0].header.mid, first[2].header.mid);
    EXPECT_NE(first[0].header.mid, first[1].header.mid);
    EXPECT_EQ(first[0].header.bez, "");
}

TEST_F(ReverseRoutingTest, EmptyBodyIsFollowedByTheNextMessage) {
    const auto messages =
        convert({netmail("Hugo Hase", ""), echomail("FLEA.GER", ""), netmail("hugo", "x")});
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].header.len, 0u);
    EXPECT_EQ(messages[1].header.len, 0u);
    EXPECT_EQ(messages[2].body, "x");
}

TEST_F(ReverseRoutingTest, DamagedPacketStopsWithoutStatus) {
    writeFile("packet", packetHeader() + packedMessage(netmail("Hugo Hase", "Text\r")) + "\x02");
    platform::InputFile packet;
    ASSERT_TRUE(packet.open("packet"));
    PacketInfo info;
    ASSERT_EQ(readPacketHeader(packet, info), PacketHeaderResult::Packet);
    int16_t runStatus = 20;
    uint32_t written = 0;
    platform::OutputFile buffer(platform::createTruncated("buffer"));
    FidoMessageWork work;
    EXPECT_EQ(convertNextFidoMessage(packet, info, buffer, runStatus, written, work),
              FidoStep::Continue);
    EXPECT_EQ(convertNextFidoMessage(packet, info, buffer, runStatus, written, work),
              FidoStep::Stop);
    EXPECT_EQ(runStatus, 20);
    EXPECT_EQ(written, 1u);
    EXPECT_TRUE(
        logHas("FEHLER: Packet defekt, die Datei wurde nicht vollst\x84ndig konvertiert.\r\n"));
}

}  // namespace
